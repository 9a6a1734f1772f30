// SPDX-License-Identifier: MIT
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

// Counts list entries per host, so a host is a key exactly while entries of its own are in the
// list. Entries without a host, such as those After() makes, are not counted.
void CountHost(std::unordered_map<const Component*, std::uint32_t>& hosts, const Component* host) {
  if (host) ++hosts[host];
}

// The pointer serves purely as a map key and is never followed, so this works after the host has
// been freed. Dropping the key at zero lets contains() stand for "has at least one entry".
void UncountHost(std::unordered_map<const Component*, std::uint32_t>& hosts,
                 const Component* host) {
  if (!host) return;
  if (auto it = hosts.find(host); it != hosts.end() && --it->second == 0) hosts.erase(it);
}

}  // namespace
namespace {

Engine* g_engine = nullptr;

// A function-local static, so StaticReset objects in other source files can register during static
// initialisation, whatever order those files are initialised in.
std::vector<void (*)()>& ResetHandlers() {
  static std::vector<void (*)()> handlers;
  return handlers;
}

// Slack in seconds for the time comparisons below: rounding in summed frame times would otherwise
// push a due call or fixed step into the next frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// Reset handlers run last, when settings, random numbers and the persistent scene are ready and
// Instance() already answers.
Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  if (g_engine) throw std::logic_error("only one Engine may exist at a time");
  g_engine = this;
  if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
  random_.seed(options_.seeded ? options_.seed : std::random_device{}());
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  Clock::UseReal();
  // The build's own settings first; the install's settings.json overrides them.
  settings_.LoadFile(Resources::AssetRoot() / "settings.json");
  settings_.LoadFile(options_.dataDir / "settings.json");
  for (auto* handler : ResetHandlers()) handler();
}

// Objects go first, while routines, delayed calls and subsystems still exist for their OnDisable
// and OnDestroy hooks to use. g_engine is cleared last, so a subsystem's destructor can still
// reach Instance().
Engine::~Engine() {
  DestroyAllObjects();
  // Routines that were stopped or ran to their end have a null handle by now; destroying such a
  // frame again would be undefined.
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  invokes_.clear();
  routineHosts_.clear();
  invokeHosts_.clear();
  templateCache_.clear();
  // Subsystems go in reverse order of creation.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
    // The map is keyed by type, so the entry is found by its pointer. serviceOrder_ is sorted by
    // Order(), so walking it backwards destroys the highest Order() first and, among equals, the
    // latest added.
    for (auto s = services_.begin(); s != services_.end(); ++s)
      if (s->second.get() == *it) {
        // Erasing invalidates `s`, so the loop has to end here.
        services_.erase(s);
        break;
      }
  }
  services_.clear();
  g_engine = nullptr;
}

Engine& Engine::Instance() {
  if (!g_engine) {
    Log::Error("Engine::Instance() called with no engine");
    std::abort();
  }
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

// Adding the same function twice keeps one entry. A handler added while an engine exists first
// runs when the next engine is constructed.
void Engine::AddResetHandler(void (*handler)()) {
  auto& h = ResetHandlers();
  if (std::find(h.begin(), h.end(), handler) == h.end()) h.push_back(handler);
}

StaticReset::StaticReset(void (*reset)()) { Engine::AddResetHandler(reset); }

// A variable that is set but empty counts as unset, which keeps the result from becoming a path
// relative to nothing.
std::filesystem::path Engine::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "dusktown";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "dusktown";
  return std::filesystem::current_path() / "dusktown-data";
}

void Engine::AddService(std::type_index type, std::unique_ptr<Subsystem> svc) {
  Subsystem* raw = svc.get();
  services_.emplace(type, std::move(svc));
  serviceOrder_.push_back(raw);
  // The sort is stable, so subsystems with equal Order() keep the order they were added in. Each
  // per-frame callback follows this list.
  std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                   [](Subsystem* a, Subsystem* b) { return a->Order() < b->Order(); });
}

