// SPDX-License-Identifier: MIT
#include "platform/store/Prefs.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

struct PrefsSlot {
  std::unique_ptr<KeyValueStore> store;     // the opened file
  std::unique_ptr<KeyValueStore> fallback;  // in-memory stand-in while not open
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

// A new engine starts with no store open.
StaticReset resetPrefs{[] { Prefs::Close(); }};

}  // namespace

bool Prefs::Open(const std::filesystem::path& file, std::string& error) {
  Close();
  Slot().store = KeyValueStore::Open(file, error);
  return Slot().store != nullptr;
}

void Prefs::Close() {
  Slot().store.reset();
  Slot().fallback.reset();
}

KeyValueStore* Prefs::Store() { return Slot().store.get(); }

int Prefs::GetInt(std::string_view key, int def) { return Active().GetInt(key, def); }
float Prefs::GetFloat(std::string_view key, float def) { return Active().GetFloat(key, def); }
std::string Prefs::GetString(std::string_view key, std::string_view def) {
  return Active().GetString(key, def);
}
void Prefs::SetInt(std::string_view key, int value) { Active().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Active().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) {
  Active().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) { return Active().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Active().DeleteKey(key); }
void Prefs::DeleteAll() { Active().DeleteAll(); }
std::vector<StoreEntry> Prefs::All() { return Active().All(); }

}  // namespace engine
