// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace {

// One committed write of a record-sized value, as every profile change makes.
void BM_StoreWrite(benchmark::State& state) {
  namespace fs = std::filesystem;
  // The process id keeps two runs at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("dusk-bench-store-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::string error;
  auto store = engine::KeyValueStore::Open(dir / "bench.db", error);
  if (!store) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string record =
      R"({"ID":10003,"Name":"皇家骑士","Level":12,"Skill":3,"HPMax":1450,"Attack":260,)"
      R"("AttackSP":1.25,"LvNum":0.5,"HpAddValue":4,"AttackAddValue":5,"AttackSPAddValue":0,)"
      R"("pad":"................"})";
  int i = 0;
  for (auto _ : state) {
    // Five keys in turn, 10001 to 10005: from the sixth write on, values are replaced, so the
    // number of keys does not grow with the iterations.
    store->SetString(std::to_string(10001 + (i++ % 5)), record);
  }
  // Counts the value's bytes, not the key's.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(record.size()));
  // The store is let go before its directory is deleted.
  store.reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_StoreWrite);

}  // namespace