// ---------------------------------------------------------------------------------------------
// The frame.

void Engine::Step(double dt) {
  // A negative time becomes 0 and a long stall is cut to kMaxFrame. With dt 0.02 and a time scale
  // of 0.5, dt_ is 0.01 while unscaledDt_ stays 0.02.
  dt = std::clamp(dt, 0.0, static_cast<double>(Time::kMaxFrame));
  unscaledDt_ = static_cast<float>(dt);
  dt_ = static_cast<float>(dt * timeScale_);
  time_ += dt_;
  unscaledTime_ += dt;
  // Raised before any work, so a routine that suspended last frame holds a smaller number and may
  // resume in this one (see WaitOver).
  ++frameCount_;
  Clock::OnFrame(dt);

  // 1. Main-thread queue, input.
  DrainMainThread();
  // Loops over a copy, as do the other subsystem calls: a callback that adds a subsystem grows and
  // re-sorts serviceOrder_, which would break iteration over the original.
  for (auto* s : std::vector<Subsystem*>(serviceOrder_)) s->FrameBegin(unscaledDt_);
  // 2. Fixed steps.
  RunFixedSteps();
  // 3. Start, Update.
  RunStarts();
  // Follows RunStarts because RunUpdates skips components that have not started; in this order a
  // new component gets Start and its first Update in the same frame.
  RunUpdates(kUpdate);
  // 4. Delayed calls, routines, tweens.
  RunInvokes();
  RunRoutines();
  for (auto* s : std::vector<Subsystem*>(serviceOrder_)) s->AfterUpdate(dt_, unscaledDt_);
  // 5. LateUpdate.
  RunUpdates(kLate);
  for (auto* s : std::vector<Subsystem*>(serviceOrder_)) s->AfterLateUpdate();
  // 6. Destroys, then a requested scene load.
  RunDestroys();
  // Comes after the destroys, so objects queued during this frame are gone before the old scene is
  // unloaded.
  FinishSceneLoad();
  // 7. Render.
  if (renderThisFrame)
    for (auto* s : std::vector<Subsystem*>(serviceOrder_)) s->Render();
}

void Engine::RunFixedSteps() {
  fixedAccumulator_ += dt_;
  int steps = 0;
  while (fixedAccumulator_ + kTimeEpsilon >= fixedDt_ && steps < 8) {
    inFixed_ = true;
    RunUpdates(kFixed);
    for (auto* s : std::vector<Subsystem*>(serviceOrder_)) s->FixedStep(fixedDt_);
    inFixed_ = false;
    fixedAccumulator_ -= fixedDt_;
    ++steps;
  }
  // After eight steps the backlog is dropped, so slow steps cannot pile up ever more steps. With
  // 0.25 gathered and steps of 0.02, 0.16 is simulated and 0.09 is lost.
  if (steps == 8) fixedAccumulator_ = 0;
}

void Engine::RegisterStart(Component* c) {
  if (!c->started_) pendingStart_.emplace_back(c);
}

// The list is moved out first, so components registered by a Start() wait for the next frame. One
// that is skipped here, for instance because it was disabled meanwhile, leaves the list and needs
// another RegisterStart.
void Engine::RunStarts() {
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& ref : pending) {
    Component* c = ref.get();
    if (!c || c->started_ || !c->enabledCalled_ || c->destroyQueued_) continue;
    // Set before the call, so a component listed twice still starts once.
    c->started_ = true;
    c->Start();
  }
}

