// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/core/Subsystem.h"

namespace engine {

class GameObject;
class Component;
class Template;

struct EngineOptions {
  /// Where saves, the log and settings.json live. Empty: $XDG_DATA_HOME/dusktown.
  std::filesystem::path dataDir;
  /// No window; rendering runs only for screenshots.
  bool headless = true;
  std::uint32_t seed = 0;
  bool seeded = false;
};

/// Declared beside a static (at namespace scope in its source file) to reset it whenever a new
/// Engine is made: `static engine::StaticReset resetX{[] { X = nullptr; }};`. Define the static
/// in that same source file, not `inline` in a header: whatever uses the static then links the
/// object file that holds its reset (an archive member nobody refers to is never linked).
struct StaticReset {
  explicit StaticReset(void (*reset)());
};

/// The one engine: scenes and their objects, the frame loop, time, routines, delayed calls, the
/// main-thread queue, settings and the subsystems. Creating an Engine resets every static of the
/// engine and of the game (through the reset handlers), so each test starts clean. Only one
/// Engine exists at a time.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Instance();
  static bool Exists();
  /// Functions run whenever a new Engine is made, to reset the statics of a module.
  static void AddResetHandler(void (*handler)());

  /// One frame (see docs/architecture.md for the order). `dt` is capped at Time::kMaxFrame.
  void Step(double dt);

  const EngineOptions& options() const { return options_; }
  const std::filesystem::path& DataDir() const { return options_.dataDir; }
  static std::filesystem::path DefaultDataDir();
  Settings& settings() { return settings_; }
  ComponentRegistry& registry() { return registry_; }

  /// A subsystem, created on first use as T(Engine&) and owned by the engine.
  template <class T>
  T& Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto svc = std::make_unique<T>(*this);
    T& ref = *svc;
    AddService(std::type_index(typeid(T)), std::move(svc));
    return ref;
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Scenes.
  /// Loads a scene at the end of this frame; objects of other scenes go except persistent ones.
  void LoadScene(const std::string& name);
  /// Loads a scene over the coming frames; the operation reports when it is done.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  /// Loads a scene at once (tests and start-up). False when the scene file is missing or bad.
  bool LoadSceneNow(const std::string& name);
  Scene* activeScene() { return active_.get(); }
  const std::string& activeSceneName() const;
  Scene& persistentScene() { return *persistent_; }
  /// The active scene first, then the persistent one.
  std::vector<Scene*> loadedScenes();
  /// Raised with a scene's name as it is about to wake: the old scene's objects are gone, the
  /// new one's are built and not yet awake (after the subsystems' SceneStarting).
  Event<const std::string&> sceneStarting;

  // Time.
  float deltaTime() const { return inFixed_ ? fixedDt_ : dt_; }
  float unscaledDeltaTime() const { return unscaledDt_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  long frameCount() const { return frameCount_; }
  /// Scaled time not yet run as fixed steps, seconds.
  double fixedAccumulator() const { return fixedAccumulator_; }
  /// Sets the clocks as another run had them at the same moment (a replay's start), so that
  /// every sum of frame times rounds as it did there.
  void RestoreTime(double time, double unscaledTime, double fixedAccumulator, float dt,
                   float unscaledDt) {
    time_ = time;
    unscaledTime_ = unscaledTime;
    fixedAccumulator_ = fixedAccumulator;
    dt_ = dt;
    unscaledDt_ = unscaledDt;
  }

  // Routines and delayed calls (the component API forwards here).
  RoutineHandle StartRoutine(Component* host, Routine routine);
  void StopRoutine(int id);
  void StopRoutinesOf(const Component* host);
  bool RoutineRunning(int id) const;
  void AddInvoke(Component* host, const std::string& name, float delay, float repeat,
                 std::function<void()> fn);
  void CancelInvokes(const Component* host, const std::string* name);
  bool IsInvoking(const Component* host, const std::string& name) const;
  /// A call after `delay` seconds of scaled (or unscaled) time not tied to any component.
  void After(float delay, std::function<void()> fn, bool unscaled = false);

  /// When the waiting routines and delayed calls hosted by objects of the persistent scene are
  /// due (scaled or unscaled time, as each counts), in order: what a scene load carries over.
  std::vector<double> PersistentDeadlines() const;
  /// Sets them as another run had them; false (nothing changed) when their number differs.
  bool SetPersistentDeadlines(const std::vector<double>& deadlines);

  // Main-thread queue.
  void Post(std::function<void()> fn);

  // Application.
  void Quit() { quit_ = true; }
  /// Stops with an exit code for the process (start-up failures).
  void Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
  }
  bool quitRequested() const { return quit_; }
  int exitCode() const { return exitCode_; }
  bool keepScreenAwake = false;
  bool focused = true;
  /// Whether Render() runs this frame (the window backend sets it; headless: for screenshots).
  bool renderThisFrame = false;

