// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "data/CsvCtr.h"
#include "platform/core/Resources.h"

namespace {

// Parses the eight shipped tables from memory, so the file reads stay out of the timing.
void BM_TableLoad(benchmark::State& state) {
  std::map<std::string, std::string, std::less<>> texts;
  for (std::string_view name : game::CsvCtr::TableNames) {
    texts[std::string(name)] = engine::Resources::LoadTable(name).value_or(std::string());
  }
  game::CsvCtr csv([&](std::string_view name) -> std::optional<std::string> {
    return texts.find(name)->second;
  });
  if (!csv.ok()) state.SkipWithError(csv.error().c_str());
  for (auto _ : state) {
    bool ok = true;
    for (std::string_view name : game::CsvCtr::TableNames) {
      ok = csv.LoadTable(name, texts.find(name)->second) && ok;
    }
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_TableLoad);

}  // namespace
