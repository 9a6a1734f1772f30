// SPDX-License-Identifier: MIT
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"

namespace engine {
namespace {

// Gathers window, pad and injected input in one queue and plays it out once a frame. FrameBegin
// clears the one-frame down and up flags, lets Pump turn SDL events into queued ones, announces
// the batch through onFrameInput and passes each event to Deliver, which updates the polled state
// and calls the EventSystem. The static readers look at that state and answer false or zero when
// there is no engine. The queue is emptied before the batch is handled, so whatever a handler
// injects waits for the next frame.
std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }

Input* Current() { return Engine::Exists() ? &Engine::Instance().Service<Input>() : nullptr; }

// The result indexes the three-element mouse arrays. SDL numbers the middle button before the
// right one, so the two swap places here; extra buttons give -1, which Pump drops.
int ButtonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine) {}

// Pads are closed while the SDL subsystem is still up. padsOpened_ is false after a failed start,
// so the quit call pairs only with an init that succeeded.
Input::~Input() {
  for (void* pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (padsOpened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Input::Raw Input::Make(Kind kind, Vec2 position, Vec2 delta, int button, KeyCode key) {
  Raw r;
  r.kind = kind;
  r.position = position;
  r.delta = delta;
  r.button = button;
  r.key = key;
  return r;
}

// None and Count are no real keys, and the range check keeps the array access in bounds. The other
// key readers follow the same pattern.
bool Input::GetKey(KeyCode key) {
  auto* in = Current();
  return in && key != KeyCode::None && key < KeyCode::Count && in->held_[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
  auto* in = Current();
  return in && key != KeyCode::None && key < KeyCode::Count && in->down_[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
  auto* in = Current();
  return in && key != KeyCode::None && key < KeyCode::Count && in->up_[Index(key)];
}
bool Input::GetMouseButton(int b) {
  auto* in = Current();
  return in && b >= 0 && b < 3 && in->mouseHeld_[static_cast<std::size_t>(b)];
}
bool Input::GetMouseButtonDown(int b) {
  auto* in = Current();
  return in && b >= 0 && b < 3 && in->mouseDown_[static_cast<std::size_t>(b)];
}
bool Input::GetMouseButtonUp(int b) {
  auto* in = Current();
  return in && b >= 0 && b < 3 && in->mouseUp_[static_cast<std::size_t>(b)];
}
Vec2 Input::mousePosition() {
  auto* in = Current();
  return in ? in->mouse_ : Vec2{};
}
bool Input::GetButton(GamepadButton b) {
  auto* in = Current();
  return in && b < GamepadButton::Count && in->padHeld_[static_cast<std::size_t>(b)];
}
bool Input::GetButtonDown(GamepadButton b) {
  auto* in = Current();
  return in && b < GamepadButton::Count && in->padDown_[static_cast<std::size_t>(b)];
}
bool Input::GetButtonUp(GamepadButton b) {
  auto* in = Current();
  return in && b < GamepadButton::Count && in->padUp_[static_cast<std::size_t>(b)];
}
float Input::GetAxis(GamepadAxis a) {
  auto* in = Current();
  return in && a < GamepadAxis::Count ? in->padAxes_[static_cast<std::size_t>(a)] : 0.f;
}
// The dead zone works on the stick's length, not on each axis, so the direction is kept. A push of
// (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5, so (0.5, 0); a corner push of (1, 1) has length 1.41 and
// is cut to length 1.
Vec2 Input::LeftStick() {
  Vec2 raw{GetAxis(GamepadAxis::LeftX), GetAxis(GamepadAxis::LeftY)};
  float len = raw.Length();
  // Leaving here for short pushes also keeps the division by len below away from zero.
  if (len <= kStickDeadZone) return {};
  float scaled = std::min(1.f, (len - kStickDeadZone) / (1 - kStickDeadZone));
  return raw * (scaled / len);
}

bool Input::IsPointerOverUI() {
  auto* es = EventSystem::current();
  return es && es->IsPointerOverGameObject();
}

void Input::InjectPointerDown(Vec2 p, int button) {
  queue_.push_back(Make(Kind::Down, p, {}, button));
}
void Input::InjectPointerMove(Vec2 p) { queue_.push_back(Make(Kind::Move, p)); }
void Input::InjectPointerUp(Vec2 p, int button) { queue_.push_back(Make(Kind::Up, p, {}, button)); }
void Input::InjectScroll(Vec2 p, Vec2 delta) { queue_.push_back(Make(Kind::Scroll, p, delta)); }
void Input::InjectKeyDown(KeyCode key) { queue_.push_back(Make(Kind::KeyDown, {}, {}, 0, key)); }
void Input::InjectKeyUp(KeyCode key) { queue_.push_back(Make(Kind::KeyUp, {}, {}, 0, key)); }
void Input::InjectButton(GamepadButton button, bool down) {
  Raw r = Make(Kind::PadButton);
  r.padButton = button;
  r.flag = down;
  queue_.push_back(r);
}
// The value travels in delta.x as given; Deliver does the clamping, so injected and device values
// get the same treatment.
void Input::InjectAxis(GamepadAxis axis, float value) {
  Raw r = Make(Kind::PadAxis);
  r.padAxis = axis;
  r.delta = {value, 0};
  queue_.push_back(r);
}
void Input::InjectText(const std::string& utf8) {
  Raw r = Make(Kind::Text);
  r.text = utf8;
  queue_.push_back(std::move(r));
}
void Input::InjectFocus(bool focused) {
  Raw r = Make(Kind::Focus);
  r.flag = focused;
  queue_.push_back(r);
}
void Input::InjectQuit() { queue_.push_back(Make(Kind::Quit)); }

// Down and up flags are left out, as they last a single frame.
HeldInput Input::Held() const {
  HeldInput h;
  for (std::size_t i = 0; i < kKeys; ++i)
    if (held_[i]) h.keys.push_back(static_cast<KeyCode>(i));
  for (std::size_t i = 0; i < kButtons; ++i)
    if (padHeld_[i]) h.buttons.push_back(static_cast<GamepadButton>(i));
  h.axes = padAxes_;
  h.pointer = mouse_;
  return h;
}

// Writes the state directly instead of queuing events, so neither onFrameInput nor the EventSystem
// hears of it. Keys and buttons out of range are skipped.
void Input::RestoreHeld(const HeldInput& h) {
  held_.fill(false);
  padHeld_.fill(false);
  for (KeyCode k : h.keys)
    if (k != KeyCode::None && k < KeyCode::Count) held_[Index(k)] = true;
  for (GamepadButton b : h.buttons)
    if (b < GamepadButton::Count) padHeld_[static_cast<std::size_t>(b)] = true;
  padAxes_ = h.axes;
  mouse_ = h.pointer;
}

void Input::CancelPointer() {
  engine_.Service<EventSystem>().CancelPointer();
  // The real release may still arrive later; with worldPress_ cleared it raises no
  // onWorldPointerUp.
  worldPress_ = false;
  mouseHeld_.fill(false);
  pressOffScreen_.fill(false);
}

void Input::InjectClick(Vec2 p) {
  InjectPointerDown(p);
  InjectPointerUp(p);
}

// Counts below 1 become 1, so there is at least one move, and the last one lands on `to`. From x 0
// to 100 in 5 steps the moves are at 20, 40, 60, 80 and 100, then the release at 100.
void Input::InjectDrag(Vec2 from, Vec2 to, int steps) {
  InjectPointerDown(from);
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i)
    InjectPointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
  InjectPointerUp(to);
}

void Input::OpenPads() {
  padsOpened_ = true;
  // Pads plugged in already arrive as "device added" events once the layer is up.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("input: no game controller support: ") + SDL_GetError());
    padsOpened_ = false;
  }
}

// Queues releases instead of clearing the arrays, so that Deliver sets the up flags and
// onFrameInput listeners see the change too.
void Input::ReleasePad() {
  for (std::size_t i = 0; i < kButtons; ++i)
    if (padHeld_[i]) InjectButton(static_cast<GamepadButton>(i), false);
  for (std::size_t i = 0; i < padAxes_.size(); ++i)
    if (padAxes_[i] != 0) InjectAxis(static_cast<GamepadAxis>(i), 0);
}

void Input::PumpPad(const void* sdlEvent) {
  const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
        pads_.push_back(pad);
        const char* name = SDL_GameControllerName(pad);
        Log::Info(std::string("input: game controller connected: ") + (name ? name : "?"));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        auto* pad = static_cast<SDL_GameController*>(*it);
        // SDL gives a device index when a pad is added but an instance id when it is removed, so
        // the match goes through the joystick's instance id.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != ev.cdevice.which)
          continue;
        SDL_GameControllerClose(pad);
        // Erasing invalidates the iterator, so the loop has to end right after this.
        pads_.erase(it);
        Log::Info("input: game controller disconnected");
        break;
      }
      // All pads feed one shared state, so it is let go only when the last of them is gone.
      if (pads_.empty()) ReleasePad();
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // The plain cast relies on GamepadButton keeping SDL's order. Buttons SDL numbers beyond
      // Count are dropped.
      if (ev.cbutton.button < static_cast<int>(GamepadButton::Count))
        InjectButton(static_cast<GamepadButton>(ev.cbutton.button),
                     ev.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      if (ev.caxis.axis >= static_cast<int>(GamepadAxis::Count)) break;
      auto axis = static_cast<GamepadAxis>(ev.caxis.axis);
      // SDL's range is -32768 to 32767, so a full negative push comes out slightly below -1; the
      // clamp in Deliver trims it.
      float v = static_cast<float>(ev.caxis.value) / 32767.f;
      // SDL's sticks point down for positive y; ours point up.
      if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v;
      InjectAxis(axis, v);
      break;
    }
    default:
      break;
  }
}

// Without a window SDL is not polled at all, yet injected events are still delivered by
// FrameBegin.
void Input::Pump() {
  auto* rs = engine_.FindService<RenderSystem>();
  if (!rs || !rs->hasWindow()) return;
  if (!padsOpened_) OpenPads();
  float h = static_cast<float>(rs->height());
  // SDL counts y down from the top, the game up from the bottom: with a height of 720, y 700
  // becomes 20.
  auto screen = [h](float x, float y) { return Vec2{x, h - y}; };
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        InjectQuit();
        break;
      case SDL_MOUSEBUTTONDOWN: {
        int b = ButtonFromSdl(ev.button.button);
        if (b >= 0)
          InjectPointerDown(
              screen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)), b);
        break;
      }
      case SDL_MOUSEBUTTONUP: {
        int b = ButtonFromSdl(ev.button.button);
        if (b >= 0)
          InjectPointerUp(screen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)),
                          b);
        break;
      }
      case SDL_MOUSEMOTION: {
        Vec2 p = screen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
        // Only a move at the very end of the queue is overwritten, so the order against presses
        // holds: move, move, down, move is queued as move, down, move.
        if (!queue_.empty() && queue_.back().kind == Kind::Move)
          queue_.back().position = p;  // one move is enough
        else
          InjectPointerMove(p);
        break;
      }
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        float fx = static_cast<float>(mx), fy = static_cast<float>(my);
        // The wheel position comes from SDL_GetMouseState, which is in window coordinates, while
        // SDL already converts button and motion events to the renderer's logical size. The
        // conversion brings both into the same space; without a renderer the raw point is used.
        if (SDL_Renderer* r = SDL_GetRenderer(SDL_GetWindowFromID(ev.wheel.windowID))) {
          float lx = fx, ly = fy;
          SDL_RenderWindowToLogical(r, mx, my, &lx, &ly);
          fx = lx, fy = ly;
        }
        InjectScroll(screen(fx, fy), {static_cast<float>(ev.wheel.x) * wheelPixelsPerNotch,
                                      static_cast<float>(ev.wheel.y) * wheelPixelsPerNotch});
        break;
      }
      case SDL_KEYDOWN: {
        KeyCode k = KeyCodeFromSdl(ev.key.keysym.sym);
        if (k == KeyCode::None) break;
        // Auto-repeat gets a kind of its own: it repeats an edit in a text field but never sets a
        // down flag.
        queue_.push_back(Make(ev.key.repeat ? Kind::KeyRepeat : Kind::KeyDown, {}, {}, 0, k));
        break;
      }
      case SDL_KEYUP: {
        KeyCode k = KeyCodeFromSdl(ev.key.keysym.sym);
        if (k != KeyCode::None) InjectKeyUp(k);
        break;
      }
      case SDL_TEXTINPUT:
        InjectText(ev.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          InjectFocus(true);
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          InjectFocus(false);
        else if (ev.window.event == SDL_WINDOWEVENT_CLOSE)
          InjectQuit();
        break;
      default:
        PumpPad(&ev);
        break;
    }
  }
}

