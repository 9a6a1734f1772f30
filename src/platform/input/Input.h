// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace engine {

class Engine;

/// One input as it reaches the game through the queue: what a window, a pad, a test, a script,
/// the bot or a replay puts in, delivered at the start of the next frame.
struct InputEvent {
  enum class Kind {
    Down,
    Move,
    Up,
    Scroll,
    KeyDown,
    KeyUp,
    KeyRepeat,
    Text,
    Focus,
    Quit,
    PadButton,
    PadAxis
  };
  Kind kind = Kind::Move;
  /// Screen point (pointer events, scroll), pixels from the bottom left.
  Vec2 position;
  /// Scroll: the wheel's movement; PadAxis: the value in x.
  Vec2 delta;
  /// Pointer button: 0 left (and touch), 1 right, 2 middle.
  int button = 0;
  KeyCode key = KeyCode::None;
  std::string text;
  /// Focus: gained; PadButton: pressed.
  bool flag = false;
  GamepadButton padButton = GamepadButton::A;
  GamepadAxis padAxis = GamepadAxis::LeftX;
};

/// What is held down between frames: keys, pad buttons, the pad's axes and where the pointer is.
struct HeldInput {
  std::vector<KeyCode> keys;
  std::vector<GamepadButton> buttons;
  std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes{};
  Vec2 pointer;
};

/// Keyboard, mouse-as-touch, game controllers and window focus. Every input, whether pumped from
/// SDL (in window mode) or injected by tests and scripts, goes through one queue that is
/// delivered in order at the start of the next frame: pointer events to the UI's EventSystem,
/// keys to the key state (and editing keys and typed text to the selected input field), pad
/// buttons and axes to the pad state. A press that hits no UI raycast target is a world touch
/// (onWorldPointerDown); one on the UI never falls through, and one outside the screen (the
/// letterbox bars of a window) does nothing. Screen points are pixels with the origin at the
/// bottom left. Game controllers come through SDL's game-controller layer: any number may be
/// plugged in, and they act as one pad.
class Input : public Subsystem {
 public:
  explicit Input(Engine& engine);
  ~Input() override;

  // Reading (Unity style; the engine's Input, made on first use).
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// Buttons: 0 left (and touch), 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  /// True when the pointer was over a UI raycast target at its last event.
  static bool IsPointerOverUI();
  /// Escape (or Android's back) went down this frame.
  static bool BackPressed() { return GetKeyDown(KeyCode::Escape); }
  /// Pad buttons: held, went down this frame, went up this frame.
  static bool GetButton(GamepadButton button);
  static bool GetButtonDown(GamepadButton button);
  static bool GetButtonUp(GamepadButton button);
  /// A pad axis as last reported (sticks -1..1 with y up, triggers 0..1).
  static float GetAxis(GamepadAxis axis);
  /// The left stick with its dead zone taken out: zero inside `kStickDeadZone`, then rising to
  /// length 1 at full push.
  static Vec2 LeftStick();
  static constexpr float kStickDeadZone = 0.2f;

  // Injection: queued, delivered in the next FrameBegin along the same path as SDL's events.
  void InjectPointerDown(Vec2 screen, int button = 0);
  void InjectPointerMove(Vec2 screen);
  void InjectPointerUp(Vec2 screen, int button = 0);
  /// Wheel movement in pixels (y up) at a screen point.
  void InjectScroll(Vec2 screen, Vec2 delta);
  void InjectKeyDown(KeyCode key);
  void InjectKeyUp(KeyCode key);
  /// A pad button pressed or released.
  void InjectButton(GamepadButton button, bool down);
  /// A pad axis moved to `value` (sticks -1..1 with y up, triggers 0..1; clamped).
  void InjectAxis(GamepadAxis axis, float value);
  /// Text typed (UTF-8), as the platform's text input delivers it.
  void InjectText(const std::string& utf8);
  /// The window gained or lost focus.
  void InjectFocus(bool focused);
  /// The window was closed.
  void InjectQuit();
  /// Any event, as it is (a replay's).
  void Inject(const InputEvent& event) { queue_.push_back(event); }
  /// Down and up at one point.
  void InjectClick(Vec2 screen);
  /// Down at `from`, `steps` moves to `to`, up at `to` (all delivered in one frame).
  void InjectDrag(Vec2 from, Vec2 to, int steps = 5);

  /// Raised at the start of every frame with the events about to be delivered, in order (none
  /// when the queue is empty): what reaches the game, whoever put it in.
  Event<const std::vector<InputEvent>&> onFrameInput;
  /// While set, the window's and the pads' own events are dropped (a closed window still
  /// quits): a replay alone plays.
  void SetDevicesIgnored(bool ignored) { devicesIgnored_ = ignored; }
  /// Keys, pad buttons and axes held and the pointer's place.
  HeldInput Held() const;
  /// Holds exactly what `held` says, with no down or up this frame (a replay's start).
  void RestoreHeld(const HeldInput& held);
  /// Lets go of a press in progress without a release: no click, no world release follows.
  void CancelPointer();

  /// Raised with the new state when the window gains or loses focus.
  Event<bool> onFocusChanged;
  /// A press or release of the left button (or touch) that hit no UI target, at a screen point.
  Event<Vec2> onWorldPointerDown;
  Event<Vec2> onWorldPointerUp;

  bool focused() const { return focused_; }
  /// Pixels of wheel movement per notch of a real mouse wheel.
  float wheelPixelsPerNotch = 40;

  void FrameBegin(float unscaledDt) override;
  int Order() const override { return -100; }

 private:
  using Kind = InputEvent::Kind;
  using Raw = InputEvent;
  static Raw Make(Kind kind, Vec2 position = {}, Vec2 delta = {}, int button = 0,
                  KeyCode key = KeyCode::None);
  void Pump();
  void PumpPad(const void* sdlEvent);
  void OpenPads();
  void ReleasePad();
  bool OnScreen(Vec2 p) const;
  void Deliver(const Raw& e);
  void EditKey(KeyCode key);

  Engine& engine_;
  std::vector<Raw> queue_;
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  static constexpr std::size_t kButtons = static_cast<std::size_t>(GamepadButton::Count);
  std::array<bool, kButtons> padHeld_{}, padDown_{}, padUp_{};
  std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> padAxes_{};
  bool padsOpened_ = false;
  std::vector<void*> pads_;  // SDL_GameController*
  Vec2 mouse_{};
  bool focused_ = true;
  bool worldPress_ = false;
  std::array<bool, 3> pressOffScreen_{};
  bool textInputOn_ = true;
  bool devicesIgnored_ = false;
};

}  // namespace engine
