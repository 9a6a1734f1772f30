// SPDX-License-Identifier: MIT
#include "app/StoreSeed.h"

#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"
#include "platform/store/Prefs.h"

namespace dusk {

bool SeedStore(const std::filesystem::path& file, std::string& error) {
  auto text = engine::Resources::ReadFile(file);
  if (!text) {
    error = "cannot read the store seed " + file.string();
    return false;
  }
  auto doc = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the store seed " + file.string() + " is not a JSON object";
    return false;
  }
  for (auto& [key, value] : doc.items()) {
    if (value.is_number_integer())
      engine::Prefs::SetInt(key, value.get<int>());
    else if (value.is_number())
      engine::Prefs::SetFloat(key, value.get<float>());
    else if (value.is_string())
      engine::Prefs::SetString(key, value.get<std::string>());
    else if (value.is_object() || value.is_array())
      engine::Prefs::SetString(key, value.dump());
    else {
      error = "the store seed " + file.string() + ": \"" + key +
              "\" is neither a number, a text nor a record";
      return false;
    }
  }
  return true;
}

std::string DumpStore() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& entry : engine::Prefs::All())
    std::visit([&](const auto& v) { out[entry.key] = v; }, entry.value);
  return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace dusk
