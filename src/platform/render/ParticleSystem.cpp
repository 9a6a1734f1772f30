// SPDX-License-Identifier: MIT
#include "platform/render/ParticleSystem.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderContext.h"

namespace engine {
namespace {

// Emits, ages and draws short-lived particles as one batch of textured quads. Each frame Update
// calls Simulate, which moves the living, drops the dead and then, while playing, spawns new ones
// from the rate and the cycle's burst. Draw only reads the list. The simulation space decides
// where the object's transform comes in: at birth for World, at drawing for Local.
constexpr float kGravity = 9.81f;

// A small soft dot, made once per process and shared.
std::shared_ptr<Pixels> DotPixels() {
  static std::shared_ptr<Pixels> dot = [] {
    constexpr int n = 16;
    auto p = Pixels::Blank(n, n);
    if (!p) return p;
    SDL_Surface* s = p->surface();
    SDL_LockSurface(s);
    for (int y = 0; y < n; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < n; ++x) {
        // Pixel centres are mapped to -1..1, so column 0 is at 0.5 / 16 * 2 - 1 = -0.9375 and the
        // dot's rim lies at distance 1.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float a = Clamp01(1.f - std::sqrt(dx * dx + dy * dy));
        // The square root fattens the dot: halfway out, alpha is sqrt(0.5) * 255, about 180
        // instead of 128.
        Uint32 alpha = static_cast<Uint32>(std::lround(std::sqrt(a) * 255));
        row[x] = (alpha << 24) | 0x00ffffffu;
      }
    }
    SDL_UnlockSurface(s);
    return p;
  }();
  return dot;
}

}  // namespace

float ParticleSystem::Rand01() {
  if (!seeded_) {
    // Seeded at the first draw of a number, from this object's serial, so objects with different
    // serials get different sequences.
    rng_.seed(static_cast<std::uint32_t>(serial() * 2654435761u + 1));
    seeded_ = true;
  }
  return static_cast<float>(rng_() - rng_.min()) / static_cast<float>(rng_.max() - rng_.min());
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) {
    Clear();
    Play();
  }
}

void ParticleSystem::Play() {
  // A call while already playing changes nothing: the clock is not reset and no second burst is
  // emitted.
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the cap new particles are dropped, not queued.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  // The spread is the full width of the fan: 90 gives up to 45 degrees either side of up.
  float half = spreadAngle * 0.5f * kDeg2Rad;
  float angle = (Rand01() * 2 - 1) * half;
  Vec2 dir{-std::sin(angle), std::cos(angle)};  // around local up
  // The square root spreads starts evenly over the circle's area; without it they would crowd the
  // centre. A random 0.25 gives half the radius, which encloses a quarter of the area.
  float r = shapeRadius * std::sqrt(Rand01());
  float ra = Rand01() * 2 * kPi;
  Vec2 pos{r * std::cos(ra), r * std::sin(ra)};
  Vec2 vel = dir * startSpeed;
  // World particles are placed once here and no longer follow the object afterwards.
  if (simulationSpace == SimulationSpace::World) {
    Affine2 m = transform().LocalToWorld();
    pos = m.Apply(pos);
    vel = m.ApplyVector(vel);
  }
  // Life must stay above zero because Draw divides age by it.
  particles_.push_back({pos, vel, 0, startLifetime > 0 ? startLifetime : 0.001f});
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravityModifier * kGravity * dt;
    p.position += p.velocity * dt;
  }
  // The dead go before anything spawns, which frees places under maxParticles, and before the
  // playing check, so a stopped effect still runs out.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;
  time_ += dt;
  // Fractions of a particle carry over between frames: a rate of 10 at dt 0.016 adds 0.16, so the
  // first one appears on the seventh frame.
  emitDebt_ += rateOverTime * dt;
  while (emitDebt_ >= 1) {
    Spawn();
    emitDebt_ -= 1;
  }
  if (time_ >= duration) {
    if (looping) {
      // The overshoot is kept, so cycles do not drift: 5.01 seconds of 5 leaves 0.01.
      time_ -= duration;
      Emit(burstCount);
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Draw(RenderContext& ctx) {
  if (particles_.empty()) return;
  std::shared_ptr<Pixels> dot;
  const Pixels* tex = sprite.pixels();
  if (!tex) {
    dot = DotPixels();
    tex = dot.get();
  }
  // World particles already hold world positions, so they get the identity.
  Affine2 m = simulationSpace == SimulationSpace::Local ? transform().LocalToWorld() : Affine2{};
  std::vector<Vertex> verts;
  std::vector<int> idx;
  verts.reserve(particles_.size() * 4);
  idx.reserve(particles_.size() * 6);
  for (const auto& p : particles_) {
    float t = Clamp01(p.age / p.life);
    float s = Lerp(startSize, endSize, t) * 0.5f;
    Color c = Color::Lerp(startColor, endColor, t);
    int base = static_cast<int>(verts.size());
    Vec2 corners[4] = {{-s, s}, {s, s}, {s, -s}, {-s, -s}};
    // Texture v runs downwards, so 0 belongs to the top corners.
    Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      Vec2 local = p.position + corners[k];
      verts.push_back({m.Apply(local), c, uvs[k]});
    }
    for (int k : {0, 1, 2, 2, 3, 0}) idx.push_back(base + k);
  }
  ctx.DrawWorld(tex, verts, idx);
}

void ParticleSystem::Fields(FieldVisitor& f) {
  Renderer::Fields(f);
  f("duration", duration);
  f("looping", looping);
  f("playOnAwake", playOnAwake);
  f("startLifetime", startLifetime);
  f("startSpeed", startSpeed);
  f("startSize", startSize);
  f("endSize", endSize);
  f("startColor", startColor);
  f("endColor", endColor);
  f("gravityModifier", gravityModifier);
  f("rateOverTime", rateOverTime);
  f("burstCount", burstCount);
  f("maxParticles", maxParticles);
  f("spreadAngle", spreadAngle);
  f("shapeRadius", shapeRadius);
  f("simulationSpace", simulationSpace);
  f("useUnscaledTime", useUnscaledTime);
  f("sprite", sprite);
}

}  // namespace engine