// Runs for first presses and repeats alike, and does nothing unless the UI wants text. The key is
// not used up: Escape in a field still shows in GetKeyDown and so in BackPressed.
void Input::EditKey(KeyCode key) {
  auto* es = EventSystem::current();
  if (!es || !es->wantsTextInput()) return;
  switch (key) {
    case KeyCode::Backspace:
      // The engine:: prefix is needed because this method's name hides the enum of the same name.
      es->EditKeyDown(engine::EditKey::Backspace);
      break;
    case KeyCode::Delete:
      es->EditKeyDown(engine::EditKey::Delete);
      break;
    case KeyCode::LeftArrow:
      es->EditKeyDown(engine::EditKey::Left);
      break;
    case KeyCode::RightArrow:
      es->EditKeyDown(engine::EditKey::Right);
      break;
    case KeyCode::Home:
      es->EditKeyDown(engine::EditKey::Home);
      break;
    case KeyCode::End:
      es->EditKeyDown(engine::EditKey::End);
      break;
    case KeyCode::Return:
      es->EditKeyDown(engine::EditKey::Enter);
      break;
    case KeyCode::Escape:
      es->EditKeyDown(engine::EditKey::Escape);
      break;
    default:
      break;
  }
}

// The far edges are excluded: at a width of 1280, x 1279 is inside and 1280 is not. Without a
// render system the default size stands in.
bool Input::OnScreen(Vec2 p) const {
  auto* rs = engine_.FindService<RenderSystem>();
  const float w = static_cast<float>(rs ? rs->width() : RenderSystem::kDefaultWidth);
  const float h = static_cast<float>(rs ? rs->height() : RenderSystem::kDefaultHeight);
  return p.x >= 0 && p.y >= 0 && p.x < w && p.y < h;
}

