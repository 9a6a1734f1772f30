// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/input/Input.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "support/EngineFixture.h"

namespace dusk::test {

/// Writes down every pointer event its object receives, with the object under the pointer.
class PointerLog : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler,
                   public engine::IDropHandler {
 public:
  // Must be set before the first event arrives, because Note uses it without a null check. Logs on
  // different objects can share one vector, which keeps the order of events between those objects.
  std::vector<std::string>* out = nullptr;
  std::string label;
  // A press on an object labelled "a" while the pointer is over "Button" gives "a:down@Button".
  // The part after "@" is what lies under the pointer, which during a drag can differ from the
  // object receiving the event; "-" stands for nothing there.
  void Note(const char* what, engine::PointerEventData& e) {
    auto* over = e.pointerCurrentRaycast.gameObject.get();
    out->push_back(label + ":" + what + "@" + (over ? over->name() : "-"));
  }
  void OnPointerDown(engine::PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(engine::PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(engine::PointerEventData& e) override { Note("click", e); }
  void OnPointerEnter(engine::PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(engine::PointerEventData& e) override { Note("exit", e); }
  void OnBeginDrag(engine::PointerEventData& e) override { Note("begin", e); }
  void OnDrag(engine::PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(engine::PointerEventData& e) override { Note("end", e); }
  void OnDrop(engine::PointerEventData& e) override { Note("drop", e); }
};

/// A headless engine with an offscreen target of 320 x 180 and a root canvas at one canvas unit
/// per pixel, so canvas coordinates are screen pixels from the centre.
class UiTestBase : public EngineFixture {
 protected:
  // Screen and ColorAt convert coordinates with these same numbers, so the target opened in SetUp
  // has to keep exactly this size.
  static constexpr int kW = 320, kH = 180;
  // The base SetUp comes first because engine() dereferences the pointer it fills. A failed
  // ASSERT_TRUE returns from here at once, leaving canvasGo and canvas null.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterRenderComponents(engine().registry());
    engine::RegisterUiComponents(engine().registry());
    ASSERT_TRUE(engine().Service<engine::RenderSystem>().OpenOffscreen(kW, kH));
    canvasGo = engine::GameObject::Create("Canvas");
    auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
    // Screen only shifts coordinates and never scales them, which is right only while one canvas
    // unit stays one pixel.
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->FitScreen();
  }
  engine::Input& input() { return engine().Service<engine::Input>(); }

  /// A rectangle under `parent` (the canvas when null), centred anchors, at a canvas position.
  engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                              engine::Vec2 size) {
    auto* go = engine::GameObject::Create(name, parent ? parent : canvasGo);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  /// A rectangle with an image (a raycast target).
  engine::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                       engine::Vec2 size, engine::Color color = engine::Color::White()) {
    auto* img = Rect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
    img->SetColor(color);
    return img;
  }
  PointerLog* Log(engine::GameObject* go, const std::string& label) {
    auto* l = go->AddComponent<PointerLog>();
    // The vector is a member of the fixture, so the pointer holds for as long as the fixture
    // exists.
    l->out = &events;
    l->label = label;
    return l;
  }
  /// The screen point of a canvas position.
  static engine::Vec2 Screen(engine::Vec2 canvasPos) {
    // Moves the origin from the centre to the bottom-left corner: canvas (0, 0) becomes (160, 90),
    // and (-160, -90) becomes (0, 0).
    return {canvasPos.x + kW / 2.f, canvasPos.y + kH / 2.f};
  }

  void Click(engine::Vec2 canvasPos) {
    input().InjectClick(Screen(canvasPos));
    // Steps one frame after the injection so that the caller can look at the results straight
    // away.
    StepFrames(1);
  }
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    input().InjectDrag(Screen(from), Screen(to));
    StepFrames(1);
  }
  engine::RenderBackend& backend() { return *engine().Service<engine::RenderSystem>().backend(); }
  /// Draws a frame and reads the colour (0xRRGGBB) at a canvas position.
  std::uint32_t ColorAt(engine::Vec2 canvasPos) {
    // Draws without going through StepFrames, so a change that needs an engine step must be
    // stepped by the test first.
    engine().Service<engine::RenderSystem>().RenderFrame();
    engine::Vec2 s = Screen(canvasPos);
    // Pixel rows count down from the top while screen y counts up, hence the flip: canvas (0, 50)
    // is screen (160, 140) and row 40. Canvas y has to stay above -90, which would give row 180,
    // one past the last. The mask drops the top byte, leaving the three colour bytes.
    return backend().PixelAt(static_cast<int>(s.x), static_cast<int>(kH - s.y)) & 0xffffff;
  }

  engine::GameObject* canvasGo = nullptr;
  engine::Canvas* canvas = nullptr;
  // Filled in arrival order by each PointerLog made through Log; nothing here empties it between
  // actions, so a test that wants only later events clears it itself.
  std::vector<std::string> events;
};

}  // namespace dusk::test
