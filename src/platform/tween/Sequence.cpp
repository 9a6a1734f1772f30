// SPDX-License-Identifier: MIT
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSystem.h"

namespace engine {
namespace detail {
namespace {
// Plays a timeline by turning the sequence's progress into a playhead in seconds and sending each
// child to its local time. Build methods ask Editable, then Adopt, then Place, so a refused call
// changes neither the sequence nor the tween. Apply walks the items in start order going forwards
// and in reverse going backwards; lastPos_ and the fired flags carry over between steps, and
// BeginLoop and ResetToStart set them for the next pass. This tolerance keeps rounding from making
// the playhead miss an item's start.
constexpr double kSequenceEps = 1e-6;
}

/// The timeline behind a Sequence: items sorted by start time (ties in the order added).
class SequenceCore : public TweenCore {
 public:
  // Holds either a tween or a callback; a callback has length 0, and only callbacks use `fired`.
  struct Item {
    double start = 0;
    double length = 0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    bool fired = false;
  };

  std::vector<Item> items;
  // Kept as a double for adding up; the inherited float `duration` must be updated whenever this
  // changes.
  double length = 0;
  double lastStart = 0;  ///< start of the last tween put in (for Join)

  Ease DefaultEase() const override { return Ease::Linear; }

  // A nested sequence answers for its own children in turn, so one dead target anywhere below
  // makes this false.
  bool TargetsAlive() const override {
    if (!TweenCore::TargetsAlive()) return false;
    for (const auto& it : items)
      if (it.tween && !it.tween->TargetsAlive()) return false;
    return true;
  }

  // Must come before Adopt: a tween adopted by a sequence that then refuses the edit would stay
  // marked as nested without being in any timeline.
  bool Editable(const char* what) const {
    if (killed) return false;
    if (started) {
      Log::Warning(std::string("Sequence.") + what + ": the sequence has already started; ignored");
      return false;
    }
    return true;
  }

  void Place(Item item) {
    // upper_bound finds the place after equal starts, which keeps ties in the order added.
    auto at = std::upper_bound(items.begin(), items.end(), item.start,
                               [](double s, const Item& i) { return s < i.start; });
    // Only an item that reaches past the end lengthens the sequence: with length 2, an item at 0.5
    // lasting 1 leaves it at 2.
    length = std::max(length, item.start + item.length);
    items.insert(at, std::move(item));
    duration = static_cast<float>(length);
  }

  bool Adopt(const std::shared_ptr<TweenCore>& t, const char* what) {
    if (!t) return false;
    // A sequence holding itself would keep itself alive and step itself without end.
    if (t.get() == this || t->nested || t->killed) {
      Log::Warning(std::string("Sequence.") + what +
                   ": the tween is already in a sequence, killed, or the sequence itself");
      return false;
    }
    t->nested = true;  // the TweenSystem drops it from its list
    t->playing = true;
    // The sequence's clock starts it afresh (its start values, if read, stay).
    t->position = 0;
    t->completedLoops = 0;
    t->complete = false;
    return true;
  }

  // All starts move by the same amount, so the items stay sorted.
  void Shift(double by) {
    for (auto& it : items) it.start += by;
    length += by;
    duration = static_cast<float>(length);
  }

 protected:
  void Apply(int loop, double fraction, bool fire) override {
    const float k = Shape(loop, fraction);
    // The ends are pinned to exact values, and an ease that leaves [0, 1] cannot push the playhead
    // off the timeline.
    const double pos = k >= 1 ? length : (k <= 0 ? 0 : length * k);
    // User code run below may kill or restart the sequence; a changed epoch then ends this pass
    // before it overwrites the new state.
    const std::uint32_t ep = epoch;
    // Standing still counts as forwards, so a callback at 0 fires on a first step that has not
    // moved.
    if (pos + kSequenceEps >= lastPos_) {
      lastPos_ = pos;
      for (std::size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.start > pos + kSequenceEps) break;
        if (it.tween) {
          // Finished tweens are sent to their end on each pass: start 1 and length 2 give 1.5 at
          // playhead 2.5 and 2 at playhead 4. Of two tweens on one property, the later item writes
          // last.
          it.tween->Goto(std::clamp(pos - it.start, 0.0, it.length), fire);
        } else if (!it.fired) {
          // Set even when `fire` is false, so a callback passed silently does not run on a later
          // step of the same pass.
          it.fired = true;
          if (fire && !Fire(it.callback, ep)) return;
        }
        if (killed || epoch != ep) return;
      }
      return;
    }
    lastPos_ = pos;
    // Backwards, the earliest tween of a property must write last, so that its value stands.
    for (std::size_t i = items.size(); i-- > 0;) {
      Item& it = items[i];
      if (it.start > pos + kSequenceEps) it.fired = false;
      // A tween the playhead never reached has no start value to go back to, so it is left alone.
      if (it.tween && it.tween->started)
        it.tween->Goto(std::clamp(pos - it.start, 0.0, it.length), false);
    }
  }

  void BeginLoop(int loop) override {
    if (loopType == LoopType::Yoyo) {
      // Turning at the end keeps the flags (the way back clears them as it passes); turning
      // at the start arms every callback for the way out.
      const bool back = loop % 2 == 1;
      if (!back)
        for (auto& it : items) it.fired = false;
      // Puts the playhead where this loop begins. With length 2, a way back whose first step lands
      // on 1.9 is then seen as backwards.
      lastPos_ = back ? length : 0;
      return;
    }
    ResetToStart();
  }

