// SPDX-License-Identifier: MIT
#pragma once

#include <random>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

/// A simple particle effect: particles leave the object along its up direction (spread by
/// `spreadAngle`), live `startLifetime` seconds, shrink or grow from `startSize` to `endSize`
/// and fade from `startColor` to `endColor`. Plays when enabled if `playOnAwake`, so showing a
/// hidden effect replays it. Its own random sequence never disturbs the game's.
class ParticleSystem : public Renderer {
 public:
  enum class SimulationSpace { Local = 0, World = 1 };

  void Play();
  /// Stops emitting; particles alive finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  /// Emits `count` particles at once (also while stopped).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Advances the effect by `dt` seconds (the engine does this every frame).
  void Simulate(float dt);

  // Settings (template fields of the same names).
  float duration = 5;  ///< seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1;  ///< seconds
  float startSpeed = 2;     ///< units per second
  float startSize = 0.2f;   ///< units
  float endSize = 0.2f;     ///< units, at the end of a particle's life
  Color startColor = Color::White();
  Color endColor = {1, 1, 1, 0};
  float gravityModifier = 0;  ///< times 9.81 units/s^2 downwards
  float rateOverTime = 10;    ///< particles per second while emitting
  int burstCount = 0;         ///< particles at the start of each cycle
  int maxParticles = 200;
  float spreadAngle = 360;  ///< degrees around the up direction
  float shapeRadius = 0;    ///< units: particles start within this circle
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool useUnscaledTime = false;
  Sprite sprite;  ///< none: a soft round dot

  void OnEnable() override;
  void Update() override;
  void Draw(RenderContext& ctx) override;
  void Fields(FieldVisitor& f) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, life;
  };
  void Spawn();
  float Rand01();

  std::vector<Particle> particles_;
  std::minstd_rand rng_{1};
  bool seeded_ = false;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
};

}  // namespace engine
