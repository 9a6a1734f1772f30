// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGame.h"
#include "game/GameRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using engine::Vec2;

// An 80 × 50 town: blocks of houses in rows, every third one an L.
engine::NavMeshSource Town(std::vector<engine::Rect>* boxes = nullptr) {
  engine::NavMeshSource s;
  s.walkable.push_back({{0, 0}, {80, 0}, {80, 50}, {0, 50}});
  // Runs on across the rows instead of starting again at 0. With 8 columns to a row the L shapes
  // shift: columns 2 and 5 in row 0, columns 0, 3 and 6 in row 1.
  int n = 0;
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 8; ++col, ++n) {
      // Houses are 5 wide, so a pitch of 9.7 leaves streets of 4.7. The last column ends at 4 + 7
      // * 9.7 + 5 = 76.9, inside the 80 of the walkable area.
      float x = 4 + col * 9.7f, y = 4 + row * 9.2f;
      if (n % 3 == 2) {
        s.obstacles.push_back(
            {{x, y}, {x + 5, y}, {x + 5, y + 2}, {x + 2, y + 2}, {x + 2, y + 5}, {x, y + 5}});
        // The same L as two boxes that meet at y + 2 without overlapping: 5 x 2 and 2 x 3, 16
        // square units like the outline.
        if (boxes) {
          boxes->push_back({x, y, 5, 2});
          boxes->push_back({x, y + 2, 2, 3});
        }
      } else {
        s.obstacles.push_back({{x, y}, {x + 5, y}, {x + 5, y + 4}, {x, y + 4}});
        if (boxes) boxes->push_back({x, y, 5, 4});
      }
    }
  return s;
}

void BM_NavmeshBuild(benchmark::State& state) {
  // Made once outside the loop, so the timing covers the build alone.
  auto source = Town();
  int polys = 0;
  for (auto _ : state) {
    std::string error;
    auto mesh = engine::NavMeshBuilder::Build(source, {}, error);
    if (!mesh)
      state.SkipWithError(error.c_str());
    else
      polys = mesh->polygonCount();
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = polys;
}
BENCHMARK(BM_NavmeshBuild)->Unit(benchmark::kMillisecond);

// Walks to a random point of the town and picks a new one every 1.5 s.
struct Wanderer : engine::Component {
  float timer = 0;
  std::shared_ptr<engine::NavMesh> mesh;
  void Update() override {
    timer -= engine::Time::deltaTime();
    if (timer > 0) return;
    // Adding to the timer keeps the overshoot: from -0.01 it goes to 1.49, so the picks stay 1.5 s
    // apart on average.
    timer += 1.5f;
    Vec2 p{engine::Random::Range(0.f, 80.f), engine::Random::Range(0.f, 50.f)};
    gameObject()->GetComponent<engine::NavAgent>()->SetDestination(p);
  }
};

// One frame of a crowd of N agents with dynamic bodies among the town's walls.
void BM_CrowdStep(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine eng(bench::SeededOptions(7));
  game::RegisterGameLayers();
  auto& nav = eng.Service<engine::NavSystem>();
  std::vector<engine::Rect> boxes;
  // One call yields both the mesh source and the boxes, so the walls the bodies hit match the
  // holes in the mesh.
  auto mesh = nav.GetOrBuild("Town", Town(&boxes));
  nav.SetActiveMesh(&eng, mesh);
  for (const auto& b : boxes) {
    auto* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(engine::Layers::NameToLayer("Wall"));
    // From a corner to a centre: the box at (4, 4) of 5 x 4 sits at (6.5, 6).
    wall->transform().SetPosition({b.x + b.width / 2, b.y + b.height / 2, 0});
    wall->AddComponent<engine::BoxCollider2D>()->size = {b.width, b.height};
  }
  for (int i = 0; i < state.range(0); ++i) {
    // A random point may fall inside a house, so it is moved to the mesh. The fallback (1, 1) is
    // open ground, as the first house starts at (4, 4).
    Vec2 at =
        mesh->NearestPoint({engine::Random::Range(0.f, 80.f), engine::Random::Range(0.f, 50.f)}, 10)
            .value_or(Vec2{1, 1});
    auto* go = engine::GameObject::Create("Walker");
    go->SetLayer(engine::Layers::NameToLayer("Npc"));
    go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<engine::Rigidbody2D>();
    go->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
    go->AddComponent<engine::NavAgent>()->maxSpeed = 3.5f;
    // Spreads the first picks over 1.5 s, or 90 frames. With 300 walkers that is three or four new
    // paths a frame instead of 300 in one frame and none in the next 89.
    go->AddComponent<Wanderer>()->timer =
        1.5f * static_cast<float>(i) / static_cast<float>(state.range(0));
  }
  // These 2 s are longer than the largest starting timer, just under 1.5 s, so each walker has
  // picked a destination before the timing starts.
  for (int i = 0; i < 120; ++i) eng.Step(1.0 / 60);  // let the crowd spread out
  for (auto _ : state) eng.Step(1.0 / 60);
  // An item is one agent moved on by one frame.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  int moving = 0;
  for (auto* a : nav.agents()) moving += a->isMoving();
  state.counters["moving"] = moving;
}
BENCHMARK(BM_CrowdStep)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