void Engine::RunUpdates(Hook hook) {
  // Both tables are indexed by Hook and must keep its order. Calling through these member pointers
  // is still virtual, so overrides run.
  static constexpr void (Component::*kCalls[3])() = {&Component::FixedUpdate, &Component::Update,
                                                     &Component::LateUpdate};
  static constexpr std::uint8_t kBits[3] = {Component::kFixedHook, Component::kUpdateHook,
                                            Component::kLateHook};
  HookList& list = hooks_[hook];
  // The count is fixed up front and slots are read by index, because a hook may register
  // components and make the vector reallocate. Newcomers wait for the next pass.
  const std::size_t n = list.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (!c || !c->started_ || !c->enabledCalled_) continue;
    (c->*kCalls[hook])();
    // Still registered (the call may have destroyed it) and the base hook ran: drop it.
    if (list.items[i] == c && (c->noHooks_ & kBits[hook])) {
      // The slot is emptied rather than erased, which keeps the other components' hookIndex_
      // right. An override that calls the base hook sets the bit too and is dropped just the same,
      // so overrides must not call it.
      list.items[i] = nullptr;
      --list.live;
    }
  }
}

// Each component enters all three lists; RunUpdates then drops it from those whose hook it does
// not override.
void Engine::RegisterComponent(Component* c) {
  for (std::size_t h = 0; h < hooks_.size(); ++h) {
    c->hookIndex_[h] = hooks_[h].items.size();
    hooks_[h].items.push_back(c);
    ++hooks_[h].live;
  }
}

