// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/ui/EventTrigger.h"

namespace engine {
class GameObject;
class PointerEventData;
}  // namespace engine

namespace game {

class BasePanel;

/// The novice tour. It watches every panel push and lays the overlay that belongs to the panel
/// over it: the lobby's (while SetpIndex < 1), the draw panel's (while SetpIndex < 6) and, when
/// the first ten-draw shows its results, the ten-draw's (while SetpIndex < 5). An overlay lives
/// until its steps are done, across panels and scenes (it sits on the main manager's canvas), and
/// a panel pushed again brings its living overlay back to the front. The main manager makes the
/// one guidance object at start-up while SetpIndex <= 5; it destroys itself at the end.
class NoviceGuidance : public engine::Component {
 public:
  static NoviceGuidance* Inst;

  /// The overlay names, which are also the names of the panels they belong to.
  static inline const std::string LobbyName = "UILobby";
  static inline const std::string ChouKaName = "UIChouKa";
  static inline const std::string TenName = "TenUI";

  /// Overlay templates: [0] lobby, [1] draw panel, [2] ten-draw.
  std::vector<engine::TemplateRef> Panels;
  /// The root canvas the overlays are placed on.
  engine::Ref<engine::GameObject> Canvas;
  /// Living overlays by the name of their panel.
  std::map<std::string, engine::Ref<engine::GameObject>> openedUIName;
  /// The overlay handled last.
  engine::Ref<engine::GameObject> panel;

  /// After every push: re-shows the panel's living overlay or adds the one it should have.
  void ShowUIName(BasePanel* basePanel);
  /// The ten-draw's results are revealed: adds its overlay while SetpIndex < 5.
  void TenUIShow();
  /// Destroys and forgets the overlay registered under `name`.
  void DestroyUI(const std::string& name);
  /// The tour is over: every overlay and the guidance object go.
  void DestroyInst();
  /// Appends a handler for one pointer event type to `obj`'s event trigger (added when missing).
  static void AddTriggersListener(engine::GameObject* obj, engine::EventTriggerType eventType,
                                  std::function<void(engine::PointerEventData&)> action);
  /// The living overlay of a panel name, or nullptr.
  engine::GameObject* Overlay(const std::string& name) const;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::GameObject* FindCanvas();
  /// Makes overlay `index` under the canvas and registers it under `name`.
  engine::GameObject* Open(std::size_t index, const std::string& name);
};

}  // namespace game