  void ResetToStart() override {
    // Children go back last-first, so the first tween of a property leaves its start value.
    for (std::size_t i = items.size(); i-- > 0;) {
      items[i].fired = false;
      if (items[i].tween) items[i].tween->RewindNested();
    }
    lastPos_ = 0;
  }

  // Clearing the callbacks frees what they captured, which may include a handle to this sequence.
  // The items themselves stay, so an Apply still on the stack keeps valid references.
  void Release() override {
    TweenCore::Release();
    for (auto& it : items) {
      if (it.tween) it.tween->KillSilently();
      it.callback = nullptr;
    }
  }

 private:
  double lastPos_ = 0;
};

}  // namespace detail

namespace {
// The cast is unchecked and relies on Create giving each sequence a SequenceCore. A null core
// stays null, and the build methods then do nothing.
detail::SequenceCore* Seq(const std::shared_ptr<detail::TweenCore>& c) {
  return static_cast<detail::SequenceCore*>(c.get());
}
}  // namespace

Sequence Sequence::Create() {
  auto core = std::make_shared<detail::SequenceCore>();
  if (Engine::Exists())
    Engine::Instance().Service<TweenSystem>().Add(core);
  else
    Log::Error("Sequence: made without an engine; it will never run");
  return Sequence(core);
}

Sequence& Sequence::Append(const Tween& tween) {
  auto* s = Seq(core_);
  if (!s || !s->Editable("Append") || !s->Adopt(tween.core(), "Append")) return *this;
  // Taken before Place raises the length: appending 1.5 seconds to a length of 2 gives lastStart 2
  // and length 3.5, and a Join then starts at 2.
  s->lastStart = s->length;
  s->Place({s->length, tween.core()->NestedLength(), tween.core(), nullptr, false});
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  auto* s = Seq(core_);
  if (!s || !s->Editable("Join") || !s->Adopt(tween.core(), "Join")) return *this;
  // lastStart stays as it is, so several Joins in a row share one start.
  s->Place({s->lastStart, tween.core()->NestedLength(), tween.core(), nullptr, false});
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  auto* s = Seq(core_);
  if (!s || !s->Editable("Insert") || !s->Adopt(tween.core(), "Insert")) return *this;
  // Negative times and NaN both become 0.
  const double at = atSeconds > 0 ? atSeconds : 0;
  s->lastStart = at;
  s->Place({at, tween.core()->NestedLength(), tween.core(), nullptr, false});
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  auto* s = Seq(core_);
  if (!s || !s->Editable("Prepend") || !s->Adopt(tween.core(), "Prepend")) return *this;
  const double len = tween.core()->NestedLength();
  // The rest moves first, or the new tween would be shifted too. Prepending 0.5 seconds to a tween
  // at 0 lasting 2 puts that tween at 0.5 and the end at 2.5.
  s->Shift(len);
  s->lastStart = 0;
  s->Place({0, len, tween.core(), nullptr, false});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto* s = Seq(core_);
  if (!s || !s->Editable("AppendInterval")) return *this;
  // A pause is only extra length, with no item behind it; lastStart is untouched, so a Join
  // afterwards still lines up with the last tween.
  s->length += seconds > 0 ? seconds : 0;
  s->duration = static_cast<float>(s->length);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  auto* s = Seq(core_);
  if (!s || !s->Editable("PrependInterval")) return *this;
  s->Shift(seconds > 0 ? seconds : 0);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  auto* s = Seq(core_);
  if (!s || !s->Editable("AppendCallback")) return *this;
  // A tween appended next gets the same start but a later place, so this callback runs before it.
  s->Place({s->length, 0, nullptr, std::move(fn), false});
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  auto* s = Seq(core_);
  if (!s || !s->Editable("InsertCallback")) return *this;
  // A time past the end lengthens the sequence: 5 in a 2-second sequence makes it 5 seconds long.
  s->Place({atSeconds > 0 ? atSeconds : 0, 0, nullptr, std::move(fn), false});
  return *this;
}

// This and the setters below repeat Tween's so that a chain keeps the Sequence type and can go on
// with Append or Join.
Sequence& Sequence::SetTarget(const Object* target) {
  Tween::SetTarget(target);
  return *this;
}
Sequence& Sequence::SetEase(Ease ease, float overshoot) {
  Tween::SetEase(ease, overshoot);
  return *this;
}
Sequence& Sequence::SetDelay(float seconds) {
  Tween::SetDelay(seconds);
  return *this;
}
Sequence& Sequence::SetLoops(int loops, LoopType type) {
  Tween::SetLoops(loops, type);
  return *this;
}
Sequence& Sequence::SetUpdate(bool unscaled) {
  Tween::SetUpdate(unscaled);
  return *this;
}
Sequence& Sequence::OnStart(std::function<void()> fn) {
  Tween::OnStart(std::move(fn));
  return *this;
}
Sequence& Sequence::OnUpdate(std::function<void()> fn) {
  Tween::OnUpdate(std::move(fn));
  return *this;
}
Sequence& Sequence::OnStepComplete(std::function<void()> fn) {
  Tween::OnStepComplete(std::move(fn));
  return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> fn) {
  Tween::OnComplete(std::move(fn));
  return *this;
}
Sequence& Sequence::OnKill(std::function<void()> fn) {
  Tween::OnKill(std::move(fn));
  return *this;
}

}  // namespace engine
