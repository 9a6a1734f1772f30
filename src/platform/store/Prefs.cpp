// SPDX-License-Identifier: MIT
#include "platform/store/Prefs.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

struct PrefsSlot {
  std::unique_ptr<KeyValueStore> store;     // the opened file (or its read-only stand-in)
  std::unique_ptr<KeyValueStore> fallback;  // in-memory stand-in while not open
  std::filesystem::path file;               // the file asked for
  StoreFailure openProblem;                 // why `store` takes no writes this run
};

// The one place the store is held.
PrefsSlot& Slot() {
  static PrefsSlot slot;
  return slot;
}

KeyValueStore& Active() {
  PrefsSlot& slot = Slot();
  if (slot.store) return *slot.store;
  if (!slot.fallback) {
    Log::Error("Prefs used before it was opened: values are kept in memory only");
    slot.fallback = KeyValueStore::OpenInMemory();
  }
  return *slot.fallback;
}

// A write reached the file only when the store is open and the write succeeded.
bool Saved(bool ok) {
  KeyValueStore* store = Slot().store.get();
  if (!store) return false;
  if (!ok) Prefs::WriteFailed.Invoke(store->lastFailure());
  return ok;
}

}  // namespace

Event<const StoreFailure&> Prefs::WriteFailed;

// A new engine starts with no store open and nobody listening for failed writes.
static StaticReset resetPrefs{[] {
  Prefs::Close();
  Prefs::WriteFailed.Clear();
}};

bool Prefs::Open(const std::filesystem::path& file, std::string& error) {
  Close();
  PrefsSlot& slot = Slot();
  slot.file = file;
  StoreFailure failure;
  slot.store = KeyValueStore::Open(file, failure);
  if (slot.store) {
    if (slot.store->readOnly()) slot.openProblem = failure;
    error.clear();
    return true;
  }
  if (failure.problem != StoreProblem::ReadOnly && failure.problem != StoreProblem::Locked) {
    error = failure.Message();
    slot.file.clear();
    return false;
  }
  // The progress can perhaps still be read; nothing this run will be saved.
  StoreFailure readFailure;
  slot.store = KeyValueStore::OpenReadOnly(file, readFailure);
  if (!slot.store) {
    Log::Warning(readFailure.Message() + "; starting from an empty store");
    slot.store = KeyValueStore::OpenInMemory(true);
  }
  slot.openProblem = failure;
  Log::Error("store " + file.string() + " cannot be written; progress is not saved this run");
  error.clear();
  return slot.store != nullptr;
}

void Prefs::Close() {
  PrefsSlot& slot = Slot();
  // A file that stopped taking writes while open (made immutable, say) still took every save
  // into its log; say so at the end rather than leave the log behind without a word.
  StoreFailure failure;
  if (slot.store && !slot.store->Checkpoint(failure))
    Log::Warning(failure.Message() + "; this run's saves stay in " + slot.file.string() +
                 "-wal and are read at the next start");
  slot.store.reset();
  slot.fallback.reset();
  slot.file.clear();
  slot.openProblem = StoreFailure{};
}

KeyValueStore* Prefs::Store() { return Slot().store.get(); }

const StoreFailure& Prefs::OpenProblem() { return Slot().openProblem; }

std::optional<std::filesystem::path> Prefs::MovedAside() {
  if (Slot().file.empty()) return std::nullopt;
  return KeyValueStore::MovedAside(Slot().file);
}

void Prefs::ForgetMovedAside() {
  if (!Slot().file.empty()) KeyValueStore::ForgetMovedAside(Slot().file);
}

int Prefs::GetInt(std::string_view key, int def) { return Active().GetInt(key, def); }
float Prefs::GetFloat(std::string_view key, float def) { return Active().GetFloat(key, def); }
std::string Prefs::GetString(std::string_view key, std::string_view def) {
  return Active().GetString(key, def);
}
bool Prefs::SetInt(std::string_view key, int value) { return Saved(Active().SetInt(key, value)); }
bool Prefs::SetFloat(std::string_view key, float value) {
  return Saved(Active().SetFloat(key, value));
}
bool Prefs::SetString(std::string_view key, std::string_view value) {
  return Saved(Active().SetString(key, value));
}
bool Prefs::HasKey(std::string_view key) { return Active().HasKey(key); }
bool Prefs::DeleteKey(std::string_view key) { return Saved(Active().DeleteKey(key)); }
bool Prefs::DeleteAll() { return Saved(Active().DeleteAll()); }
std::vector<StoreEntry> Prefs::All() { return Active().All(); }

}  // namespace engine