// Events change the state one by one, so a press and release in one batch leave both the down and
// the up flag set and nothing held.
void Input::Deliver(const Raw& e) {
  EventSystem& es = engine_.Service<EventSystem>();
  switch (e.kind) {
    case Kind::Down: {
      // Inject passes events through unchecked, so the button is checked here before it becomes an
      // index.
      if (e.button < 0 || e.button > 2) break;
      auto b = static_cast<std::size_t>(e.button);
      mouse_ = e.position;
      // A press on the letterbox bars is outside the picture: nothing there to touch.
      pressOffScreen_[b] = !OnScreen(e.position);
      if (pressOffScreen_[b]) break;
      mouseHeld_[b] = true;
      mouseDown_[b] = true;
      // Right and middle buttons stop here: they reach the polled state but neither the UI nor the
      // world events.
      if (e.button != 0) break;
      es.PointerDown(e.position);
      // The EventSystem must take the press first, since this asks what lay under the pointer at
      // its last event. The answer is kept so that the release can be paired with the press.
      worldPress_ = !es.IsPointerOverGameObject();
      if (worldPress_) onWorldPointerDown.Invoke(e.position);
      break;
    }
    case Kind::Move:
      mouse_ = e.position;
      es.PointerMove(e.position);
      break;
    case Kind::Up: {
      if (e.button < 0 || e.button > 2) break;
      auto b = static_cast<std::size_t>(e.button);
      mouse_ = e.position;
      // The press never counted as down, so its release is swallowed as well, wherever it happens;
      // otherwise an up would appear without a down.
      if (pressOffScreen_[b]) {
        pressOffScreen_[b] = false;
        break;
      }
      mouseHeld_[b] = false;
      mouseUp_[b] = true;
      if (e.button != 0) break;
      es.PointerUp(e.position);
      // Decided by where the press began: a drag from the world onto the UI still ends with a
      // world release.
      if (worldPress_) onWorldPointerUp.Invoke(e.position);
      worldPress_ = false;
      break;
    }
    case Kind::Scroll:
      mouse_ = e.position;
      es.Scroll(e.position, e.delta);
      break;
    case Kind::KeyDown:
      if (e.key == KeyCode::None || e.key >= KeyCode::Count) break;
      // Only the change from released to held counts as down; a second KeyDown without a KeyUp
      // between them sets no new flag.
      if (!held_[Index(e.key)]) down_[Index(e.key)] = true;
      held_[Index(e.key)] = true;
      EditKey(e.key);
      break;
    case Kind::KeyRepeat:
      EditKey(e.key);
      break;
    case Kind::KeyUp:
      if (e.key == KeyCode::None || e.key >= KeyCode::Count) break;
      // A KeyUp for a key that is not held, such as one already let go on focus loss, raises no up
      // flag.
      if (held_[Index(e.key)]) up_[Index(e.key)] = true;
      held_[Index(e.key)] = false;
      break;
    case Kind::Text:
      es.TextInput(e.text);
      break;
    case Kind::Focus:
      // A repeated report of the same focus state is dropped, so listeners hear of changes only.
      if (focused_ == e.flag) break;
      focused_ = e.flag;
      engine_.focused = e.flag;
      if (!e.flag) {
        // Nothing stays held while the window is away.
        es.CancelPointer();
        worldPress_ = false;
        // Unlike CancelPointer, losing focus sets the up flags, so code that polls for releases
        // sees them for keys, mouse and pad.
        for (std::size_t i = 0; i < kKeys; ++i)
          if (held_[i]) {
            held_[i] = false;
            up_[i] = true;
          }
        for (std::size_t i = 0; i < 3; ++i)
          if (mouseHeld_[i]) {
            mouseHeld_[i] = false;
            mouseUp_[i] = true;
          }
        for (std::size_t i = 0; i < kButtons; ++i)
          if (padHeld_[i]) {
            padHeld_[i] = false;
            padUp_[i] = true;
          }
        padAxes_.fill(0);
      }
      // Raised last, so listeners already find the new focus and the released state.
      onFocusChanged.Invoke(e.flag);
      break;
    case Kind::PadButton: {
      if (e.padButton >= GamepadButton::Count) break;
      auto i = static_cast<std::size_t>(e.padButton);
      if (e.flag && !padHeld_[i]) padDown_[i] = true;
      if (!e.flag && padHeld_[i]) padUp_[i] = true;
      padHeld_[i] = e.flag;
      break;
    }
    case Kind::PadAxis: {
      if (e.padAxis >= GamepadAxis::Count) break;
      const bool trigger =
          e.padAxis == GamepadAxis::LeftTrigger || e.padAxis == GamepadAxis::RightTrigger;
      // NaN would pass through std::clamp unchanged, so it becomes 0 first; infinities also become
      // 0 instead of full push.
      const float v = std::isfinite(e.delta.x) ? e.delta.x : 0.f;
      padAxes_[static_cast<std::size_t>(e.padAxis)] = std::clamp(v, trigger ? 0.f : -1.f, 1.f);
      break;
    }
    case Kind::Quit:
      // With a render system the close is handed to it; the engine is told to quit directly only
      // when there is none.
      if (auto* rs = engine_.FindService<RenderSystem>())
        rs->NotifyWindowClosed();
      else
        engine_.Quit();
      break;
  }
}