void Engine::UnregisterComponent(Component* c) {
  for (std::size_t h = 0; h < hooks_.size(); ++h) {
    HookList& list = hooks_[h];
    std::size_t i = c->hookIndex_[h];
    // The slot must still hold this component. It may have been emptied by RunUpdates, and after
    // RunDestroys has compacted the list the old index can belong to another component.
    if (i < list.items.size() && list.items[i] == c) {
      list.items[i] = nullptr;
      --list.live;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Delayed calls.

void Engine::AddInvoke(Component* host, const std::string& name, float delay, float repeat,
                       std::function<void()> fn) {
  // The token is kept beside the raw pointer so that RunInvokes can tell a destroyed host without
  // touching it. Negative delays count as 0, and a repeat of 0 or less means the call runs once.
  InvokeEntry e{host,   host ? host->AliveToken() : std::weak_ptr<void>{},
                name,   time_ + std::max(0.f, delay),
                repeat, std::move(fn)};
  CountHost(invokeHosts_, host);
  invokes_.push_back(std::move(e));
}

// With no host and no name, CancelInvokes cannot reach this call. The due time is taken from the
// clock that RunInvokes will later compare it with.
void Engine::After(float delay, std::function<void()> fn, bool unscaled) {
  InvokeEntry e{nullptr,      {}, "", (unscaled ? unscaledTime_ : time_) + std::max(0.f, delay), -1,
                std::move(fn)};
  e.unscaled = unscaled;
  invokes_.push_back(std::move(e));
}

// A null name cancels all the host's calls. Entries are just marked here, since this may run from
// inside a delayed call while RunInvokes walks the vector; RunInvokes erases them at its end.
void Engine::CancelInvokes(const Component* host, const std::string* name) {
  if (!host || !invokeHosts_.contains(host)) return;
  for (auto& e : invokes_)
    if (e.host == host && host && (!name || e.name == *name)) e.dead = true;
}

// A one-shot call is marked dead before it runs, so this is already false for it inside its own
// callback. A null host is never counted and gives false.
bool Engine::IsInvoking(const Component* host, const std::string& name) const {
  if (!invokeHosts_.contains(host)) return false;
  for (auto& e : invokes_)
    if (!e.dead && e.host == host && e.name == name && !e.hostAlive.expired()) return true;
  return false;
}

void Engine::RunInvokes() {
  // Calls added during the loop lie beyond `n`, so even a zero delay waits for the next frame.
  const std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (invokes_[i].dead) continue;
    // A call without a host has an empty token, which also reads as expired, so the host pointer
    // is tested first.
    if (invokes_[i].host && invokes_[i].hostAlive.expired()) {
      invokes_[i].dead = true;
      continue;
    }
    double now = invokes_[i].unscaled ? unscaledTime_ : time_;
    if (now + kTimeEpsilon < invokes_[i].due) continue;
    auto fn = invokes_[i].fn;  // the call may add invokes and move the vector
    // The entry is updated before the call, so a callback that cancels itself is not overruled.
    // The next time counts from the due time, not from now: due at 1.0 with repeat 0.5 and run at
    // 1.2, it is next due at 1.5. It runs at most once per pass.
    if (invokes_[i].repeat > 0)
      invokes_[i].due += invokes_[i].repeat;
    else
      invokes_[i].dead = true;
    fn();
  }
  std::erase_if(invokes_, [this](const InvokeEntry& e) {
    if (!e.dead) return false;
    UncountHost(invokeHosts_, e.host);
    return true;
  });
}

// ---------------------------------------------------------------------------------------------
// Routines.

RoutineHandle Engine::StartRoutine(Component* host, Routine routine) {
  // Ownership of the coroutine frame passes to this function, so every path from here must destroy
  // it or store it in an entry.
  auto handle = routine.Release();
  if (!handle) return {};
  if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy() ||
      host->destroyQueued_) {
    Log::Warning("a routine cannot start on an inactive or destroyed object");
    handle.destroy();
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->handle = handle;
  entry->host = host;
  entry->hostAlive = host->AliveToken();
  // Set before the first Resume, because a routine that awaits a child starts that child on this
  // host.
  handle.promise().host = host;
  RoutineEntry* raw = entry.get();
  CountHost(routineHosts_, host);
  routines_.push_back(std::move(entry));
  // The routine runs at once up to its first suspension. It may start others and grow routines_,
  // but `raw` stays valid because each entry is allocated separately.
  Resume(*raw);
  return RoutineHandle(raw->id);
}

void Engine::Resume(RoutineEntry& e) {
  // While this is set, Kill leaves the frame alone, since destroying a coroutine that is executing
  // is undefined.
  e.running = true;
  // Clears the previous wait; the routine's next co_await fills in the new one through
  // await_transform.
  e.handle.promise().wait = {};
  e.handle.resume();
  e.running = false;
  if (e.handle.done())
    e.dead = true;
  else
    e.handle.promise().wait.frame = frameCount_;
  // Covers both a routine that reached its end and one that stopped itself while running. The
  // handle is cleared so that the sweep in RunRoutines does not destroy the frame twice.
  if (e.dead) {
    e.handle.destroy();
    e.handle = {};
  }
}

// The frame test comes first, so an Until condition is not evaluated in the frame it was awaited;
// an empty condition counts as met.
bool Engine::WaitOver(const RoutineEntry& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  if (frameCount_ <= w.frame) return false;  // never resume in the frame that suspended
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame:
      return true;
    case RoutineWait::Kind::Scaled:
      return time_ + kTimeEpsilon >= w.until;
    case RoutineWait::Kind::Realtime:
      return unscaledTime_ + kTimeEpsilon >= w.until;
    case RoutineWait::Kind::Until:
      return !w.condition || w.condition();
    case RoutineWait::Kind::Child:
      // An id that is no longer listed counts as finished. A parent stands before its child in
      // routines_, so when the child ends during RunRoutines the parent resumes in the next frame.
      return !RoutineRunning(w.child);
  }
  return true;
}

void Engine::RunRoutines() {
  // Routines started during the loop have already run their first part in StartRoutine, so they
  // are left for the next frame.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.dead || e.running) continue;
    // The host is gone, so the routine must not run again; the sweep below destroys its frame.
    if (e.hostAlive.expired()) {
      e.dead = true;
      continue;
    }
    if (WaitOver(e)) Resume(e);
  }
  std::erase_if(routines_, [this](const std::unique_ptr<RoutineEntry>& e) {
    if (!e->dead || e->running) return false;
    if (e->handle) e->handle.destroy();
    UncountHost(routineHosts_, e->host);
    return true;
  });
}

namespace {

// A running routine (one that stopped itself) is destroyed once it suspends.
template <class Entry>
void Kill(Entry& e) {
  // The entry stays listed with a null handle until RunRoutines sweeps it, so stopping a routine
  // from within any loop over routines_ does not shift the others.
  e.dead = true;
  if (!e.running && e.handle) {
    e.handle.destroy();
    e.handle = {};
  }
}

}  // namespace

