// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "game/GameRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// A reach test (circle overlap against a layer mask) among N roles, each a body with a solid
// capsule and a sight trigger, moving so that every query first brings the world up to date.
void BM_OverlapCircle(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine eng(bench::SeededOptions(11));
  game::RegisterGameLayers();
  int enemy = engine::Layers::NameToLayer("Enemy");
  for (int i = 0; i < state.range(0); ++i) {
    auto* go = engine::GameObject::Create("Role");
    // Odd roles are enemies, so of 300 roles 150 can match the query's mask.
    go->SetLayer(i % 2 ? enemy : engine::Layers::NameToLayer("Npc"));
    go->transform().SetPosition(
        {engine::Random::Range(0.f, 80.f), engine::Random::Range(0.f, 50.f), 0});
    go->AddComponent<engine::Rigidbody2D>()->SetVelocity(
        {engine::Random::Range(-2.f, 2.f), engine::Random::Range(-2.f, 2.f)});
    go->AddComponent<engine::CapsuleCollider2D>();
    // The sight trigger goes on a child object, apart from the role's own solid capsule.
    auto* sight = engine::GameObject::Create("VisualField", go);
    auto* circle = sight->AddComponent<engine::CircleCollider2D>();
    circle->radius = 5;
    circle->isTrigger = true;
  }
  // The only step of this benchmark: the loop below just queries and does not advance the game's
  // time.
  eng.Step(1.0 / 60);
  unsigned mask = engine::Layers::GetMask({"Enemy"});
  std::size_t found = 0;
  for (auto _ : state) {
    // The circle sits in the middle of the 80 x 50 area and covers about 7 of its 4000 square
    // units, so few roles are ever hits and the cost is mostly that of the search. Adding up the
    // sizes gives each result a use, and DoNotOptimize after the loop keeps the sum alive.
    found += engine::Physics2D::OverlapCircleAll({40, 25}, 1.5f, mask).size();
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapCircle)->Arg(300);

// One frame of N moving roles with sight triggers.
void BM_PhysicsStep(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine eng(bench::SeededOptions(11));
  game::RegisterGameLayers();
  for (int i = 0; i < state.range(0); ++i) {
    auto* go = engine::GameObject::Create("Role");
    // No layer is set here, unlike in the overlap benchmark, since nothing below asks for roles by
    // layer.
    go->transform().SetPosition(
        {engine::Random::Range(0.f, 80.f), engine::Random::Range(0.f, 50.f), 0});
    go->AddComponent<engine::Rigidbody2D>()->SetVelocity(
        {engine::Random::Range(-2.f, 2.f), engine::Random::Range(-2.f, 2.f)});
    go->AddComponent<engine::CapsuleCollider2D>();
    auto* circle =
        engine::GameObject::Create("VisualField", go)->AddComponent<engine::CircleCollider2D>();
    circle->radius = 5;
    circle->isTrigger = true;
  }
  // Random placement can put capsules on top of each other. Half a second of untimed frames keeps
  // the first burst of contacts out of the measurement.
  for (int i = 0; i < 30; ++i) eng.Step(1.0 / 60);
  for (auto _ : state) eng.Step(1.0 / 60);
  // An item is one role for one frame, 300 to an iteration with the registered argument.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