// The flags are cleared before this frame's events arrive, so a down or up stays readable until
// the next FrameBegin.
void Input::FrameBegin(float) {
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  padDown_.fill(false);
  padUp_.fill(false);
  if (devicesIgnored_) {
    // Only the window's close gets through; the rest is the replay's.
    auto kept = std::move(queue_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. Pump then fills
    // an empty queue, which keeps device events apart from the injected ones set aside in `kept`.
    queue_.clear();
    Pump();
    const bool quit = std::any_of(queue_.begin(), queue_.end(),
                                  [](const Raw& e) { return e.kind == Kind::Quit; });
    queue_ = std::move(kept);
    // Several closes in one frame shrink to a single Quit, placed after the injected events so
    // that those are delivered first.
    if (quit) queue_.push_back(Make(Kind::Quit));
  } else {
    Pump();
  }
  auto events = std::move(queue_);
  queue_.clear();
  // Listeners get the batch before Deliver runs, so the held state they can read is still the
  // previous frame's.
  if (!events.empty()) onFrameInput.Invoke(events);
  for (const Raw& e : events) Deliver(e);
  auto* rs = engine_.FindService<RenderSystem>();
  if (rs && rs->hasWindow()) {
    // Asked after delivery, so a field selected or left by this frame's events switches SDL's text
    // input in the same frame. textInputOn_ starts true, so the first frame with a window and no
    // field turns it off.
    bool want = engine_.Service<EventSystem>().wantsTextInput();
    if (want != textInputOn_) {
      if (want)
        SDL_StartTextInput();
      else
        SDL_StopTextInput();
      textInputOn_ = want;
    }
  }
}

}  // namespace engine