// A child the routine was awaiting is an entry of its own and keeps running. An unknown id does
// nothing.
void Engine::StopRoutine(int id) {
  for (auto& e : routines_)
    if (e->id == id && !e->dead) Kill(*e);
}

void Engine::StopRoutinesOf(const Component* host) {
  if (!routineHosts_.contains(host)) return;
  for (auto& e : routines_)
    if (e->host == host && !e->dead) Kill(*e);
}

bool Engine::RoutineRunning(int id) const {
  for (auto& e : routines_)
    if (e->id == id) return !e->dead;
  return false;
}

namespace {

bool HostedInPersistentScene(const Component* host, const std::weak_ptr<void>& alive,
                             const Scene* persistent) {
  // The token is checked before the host is followed, as the pointer may outlive the component.
  return host && !alive.expired() && host->gameObject() &&
         host->gameObject()->scene() == persistent;
}

}  // namespace

// Timed routines come first, then delayed calls, each in list order. Values are absolute times on
// whichever clock the entry uses. SetPersistentDeadlines must walk with the same filters, because
// position alone ties a value to its entry.
std::vector<double> Engine::PersistentDeadlines() const {
  std::vector<double> out;
  for (const auto& r : routines_) {
    if (r->dead || !r->handle || !HostedInPersistentScene(r->host, r->hostAlive, persistent_.get()))
      continue;
    const RoutineWait& w = r->handle.promise().wait;
    if (w.kind == RoutineWait::Kind::Scaled || w.kind == RoutineWait::Kind::Realtime)
      out.push_back(w.until);
  }
  for (const auto& e : invokes_)
    if (!e.dead && HostedInPersistentScene(e.host, e.hostAlive, persistent_.get()))
      out.push_back(e.due);
  return out;
}

bool Engine::SetPersistentDeadlines(const std::vector<double>& deadlines) {
  // On a different count nothing is changed. Equal counts also keep `i` in range: two timed
  // routines and one delayed call take values 0, 1 and 2.
  if (deadlines.size() != PersistentDeadlines().size()) return false;
  std::size_t i = 0;
  for (auto& r : routines_) {
    if (r->dead || !r->handle || !HostedInPersistentScene(r->host, r->hostAlive, persistent_.get()))
      continue;
    RoutineWait& w = r->handle.promise().wait;
    if (w.kind == RoutineWait::Kind::Scaled || w.kind == RoutineWait::Kind::Realtime)
      w.until = deadlines[i++];
  }
  for (auto& e : invokes_)
    if (!e.dead && HostedInPersistentScene(e.host, e.hostAlive, persistent_.get()))
      e.due = deadlines[i++];
  return true;
}

// ---------------------------------------------------------------------------------------------
// Main-thread queue.

void Engine::Post(std::function<void()> fn) {
  std::lock_guard lock(queueMutex_);
  mainQueue_.push_back(std::move(fn));
}

void Engine::DrainMainThread() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(queueMutex_);
    // The queue is swapped out under the lock and run without it, so other threads are not held up
    // and a function may itself Post; that new work runs in the next drain.
    work.swap(mainQueue_);
  }
  for (auto& fn : work) fn();
}

// ---------------------------------------------------------------------------------------------
// Destruction.

void Engine::QueueDestroy(GameObject* go) {
  if (!go || go->destroyQueued_) return;
  go->destroyQueued_ = true;
  destroyQueue_.push_back(go);
}

void Engine::QueueDestroy(Component* c) {
  if (!c || c->destroyQueued_) return;
  c->destroyQueued_ = true;
  componentDestroyQueue_.push_back(c);
}

void Engine::QueueDestroyAfter(GameObject* go, float delay) {
  // The Ref reads as null if the object dies before the delay is over, so the call then does
  // nothing.
  Ref<GameObject> ref(go);
  After(delay, [this, ref] {
    if (ref) QueueDestroy(ref.get());
  });
}

