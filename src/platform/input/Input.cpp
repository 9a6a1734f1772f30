// SPDX-License-Identifier: MIT
#include "platform/input/Input.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"

namespace engine {
namespace {

std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }

Input* Current() { return Engine::Exists() ? &Engine::Instance().Service<Input>() : nullptr; }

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

Input::Raw Input::Make(Kind kind, Vec2 position, Vec2 delta, int button, KeyCode key) {
  Raw r;
  r.kind = kind;
  r.position = position;
  r.delta = delta;
  r.button = button;
  r.key = key;
  return r;
}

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

void Input::InjectClick(Vec2 p) {
  InjectPointerDown(p);
  InjectPointerUp(p);
}

void Input::InjectDrag(Vec2 from, Vec2 to, int steps) {
  InjectPointerDown(from);
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i)
    InjectPointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
  InjectPointerUp(to);
}

void Input::Pump() {
  auto* rs = engine_.FindService<RenderSystem>();
  if (!rs || !rs->hasWindow()) return;
  float h = static_cast<float>(rs->height());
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
        break;
    }
  }
}

void Input::EditKey(KeyCode key) {
  auto* es = EventSystem::current();
  if (!es || !es->wantsTextInput()) return;
  switch (key) {
    case KeyCode::Backspace:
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

void Input::Deliver(const Raw& e) {
  EventSystem& es = engine_.Service<EventSystem>();
  switch (e.kind) {
    case Kind::Down: {
      if (e.button < 0 || e.button > 2) break;
      auto b = static_cast<std::size_t>(e.button);
      mouse_ = e.position;
      mouseHeld_[b] = true;
      mouseDown_[b] = true;
      if (e.button != 0) break;
      es.PointerDown(e.position);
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
      mouseHeld_[b] = false;
      mouseUp_[b] = true;
      if (e.button != 0) break;
      es.PointerUp(e.position);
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
      if (!held_[Index(e.key)]) down_[Index(e.key)] = true;
      held_[Index(e.key)] = true;
      EditKey(e.key);
      break;
    case Kind::KeyRepeat:
      EditKey(e.key);
      break;
    case Kind::KeyUp:
      if (e.key == KeyCode::None || e.key >= KeyCode::Count) break;
      if (held_[Index(e.key)]) up_[Index(e.key)] = true;
      held_[Index(e.key)] = false;
      break;
    case Kind::Text:
      es.TextInput(e.text);
      break;
    case Kind::Focus:
      if (focused_ == e.flag) break;
      focused_ = e.flag;
      engine_.focused = e.flag;
      if (!e.flag) {
        // Nothing stays held while the window is away.
        es.CancelPointer();
        worldPress_ = false;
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
      }
      onFocusChanged.Invoke(e.flag);
      break;
    case Kind::Quit:
      if (auto* rs = engine_.FindService<RenderSystem>())
        rs->NotifyWindowClosed();
      else
        engine_.Quit();
      break;
  }
}

void Input::FrameBegin(float) {
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  Pump();
  auto events = std::move(queue_);
  queue_.clear();
  for (const Raw& e : events) Deliver(e);
  auto* rs = engine_.FindService<RenderSystem>();
  if (rs && rs->hasWindow()) {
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
