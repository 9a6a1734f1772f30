// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += 90.f * engine::Engine::Instance().deltaTime(); }
};

// One frame with N behaviours that each do a little work in Update.
void BM_FrameStep(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine(bench::SeededOptions());
  for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameStep)->Arg(10000);

// Instantiating a template of N objects (a chain of children with one component each), then
// destroying it at the end of the frame.
void BM_Instantiate(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine(bench::SeededOptions());
  engine.registry().Register<Spinner>("Spinner");
  engine::Json root = {{"name", "root"}, {"components", {{{"type", "Spinner"}}}}};
  engine::Json* leaf = &root;
  for (int i = 1; i < state.range(0); ++i) {
    (*leaf)["children"] = engine::Json::array(
        {{{"name", "n" + std::to_string(i)}, {"components", {{{"type", "Spinner"}}}}}});
    leaf = &(*leaf)["children"][0];
  }
  std::string error;
  auto t =
      engine::Template::Parse(engine::Json{{"version", 1}, {"root", root}}.dump(), "bench", error);
  for (auto _ : state) {
    engine::GameObject* go = engine::Instantiate(*t);
    engine::Destroy(go);
    engine.Step(1.0 / 60);
  }
}
BENCHMARK(BM_Instantiate)->Arg(50);

}  // namespace
