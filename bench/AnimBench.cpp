// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"

namespace {

// An eight-part figure whose walk keys every part's position and rotation.
std::string FigureJson() {
  // Both lists grow in one pass, so each key set "p0" to "p7" names a part that exists.
  std::string parts, keys;
  for (int i = 0; i < 8; ++i) {
    const std::string n = "p" + std::to_string(i);
    // Part 0 gets neither a comma nor a parent, which makes it the root that the other seven hang
    // from.
    parts += std::string(i ? "," : "") + R"({"name": ")" + n + R"(")" +
             (i ? R"(, "parent": "p0")" : "") + R"(, "position": [0, 0.1]})";
    // The first and last keys hold equal values, so the looping walk wraps at 0.6 s without a
    // jump.
    keys += std::string(i ? "," : "") + "\"" + n +
            R"(": {"position": [[0, 0, 0], [0.3, 0, 0.05], [0.6, 0, 0]],
                   "rotation": [[0, -10], [0.3, 10], [0.6, -10]]})";
  }
  return R"({"version": 1, "skeleton": true, "parts": [)" + parts +
         R"(], "animations": {"walk": {"duration": 0.6, "parts": {)" + keys + "}}}}";
}

// One frame with N figures walking (pose evaluation and part transforms).
void BM_FiguresWalking(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine(bench::SeededOptions());
  std::string error;
  // Parsed once, outside the timed loop, and handed to every figure.
  engine::SkeletonDataPtr data = engine::SkeletonData::Parse(FigureJson(), "Bench/Figure", error);
  if (!data) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < state.range(0); ++i) {
    auto* anim = engine::GameObject::Create("Body")->AddComponent<engine::SkeletonAnimation>();
    anim->SetSkeletonData(data);
    anim->SetAnimation(0, "walk", true);
  }
  // One untimed frame keeps the work of a first step out of the measurement.
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  // Counts figure-frames: 100 iterations with 200 figures give 20000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FiguresWalking)->Arg(200);

// One frame with N endless two-step sequences (scale, then rise) running.
void BM_TweenSequences(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine engine(bench::SeededOptions());
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject* go = engine::GameObject::Create("hand");
    // One pass lasts 0.5 + 1.5 = 2 s, about 120 frames; without endless loops a long run would end
    // up timing finished sequences.
    engine::Sequence::Create()
        .Append(engine::DOScale(go->transform(), 0.8f, 0.5f))
        .Append(engine::DOLocalMoveY(go->transform(), 80, 1.5f))
        .SetLoops(-1);
  }
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenSequences)->Arg(1000);

}  // namespace