void Engine::RunDestroys() {
  // Hooks may queue more destroys, so this repeats until both queues are empty. The limit of 64
  // rounds stops objects that keep queuing others from hanging the frame; what is left waits for
  // the next call.
  for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty());
       ++guard) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : comps)
      if (Component* c = ref.get()) DestroyComponentNow(c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (GameObject* go = ref.get()) DestroyNow(go);
  }
  for (std::size_t h = 0; h < hooks_.size(); ++h) {
    HookList& list = hooks_[h];
    // Compacts a list once fewer than half its slots are live: 4 of 10 is compacted, 5 of 10 is
    // not.
    if (list.live * 2 >= list.items.size()) continue;
    std::erase(list.items, nullptr);
    // UnregisterComponent relies on these indices, so they are rewritten for the slots that moved.
    for (std::size_t i = 0; i < list.items.size(); ++i) list.items[i]->hookIndex_[h] = i;
  }
}

// Routines and delayed calls of all the object's components stop before the first OnDestroy runs.
// Parents are handled before children, and an object is marked dead after its whole subtree. The
// lists are copied because hooks may change them.
void Engine::CallOnDestroy(GameObject* go) {
  for (auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    StopRoutinesOf(c.get());
    CancelInvokes(c.get(), nullptr);
  }
  std::vector<Component*> comps;
  for (auto& c : go->components()) comps.push_back(c.get());
  for (Component* c : comps) c->OnDestroyFromEngine();
  std::vector<GameObject*> kids;
  for (auto& ch : go->children()) kids.push_back(ch.get());
  for (GameObject* ch : kids) CallOnDestroy(ch);
  go->MarkDead();
}

void Engine::DestroyNow(GameObject* go) {
  if (!go->IsAlive()) return;
  Ref<GameObject> ref(go);
  if (go->activeInHierarchy()) go->PropagateActivation(false);
  // Deactivation can run hooks that destroy this very object; `go` must not be used after that.
  if (!ref) return;
  CallOnDestroy(go);
  // Drop it from its owner; the unique_ptr takes the whole subtree with it.
  if (go->parent()) go->parent()->MarkHierarchyChanged();
  auto& sib = go->Siblings();
  auto it = std::find_if(sib.begin(), sib.end(), [go](auto& p) { return p.get() == go; });
  if (it == sib.end()) return;
  // Ownership is taken out before the slot is erased, so the list is already consistent when the
  // destructors run.
  std::unique_ptr<GameObject> owned = std::move(*it);
  sib.erase(it);
  owned.reset();
}

void Engine::DestroyComponentNow(Component* c) {
  Ref<Component> ref(c);
  if (c->enabledCalled_) {
    // Cleared before the call, so OnDisable is not delivered a second time if the hook leads back
    // here.
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  if (!ref) return;
  StopRoutinesOf(c);
  CancelInvokes(c, nullptr);
  c->OnDestroyFromEngine();
  GameObject* go = c->owner_;
  go->MarkHierarchyChanged();
  auto& comps = go->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  // Frees the component; `c` is dangling from here on.
  if (it != comps.end()) comps.erase(it);
}

void Engine::DestroyAllObjects() {
  if (active_) {
    // Subsystems are told while the scene's objects still exist.
    for (auto* s : std::vector<Subsystem*>(serviceOrder_)) s->SceneUnloading();
    for (auto* root : active_->GetRootGameObjects()) DestroyNow(root);
    active_.reset();
  }
  if (persistent_)
    for (auto* root : persistent_->GetRootGameObjects()) DestroyNow(root);
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
}

// ---------------------------------------------------------------------------------------------
// Scenes.

const std::string& Engine::activeSceneName() const {
  // The function returns a reference, so the empty name needs storage that outlives the call.
  static const std::string none;
  return active_ ? active_->name() : none;
}

std::vector<Scene*> Engine::loadedScenes() {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_.get());
  out.push_back(persistent_.get());
  return out;
}

