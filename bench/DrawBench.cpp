// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <random>

#include "collection/ChoukaOdds.h"
#include "data/CsvCtr.h"
#include "platform/core/Resources.h"

namespace {

std::vector<game::ChoukaData> ShippedRows() {
  game::CsvCtr csv([](std::string_view name) { return engine::Resources::LoadTable(name); });
  return csv.choukaData;
}

// One card's row choice of the ten-draw on the shipped table.
void BM_DrawRowChoice(benchmark::State& state) {
  auto rows = ShippedRows();
  const int total = game::ChoukaOdds::Total(rows);
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> number(0, total - 1);
  for (auto _ : state) benchmark::DoNotOptimize(game::ChoukaOdds::RowFor(rows, number(gen)));
}
BENCHMARK(BM_DrawRowChoice);

// The odds box's table for the current weights.
void BM_DrawOdds(benchmark::State& state) {
  auto rows = ShippedRows();
  for (auto _ : state)
    benchmark::DoNotOptimize(game::ChoukaOdds::ByQuality(rows, game::ChoukaOdds::Total(rows)));
}
BENCHMARK(BM_DrawOdds);

}  // namespace