  // Object bookkeeping (used by GameObject and Component).
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void QueueDestroy(GameObject* go);
  void QueueDestroy(Component* c);
  void QueueDestroyAfter(GameObject* go, float delay);
  void RegisterStart(Component* c);
  void MoveRootToScene(GameObject* root, Scene* from, Scene* to);
  /// While > 0 a template or scene is being built: attaching components runs no callbacks.
  int building() const { return building_; }
  void BeginBuild() { ++building_; }
  void EndBuild() { --building_; }
  /// What GetComponent knows of the component types (see ComponentCast).
  detail::ComponentCastCache& componentCasts() { return componentCasts_; }
  /// Cached templates by resource name.
  std::map<std::string, std::shared_ptr<const Template>, std::less<>>& templateCache() {
    return templateCache_;
  }

  /// Destroys every object now (OnDisable and OnDestroy run), e.g. before shutdown.
  void DestroyAllObjects();

 private:
  struct RoutineEntry {
    int id;
    Routine::Handle handle;
    Component* host;
    std::weak_ptr<void> hostAlive;
    int waitingFor = 0;  // parent routine id that awaits this one (0: none)
    bool running = false;
    bool dead = false;
  };
  struct InvokeEntry {
    Component* host;
    std::weak_ptr<void> hostAlive;
    std::string name;
    double due;
    float repeat;
    std::function<void()> fn;
    bool unscaled = false;
    bool dead = false;
  };

  void AddService(std::type_index type, std::unique_ptr<Subsystem> svc);
  void RunFixedSteps();
  void RunStarts();
  enum Hook { kFixed, kUpdate, kLate };
  void RunUpdates(Hook hook);
  void RunInvokes();
  void RunRoutines();
  void Resume(RoutineEntry& e);
  bool WaitOver(const RoutineEntry& e) const;
  void DrainMainThread();
  void RunDestroys();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void CallOnDestroy(GameObject* go);
  void FinishSceneLoad();
  std::unique_ptr<Scene> BuildScene(const std::string& name);

  EngineOptions options_;
  Settings settings_;
  ComponentRegistry registry_;
  std::map<std::type_index, std::unique_ptr<Subsystem>> services_;
  std::vector<Subsystem*> serviceOrder_;

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingScene_;
  std::shared_ptr<AsyncOperation> pendingAsync_;
  int asyncFramesLeft_ = 0;

  // Per frame hook, the components that may override it, in creation order; null slots (gone,
  // or found not to override it) are compacted each frame.
  struct HookList {
    std::vector<Component*> items;
    std::size_t live = 0;
  };
  std::array<HookList, 3> hooks_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  int nextRoutineId_ = 1;
  std::vector<InvokeEntry> invokes_;
  // How many entries of routines_ and invokes_ each host has: stopping or cancelling those of a
  // host that has none (most of the objects that go) looks at neither list.
  std::unordered_map<const Component*, std::uint32_t> routineHosts_, invokeHosts_;

  std::mutex queueMutex_;
  std::vector<std::function<void()>> mainQueue_;

  float dt_ = 0, unscaledDt_ = 0, timeScale_ = 1, fixedDt_ = 0.02f;
  double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
  long frameCount_ = 0;
  bool inFixed_ = false;
  bool quit_ = false;
  int exitCode_ = 0;
  int building_ = 0;
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> templateCache_;
  detail::ComponentCastCache componentCasts_;
  CountedGenerator random_;
  friend class Random;
};

}  // namespace engine