// Moves ownership only, so the object keeps its address and pointers to it stay valid. An object
// that is not a root of `from` is left alone.
void Engine::MoveRootToScene(GameObject* root, Scene* from, Scene* to) {
  auto& src = from->roots_;
  auto it = std::find_if(src.begin(), src.end(), [root](auto& p) { return p.get() == root; });
  if (it == src.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  src.erase(it);
  root->scene_ = to;
  to->roots_.push_back(std::move(owned));
}

// Merely records the request, which Step carries out at the end of the frame. A later request made
// before then replaces it.
void Engine::LoadScene(const std::string& name) {
  pendingScene_ = name;
  pendingAsync_.reset();
  asyncFramesLeft_ = 0;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  // A missing scene is reported straight away through an operation that is already done and
  // failed, leaving any pending request as it was.
  if (!Resources::Resolve(name, {".json"}, "scenes")) {
    Log::Error("scene '" + name + "' not found under assets/scenes");
    op->failed = true;
    op->isDone = true;
    return op;
  }
  pendingScene_ = name;
  pendingAsync_ = op;
  asyncFramesLeft_ = 2;  // done two frames from now, like a small load
  return op;
}

bool Engine::LoadSceneNow(const std::string& name) {
  pendingScene_ = name;
  pendingAsync_.reset();
  asyncFramesLeft_ = 0;
  FinishSceneLoad();
  // FinishSceneLoad keeps the old scene when the build fails, so the result is read from the
  // active scene's name.
  return active_ && active_->name() == name;
}

void Engine::FinishSceneLoad() {
  if (pendingScene_.empty()) return;
  if (pendingAsync_) {
    // From a count of 2, progress reads 0, then 0.45, then 0.9 over three calls; the third falls
    // through and loads.
    pendingAsync_->progress = 0.9f * (1.f - asyncFramesLeft_ / 2.f);
    if (asyncFramesLeft_-- > 0) return;
  }
  // The request is cleared before any hook runs, so a scene requested while this one starts is
  // kept for the next call.
  std::string name = std::exchange(pendingScene_, {});
  auto op = std::exchange(pendingAsync_, nullptr);
  // The new scene is built before the old one is unloaded, so a bad file leaves the current scene
  // running.
  auto scene = BuildScene(name);
  if (!scene) {
    if (op) {
      op->failed = true;
      op->isDone = true;
    }
    return;
  }
  if (active_) {
    for (auto* s : std::vector<Subsystem*>(serviceOrder_)) s->SceneUnloading();
    for (auto* root : active_->GetRootGameObjects()) DestroyNow(root);
    active_.reset();
  }
  active_ = std::move(scene);
  // The scene is already active at this point, but its objects wake only after the subsystems and
  // sceneStarting listeners have run.
  for (auto* s : std::vector<Subsystem*>(serviceOrder_)) s->SceneStarting();
  sceneStarting.Invoke(name);
  for (auto* root : active_->GetRootGameObjects()) ActivateBuiltTree(root);
  // Clears objects that were queued for destruction during activation, before the load is reported
  // as done.
  RunDestroys();
  if (op) {
    op->progress = 1;
    op->isDone = true;
  }
  Log::Info("scene loaded: " + name);
}

std::unique_ptr<Scene> Engine::BuildScene(const std::string& name) {
  auto file = Resources::Resolve(name, {".json"}, "scenes");
  auto text = file ? Resources::ReadFile(*file) : std::nullopt;
  if (!text) {
    Log::Error("scene '" + name + "' not found under assets/scenes");
    return nullptr;
  }
  // With exceptions switched off, a syntax error yields a discarded value, which the next test
  // catches.
  Json doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects") ||
      !doc["objects"].is_array()) {
    Log::Error("scene '" + name + "': not a scene file (want {\"version\":1,\"objects\":[...]})");
    return nullptr;
  }
  if (doc.value("version", 1) > Template::kVersion) {
    Log::Error("scene '" + name + "': version " + std::to_string(doc.value("version", 1)) +
               " is newer than this game reads");
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(name);
  FieldContext ctx;
  ctx.where = "scenes/" + name;
  BeginBuild();
  for (const auto& node : doc["objects"]) BuildNode(node, nullptr, scene.get(), ctx);
  EndBuild();
  Scene* raw = scene.get();
  Scene* keep = persistent_.get();
  // References are resolved once every node exists, because an object may refer to one that comes
  // later in the file.
  ctx.ResolveAll([raw, keep](std::string_view path) -> GameObject* {
    // "A/B/C" splits into "A" and "B/C"; a path without a slash is all `first` and leaves `rest`
    // empty. The new scene is searched before the persistent one, and the first root with that
    // name decides the result.
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : "";
    for (Scene* s : {raw, keep})
      for (auto& root : s->roots())
        if (root->name() == first) return rest.empty() ? root.get() : root->FindPath(rest);
    return nullptr;
  });
  // Field errors are logged but do not fail the load; the scene is returned with what could be
  // read.
  for (const auto& err : ctx.errors) Log::Error(err);
  return scene;
}

// ---------------------------------------------------------------------------------------------
// Statics that read the engine.

float Time::deltaTime() { return Engine::Instance().deltaTime(); }
// Like the other forwarders here, this needs a live engine: Instance() aborts without one.
float Time::unscaledDeltaTime() { return Engine::Instance().unscaledDeltaTime(); }
float Time::timeScale() { return Engine::Instance().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Instance().SetTimeScale(scale); }
double Time::time() { return Engine::Instance().time(); }
double Time::unscaledTime() { return Engine::Instance().unscaledTime(); }
long Time::frameCount() { return Engine::Instance().frameCount(); }

void MainThread::Post(std::function<void()> fn) {
  // Checked because Instance() would abort, and work may be posted when no engine is left.
  if (!Engine::Exists()) {
    Log::Warning("MainThread::Post with no engine: dropped");
    return;
  }
  Engine::Instance().Post(std::move(fn));
}

void Application::Quit() { Engine::Instance().Quit(); }
bool Application::quitRequested() { return Engine::Instance().quitRequested(); }
void Application::SetKeepScreenAwake(bool awake) { Engine::Instance().keepScreenAwake = awake; }
bool Application::keepScreenAwake() { return Engine::Instance().keepScreenAwake; }
bool Application::isFocused() { return Engine::Instance().focused; }

bool RoutineHandle::running() const {
  // Both guards come before Instance(), so a default handle, or one that outlives the engine,
  // simply reads as not running.
  return id_ != 0 && Engine::Exists() && Engine::Instance().RoutineRunning(id_);
}

// Returning normally sends the coroutine to its final suspension, where Resume finds it done and
// destroys it. The exception goes no further, so other routines carry on.
void Routine::promise_type::unhandled_exception() { Log::Error("a routine threw; it is stopped"); }

// The deadline is absolute on the scaled clock: awaiting 0.5 at time 10 gives 10.5. It does not
// arrive while the time scale is 0.
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait.kind = RoutineWait::Kind::Scaled;
  wait.until = Engine::Instance().time() + w.seconds;
  return {};
}

// Measured on the unscaled clock, so this wait also ends while the time scale is 0.
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait.kind = RoutineWait::Kind::Realtime;
  wait.until = Engine::Instance().unscaledTime() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait.kind = RoutineWait::Kind::Frame;
  return {};
}

// The condition is tested once in each RunRoutines pass, starting with the next frame.
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait.kind = RoutineWait::Kind::Until;
  wait.condition = std::move(w.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
  RoutineWait saved;
  saved.kind = RoutineWait::Kind::Child;
  // The child starts on the same host and runs to its first suspension before the parent suspends.
  // Even if it finishes at once, the parent resumes in the next frame at the earliest.
  saved.child = Engine::Instance().StartRoutine(host, std::move(child)).id();
  wait = saved;
  return {};
}

}  // namespace engine
