// SPDX-License-Identifier: MIT
#include "app/ScriptRunner.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/ScriptInput.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/store/Prefs.h"

namespace dusk {
namespace {

// Plays a script against the running game, one command after another, from a call before each
// frame. BeforeFrame looks the verb up in the Verbs table and runs its handler, which answers
// Done, Wait or Fail; a waiting handler is called again next frame and finds its place through
// phase_ and waited_, which are cleared between commands. Handlers index their arguments and
// unwrap parsed numbers directly, so they depend on the counts and checks in that table having
// been applied when the script was read. Pointer and key actions go through ScriptInput, and the
// first failure is reported and quits the game.
constexpr double kDefaultUntil = 10.0;
constexpr float kDragStepPixels = 20.f;

// Uses unscaled time, so a script's waits go on while the game's time is slowed or paused. A frame
// time of zero counts as 1/60 s, or a wait could stand still.
double FrameSeconds() {
  float dt = engine::Engine::Instance().unscaledDeltaTime();
  return dt > 0 ? dt : 1.0 / 60.0;
}

std::optional<double> AsNumber(std::string_view s) { return engine::ParseNumber<double>(s); }

// Argument checks, run when the script is read.
std::string NoCheck(const std::vector<std::string>&) { return ""; }

// An empty text means the argument is fine. A missing argument passes too, which lets wait-until
// leave out its limit.
std::string SecondsAt(const std::vector<std::string>& args, std::size_t i) {
  if (i >= args.size() || ParseSeconds(args[i])) return "";
  return "wants seconds, not \"" + args[i] + "\"";
}

std::string CheckWait(const std::vector<std::string>& args) { return SecondsAt(args, 0); }
std::string CheckWaitUntil(const std::vector<std::string>& args) { return SecondsAt(args, 1); }

std::string CheckKey(const std::vector<std::string>& args) {
  if (ScriptInput::IsKnownKey(args[0])) return "";
  return "does not know the key \"" + args[0] + "\"";
}

std::string CheckHold(const std::vector<std::string>& args) {
  std::string why = CheckKey(args);
  return why.empty() ? SecondsAt(args, 1) : why;
}

std::string CheckTapWorld(const std::vector<std::string>& args) {
  return AsNumber(args[0]) && AsNumber(args[1]) ? "" : "wants two numbers X Y";
}

// The clock runs from 0001-01-01 to 9999-12-31: no step beyond that span means anything.
const double kClockSpanHours = static_cast<double>(engine::DateTime::MaxValue().TotalSeconds() -
                                                   engine::DateTime::MinValue().TotalSeconds()) /
                               3600.0;

std::string CheckClock(const std::vector<std::string>& args) {
  const std::string& a = args[0];
  // Needs the sign and at least one character after it, so "+" alone fails. Clock relies on this
  // when it cuts off the first character and unwraps the number.
  if (a.size() >= 2 && a[0] == '+')
    if (auto hours = ParseSeconds(std::string_view(a).substr(1));
        hours && *hours <= kClockSpanHours)
      return "";
  return "wants +HOURS, such as +24, up to " +
         std::to_string(static_cast<long long>(kClockSpanHours)) +
         " (the clock's whole span), not \"" + a + "\"";
}

// Compares a stored value (as JSON) with the text of a script: numbers numerically, texts as
// they stand, anything else by its JSON text.
bool SameValue(const nlohmann::json& found, const std::string& want) {
  if (found.is_number()) {
    auto w = AsNumber(want);
    // The tolerance lets a stored float match its written form: 0.1 held as a float reads back as
    // about 0.10000000149 and still equals "0.1". A wanted text that is no number never matches a
    // stored one.
    return w && std::fabs(found.get<double>() - *w) < 1e-4;
  }
  if (found.is_string()) return found.get<std::string>() == want;
  // A boolean is compared as "true" or "false", and an object as its compact JSON with the keys in
  // sorted order.
  return found.dump() == want;
}

std::string Show(const nlohmann::json& v) {
  return v.is_string() ? "\"" + v.get<std::string>() + "\"" : v.dump();
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, std::ostream& err)
    : script_(std::move(script)), err_(err) {}

// Finds an object by name or by a path such as "Panel/Ok", and gives null unless it is active in
// the hierarchy. The first match for each part is kept: if that one has no "Ok" below it, a second
// "Panel" is not tried.
engine::GameObject* ScriptRunner::FindActive(const std::string& nameOrPath) {
  // Each part is searched among the active descendants of the one before, as the game's own
  // child search does; the first part among every loaded object.
  engine::GameObject* found = nullptr;
  std::size_t start = 0;
  while (start <= nameOrPath.size()) {
    auto slash = nameOrPath.find('/', start);
    std::string part =
        nameOrPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // After the last part, start goes one past the end, which stops the loop. Empty parts are
    // skipped, so "/Panel//Ok" means the same as "Panel/Ok", and an empty name finds nothing.
    start = slash == std::string::npos ? nameOrPath.size() + 1 : slash + 1;
    if (part.empty()) continue;
    if (!found) {
      found = engine::GameObject::Find(part);
    } else {
      engine::GameObject* next = nullptr;
      for (auto& child : found->children())
        if ((next = child->FindChild(part))) break;
      found = next;
    }
    if (!found) return nullptr;
  }
  return found && found->activeInHierarchy() ? found : nullptr;
}

void ScriptRunner::BeforeFrame() {
  // Commands that are done at once run together in one frame: three expectations followed by a
  // wait all start before the same frame. Only Wait, a failure or the end of the script leaves the
  // loop.
  while (!finished_ && next_ < script_.commands.size()) {
    const ScriptCommand& command = script_.commands[next_];
    const Verb* verb = FindVerb(command.verb);
    Result r = verb ? (this->*verb->run)(command)
                    : Fail(command, "unknown command \"" + command.verb + "\"");
    if (r == Result::Wait) return;
    if (r == Result::Fail) {
      // Setting finished_ keeps later calls from running the failed command again while the game
      // shuts down.
      finished_ = failed_ = true;
      engine::Application::Quit();
      return;
    }
    ++next_;
    // Handlers take phase 0 to mean their first call, so both counters must be cleared before the
    // next command starts.
    phase_ = 0;
    waited_ = 0;
  }
  if (next_ >= script_.commands.size()) finished_ = true;
}

// Reports the script's file and line both to the error stream and to the log, and returns Fail so
// that a handler can report and leave in one statement.
ScriptRunner::Result ScriptRunner::Fail(const ScriptCommand& c, const std::string& what) {
  err_ << script_.file << ":" << c.line << ": " << what << "\n";
  engine::Log::Error("script " + script_.file + ":" + std::to_string(c.line) + ": " + what);
  return Result::Fail;
}

// Sets out to the centre of a control, but only if a touch there would really reach it. On failure
// the message has already been given and out is untouched.
ScriptRunner::Result ScriptRunner::PointAt(const ScriptCommand& c, const std::string& name,
                                           engine::Vec2& out) {
  engine::GameObject* target = FindActive(name);
  if (!target) return Fail(c, "expected an active object \"" + name + "\", found none");
  auto centre = ScriptInput::ScreenCentre(target);
  if (!centre)
    return Fail(c, "expected \"" + name + "\" to be a UI object, found one with no rectangle");
  engine::GameObject* top = ScriptInput::TopmostAt(*centre);
  // The object hit may be the target, a part of it such as a button's label, or a parent when the
  // script names the label itself. Anything else lies over the target and would take the touch.
  bool reaches = top && (top == target || top->IsChildOf(target) || target->IsChildOf(top));
  if (!reaches)
    return Fail(c,
                "expected a touch to reach \"" + name + "\", found it blocked by " +
                    (top ? "\"" + top->name() + "\"" : std::string("nothing that takes touches")));
  out = *centre;
  return Result::Done;
}

// A new verb needs a row here and a handler. The table is built once and lives on, so the pointers
// FindVerb returns stay valid. Some verbs share a handler, which tells them apart by c.verb.
const std::vector<ScriptRunner::Verb>& ScriptRunner::Verbs() {
  using R = ScriptRunner;
  // name, fewest and most arguments, free-text tail, argument check, action
  static const std::vector<Verb> verbs = {
      {"wait", 1, 1, false, CheckWait, &R::Wait},
      {"wait-until", 1, 2, false, CheckWaitUntil, &R::WaitUntil},
      {"click", 1, 1, false, NoCheck, &R::Click},
      {"press", 1, 1, false, NoCheck, &R::Click},
      {"release", 0, 0, false, NoCheck, &R::Release},
      {"drag", 2, 2, false, NoCheck, &R::Drag},
      {"key", 1, 1, false, CheckKey, &R::Key},
      {"hold", 2, 2, false, CheckHold, &R::Key},
      {"type", 1, 1, true, NoCheck, &R::Type},
      {"tap-world", 2, 2, false, CheckTapWorld, &R::TapWorld},
      {"screenshot", 1, 1, false, NoCheck, &R::Screenshot},
      {"clock", 1, 1, false, CheckClock, &R::Clock},
      {"quit", 0, 0, false, NoCheck, &R::Quit},
      {"expect-active", 1, 1, false, NoCheck, &R::ExpectActive},
      {"expect-inactive", 1, 1, false, NoCheck, &R::ExpectInactive},
      {"expect-text", 2, 2, true, NoCheck, &R::ExpectText},
      {"expect-store", 2, 3, false, NoCheck, &R::ExpectStore},
      {"expect-log", 1, 1, true, NoCheck, &R::ExpectLog},
      {"expect-scene", 1, 1, false, NoCheck, &R::ExpectScene},
  };
  return verbs;
}

const ScriptRunner::Verb* ScriptRunner::FindVerb(std::string_view name) {
  for (const Verb& verb : Verbs())
    if (name == verb.name) return &verb;
  return nullptr;
}

ScriptRunner::Result ScriptRunner::Wait(const ScriptCommand& c) {
  // The time is tested before this frame is added, so "wait 0" is done in the same frame. With
  // 0.25 s frames "wait 0.5" waits on two calls, at 0 and 0.25, and is done on the third. The tiny
  // margin absorbs rounding in the sum.
  if (waited_ + 1e-9 >= *ParseSeconds(c.args[0])) return Result::Done;
  waited_ += FrameSeconds();
  return Result::Wait;
}

ScriptRunner::Result ScriptRunner::WaitUntil(const ScriptCommand& c) {
  // The object is looked for before the limit is tested, so even a limit of 0 allows one look, and
  // an object that appears just at the limit still counts.
  if (FindActive(c.args[0])) return Result::Done;
  double limit = c.args.size() > 1 ? *ParseSeconds(c.args[1]) : kDefaultUntil;
  if (waited_ + 1e-9 >= limit) {
    std::string seconds = c.args.size() > 1 ? c.args[1] : std::to_string(static_cast<int>(limit));
    return Fail(
        c, "expected an active object \"" + c.args[0] + "\" within " + seconds + " s, found none");
  }
  waited_ += FrameSeconds();
  return Result::Wait;
}

ScriptRunner::Result ScriptRunner::Click(const ScriptCommand& c) {
  // The press and the release go out in separate frames, so the game sees the control held for a
  // frame. "click" presses, releases on the next call and is done on the third.
  if (phase_ == 0) {
    engine::Vec2 at;
    if (PointAt(c, c.args[0], at) == Result::Fail) return Result::Fail;
    ScriptInput::PointerDown(at);
    // Kept so that the release goes to the same point even if the control has moved since.
    pressedAt_ = at;
    pressed_ = true;
    phase_ = 1;
    return Result::Wait;
  }
  // "press" skips this step and ends with the pointer still down and pressed_ set, for a later
  // "release" to pick up.
  if (c.verb == "click" && phase_ == 1) {
    ScriptInput::PointerUp(pressedAt_);
    pressed_ = false;
    phase_ = 2;
    return Result::Wait;
  }
  return Result::Done;
}

ScriptRunner::Result ScriptRunner::Release(const ScriptCommand& c) {
  if (phase_ == 0) {
    // pressed_ is set only by Click, so this succeeds after "press" but not after a finished
    // "click", which has already let go.
    if (!pressed_) return Fail(c, "expected a pressed control to release, found none");
    ScriptInput::PointerUp(pressedAt_);
    pressed_ = false;
    phase_ = 1;
    return Result::Wait;
  }
  return Result::Done;
}

ScriptRunner::Result ScriptRunner::Drag(const ScriptCommand& c) {
  if (phase_ == 0) {
    if (PointAt(c, c.args[0], from_) == Result::Fail) return Result::Fail;
    engine::GameObject* dest = FindActive(c.args[1]);
    auto centre = dest ? ScriptInput::ScreenCentre(dest) : std::nullopt;
    // The place to drop is checked before the pointer goes down, so a failure here does not leave
    // a press behind.
    if (!centre)
      return Fail(c, "expected an active UI object \"" + c.args[1] + "\" to drop on, found none");
    to_ = *centre;
    ScriptInput::PointerDown(from_);
    phase_ = 1;
    return Result::Wait;
  }
  // One move a frame, of about kDragStepPixels, with at least five: 300 pixels take 15 moves,
  // while 50 would give 2 and so take 5. Both ends stay fixed after the first call, so the count
  // comes out the same each time.
  int steps = std::max(5, static_cast<int>(engine::Vec2::Distance(from_, to_) / kDragStepPixels));
  if (phase_ <= steps) {
    // phase_ runs from 1 to steps, so the last move has a fraction of 1 and lands exactly on the
    // target before the release.
    ScriptInput::PointerMove(engine::Vec2::Lerp(from_, to_, static_cast<float>(phase_) / steps));
    ++phase_;
    return Result::Wait;
  }
  if (phase_ == steps + 1) {
    ScriptInput::PointerUp(to_);
    ++phase_;
    return Result::Wait;
  }
  return Result::Done;
}

ScriptRunner::Result ScriptRunner::Key(const ScriptCommand& c) {
  if (phase_ == 0) {
    if (!ScriptInput::KeyDown(c.args[0]))
      return Fail(c, "expected a key name, found \"" + c.args[0] + "\"");
    phase_ = 1;
    return Result::Wait;
  }
  // Time counts from the call after the press. With 0.25 s frames, holding for 0.5 s presses on
  // the first call, waits on the second and reaches 0.5 on the third, where it falls through to
  // the release below.
  if (c.verb == "hold" && phase_ == 1) {
    waited_ += FrameSeconds();
    if (waited_ + 1e-9 < *ParseSeconds(c.args[1])) return Result::Wait;
  }
  if (phase_ == 1) {
    ScriptInput::KeyUp(c.args[0]);
    phase_ = 2;
    return Result::Wait;
  }
  return Result::Done;
}

ScriptRunner::Result ScriptRunner::Type(const ScriptCommand& c) {
  if (phase_ == 0) {
    ScriptInput::TypeText(c.args[0]);
    phase_ = 1;
    // Waits one frame, so the game can take the text in before the next command runs.
    return Result::Wait;
  }
  return Result::Done;
}

ScriptRunner::Result ScriptRunner::TapWorld(const ScriptCommand& c) {
  if (phase_ == 0) {
    // CheckTapWorld has already accepted both numbers, so they are unwrapped without a test.
    auto at = ScriptInput::WorldToScreen(
        {static_cast<float>(*AsNumber(c.args[0])), static_cast<float>(*AsNumber(c.args[1]))});
    if (!at) return Fail(c, "expected a main camera to aim at the world, found none");
    // A player can only tap what the view shows, and a tap on a control is no tap on the map.
    const std::string spot = "the world point (" + c.args[0] + ", " + c.args[1] + ")";
    if (!ScriptInput::OnScreen(*at))
      return Fail(c, "expected " + spot + " on screen, found it off");
    if (engine::GameObject* top = ScriptInput::TopmostAt(*at))
      return Fail(c, "expected " + spot + " free to tap, found it under \"" + top->name() + "\"");
    ScriptInput::PointerDown(*at);
    // The release reuses this screen point, so a camera that moves in between does not turn the
    // tap into a drag.
    pressedAt_ = *at;
    phase_ = 1;
    return Result::Wait;
  }
  if (phase_ == 1) {
    ScriptInput::PointerUp(pressedAt_);
    phase_ = 2;
    return Result::Wait;
  }
  return Result::Done;
}

ScriptRunner::Result ScriptRunner::Screenshot(const ScriptCommand& c) {
  std::string error;
  if (!ScriptInput::Screenshot(c.args[0], error))
    return Fail(c, "expected a screenshot, found: " + error);
  return Result::Done;
}

ScriptRunner::Result ScriptRunner::Clock(const ScriptCommand& c) {
  // Only a fake clock can be moved, so the command fails instead of passing without effect.
  if (!engine::Clock::IsFake())
    return Fail(c, "expected the game to run with --clock, found the real clock");
  // Drops the plus sign and turns hours into seconds: "+24" advances the clock by 86400.
  engine::Clock::Advance(*ParseSeconds(std::string_view(c.args[0]).substr(1)) * 3600.0);
  return Result::Done;
}

ScriptRunner::Result ScriptRunner::Quit(const ScriptCommand&) {
  finished_ = true;
  engine::Application::Quit();
  // Returning Wait leaves the loop at once, and finished_ keeps it from being entered again, so
  // commands after "quit" do not run.
  return Result::Wait;
}

ScriptRunner::Result ScriptRunner::ExpectActive(const ScriptCommand& c) {
  if (FindActive(c.args[0])) return Result::Done;
  return Fail(c, "expected an active object \"" + c.args[0] + "\", found none");
}

ScriptRunner::Result ScriptRunner::ExpectInactive(const ScriptCommand& c) {
  // An object that is hidden and one that does not exist both pass, so a misspelt name passes as
  // well.
  if (!FindActive(c.args[0])) return Result::Done;
  return Fail(c, "expected no active object \"" + c.args[0] + "\", found one");
}

ScriptRunner::Result ScriptRunner::ExpectText(const ScriptCommand& c) {
  engine::GameObject* go = FindActive(c.args[0]);
  if (!go) return Fail(c, "expected an active object \"" + c.args[0] + "\", found none");
  auto text = ScriptInput::TextOf(go);
  if (!text) return Fail(c, "expected \"" + c.args[0] + "\" to show a text, found no text on it");
  // The whole text must match, case and spaces included.
  if (*text == c.args[1]) return Result::Done;
  return Fail(
      c, "expected \"" + c.args[0] + "\" to show \"" + c.args[1] + "\", found \"" + *text + "\"");
}

ScriptRunner::Result ScriptRunner::ExpectLog(const ScriptCommand& c) {
  if (engine::Log::Contains(c.args[0])) return Result::Done;
  return Fail(c, "expected a logged line containing \"" + c.args[0] + "\", found none");
}

ScriptRunner::Result ScriptRunner::ExpectScene(const ScriptCommand& c) {
  const std::string& now = engine::Engine::Instance().activeSceneName();
  if (now == c.args[0]) return Result::Done;
  return Fail(c, "expected the scene \"" + c.args[0] + "\", found \"" + now + "\"");
}

ScriptRunner::Result ScriptRunner::ExpectStore(const ScriptCommand& c) {
  const std::string& key = c.args[0];
  // The wanted value comes last in both forms: key and value, or key, path and value.
  const std::string& want = c.args.back();
  nlohmann::json found;
  bool present = false;
  for (const auto& e : engine::Prefs::All())
    if (e.key == key) {
      present = true;
      // The stored value may be of one of several types; turning it into JSON lets SameValue and
      // Show treat them alike.
      std::visit([&](const auto& x) { found = x; }, e.value);
    }
  if (!present) return Fail(c, "expected the store key \"" + key + "\", found no such key");
  if (c.args.size() == 3) {
    if (!found.is_string())
      return Fail(c, "expected \"" + key + "\" to hold a record, found " + found.dump());
    // With exceptions turned off, bad JSON comes back as a discarded value, which is reported as a
    // failed expectation.
    auto doc = nlohmann::json::parse(found.get<std::string>(), nullptr, false);
    if (doc.is_discarded())
      return Fail(c, "expected \"" + key + "\" to hold a record, found text that is not JSON");
    nlohmann::json* node = &doc;
    std::string path = c.args[1];
    std::size_t start = 0;
    // Walks the record one part at a time: "squad.0.id" takes the member "squad", its element 0
    // and that element's member "id". An array needs an index within its size. Unlike in
    // FindActive, an empty part is not skipped but looked up as it stands.
    while (start <= path.size()) {
      auto dot = path.find('.', start);
      std::string part =
          path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      start = dot == std::string::npos ? path.size() + 1 : dot + 1;
      if (node->is_array()) {
        auto idx = engine::ParseNumber<std::size_t>(part);
        if (!idx || *idx >= node->size())
          return Fail(c, "expected \"" + key + "\" to have " + path + ", found no element " + part);
        node = &(*node)[*idx];
      } else if (node->is_object() && node->contains(part)) {
        node = &(*node)[part];
      } else {
        return Fail(c, "expected \"" + key + "\" to have " + path + ", found no member " + part);
      }
    }
    // Copies the value out, because node points into doc, which ends with this block.
    found = *node;
  }
  if (SameValue(found, want)) return Result::Done;
  return Fail(c, "expected " + key + (c.args.size() == 3 ? " " + c.args[1] : "") + " = " + want +
                     ", found " + Show(found));
}

}  // namespace dusk
