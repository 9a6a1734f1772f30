// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

/// An engine module that takes part in the frame (physics, tweens, input, rendering...).
/// Created on first use by Engine::Service<T>() and owned by the engine; destroyed after every
/// object is gone, in reverse order of creation.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// Frame step 1, after the main-thread queue: deliver input and pointer events.
  virtual void FrameBegin(float /*unscaledDt*/) {}
  /// Frame step 2, once per fixed step, after the behaviours' FixedUpdate.
  virtual void FixedStep(float /*fixedDt*/) {}
  /// Frame step 4, after delayed calls and routines: tweens and the like.
  virtual void AfterUpdate(float /*dt*/, float /*unscaledDt*/) {}
  /// Frame step 5, after LateUpdate.
  virtual void AfterLateUpdate() {}
  /// Frame step 7.
  virtual void Render() {}
  /// Before the objects of an unloaded scene go.
  virtual void SceneUnloading() {}
  /// A scene is about to wake: the old one's objects are gone, the new one's built but not yet
  /// awake.
  virtual void SceneStarting() {}
  /// Lower runs first within a step.
  virtual int Order() const { return 0; }
};

}  // namespace engine
