// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenFields.h"

namespace engine {

class GameObject;

/// What a TweenAnimation changes, and which end value it reads.
enum class TweenAnimationType {
  None,
  Move,           ///< world position to endValueV3
  LocalMove,      ///< local position to endValueV3
  LocalMoveY,     ///< local y to endValueFloat
  Rotate,         ///< world Euler angles to endValueV3 (the short way)
  LocalRotate,    ///< local Euler angles to endValueV3 (the short way)
  Scale,          ///< local scale to endValueV3
  Color,          ///< colour of the first ColorTweenable component to endValueColor
  Fade,           ///< alpha of the first ColorTweenable component to endValueFloat
  Fill,           ///< fill of the first FillTweenable component to endValueFloat
  PunchPosition,  ///< local position punched by endValueV3
  PunchScale,     ///< local scale punched by endValueV3
  PunchRotation,  ///< local Euler angles punched by endValueV3
};

/// Animation types in templates by name ("Move", "PunchScale"...) or number.
template <>
struct FieldCodec<TweenAnimationType> {
  static bool Read(const Json& j, TweenAnimationType& v, FieldContext&);
  static Json Write(const TweenAnimationType& v, FieldContext&);
};

/// A tween set up on a template. It is made when the component wakes (played at once with
/// `autoPlay`, else paused) and can be played again with DORestart(), which starts from the
/// values the tween first started from. Changing a field and then calling DORestart() or DOPlay()
/// remakes the tween with the new settings, from those same start values. Killed with its object.
/// Fields (template keys as named): animationType, target (a reference; default: this object),
/// endValueV3, endValueFloat, endValueColor, duration (s, 1), delay (s, 0), easeType (OutQuad),
/// loops (1; -1 endless), loopType (Restart), autoPlay (true), isRelative, isFrom,
/// isIndependentUpdate (unscaled time), vibrato (10) and elasticity (1) for punches, snapping.
class TweenAnimation : public Component {
 public:
  TweenAnimationType animationType = TweenAnimationType::Move;
  Ref<GameObject> target;
  Vec3 endValueV3{};
  float endValueFloat = 0;
  engine::Color endValueColor{};
  float duration = 1;
  float delay = 0;
  Ease easeType = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;
  bool isRelative = false;
  bool isFrom = false;
  bool isIndependentUpdate = false;
  int vibrato = 10;
  float elasticity = 1;
  bool snapping = false;
  std::string id;

  /// Raised each time the tween completes (all its loops).
  Event<> onComplete;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  /// Back to the start values and playing (remade first when a field changed).
  void DORestart();
  /// Plays from where it is (made or remade first when needed).
  void DOPlay();
  void DOPause();
  /// Back to the start values, paused.
  void DORewind();
  /// Jumps to the end values (onComplete is raised).
  void DOComplete();
  void DOKill();

  /// The tween made so far (empty before the component woke or when nothing can be tweened).
  const engine::Tween& tween() const { return tween_; }
  bool IsPlaying() const { return tween_.IsPlaying(); }

 private:
  struct Settings {
    TweenAnimationType type;
    const GameObject* target;
    Vec3 v3;
    float f;
    engine::Color c;
    float duration, delay;
    Ease ease;
    int loops;
    LoopType loopType;
    bool relative, from, unscaled;
    int vibrato;
    float elasticity;
    bool snapping;
    bool operator==(const Settings&) const = default;
  };
  struct Value {
    Vec3 v3{};
    float f = 0;
    engine::Color c{};
  };

  Settings Current() const;
  GameObject* Subject() const;
  /// Makes the tween (playing or paused); keeps the first start values across remakes.
  void Make(bool play);
  bool EnsureCurrent(bool play);
  bool Read(Value& out) const;
  void Write(const Value& v) const;

  engine::Tween tween_;
  Settings made_{};
  bool hasMade_ = false;
  bool hasOrigin_ = false;
  Value origin_;
};

}  // namespace engine
