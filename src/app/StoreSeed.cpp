// SPDX-License-Identifier: MIT
#include "app/StoreSeed.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/store/Prefs.h"

namespace dusk {
namespace {

using Json = nlohmann::ordered_json;

/// Reads a seed file's events once before it is built into a tree: nesting deeper than
/// kMaxSeedDepth and numbers no 32-bit store value or record field can hold stop it, with the
/// JSON path of the value.
class SeedChecker : public nlohmann::json_sax<Json> {
 public:
  // Empty until a refusal or a syntax error sets it. The callback that sets it also returns false,
  // which stops the parse.
  std::string error;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  // The parser sends only negative integers here: -5 arrives in this callback, 5 in
  // number_unsigned.
  bool number_integer(number_integer_t v) override {
    if (v < INT_MIN || v > INT_MAX)
      return Refuse(std::to_string(v) + " is outside the 32-bit range");
    return Value();
  }
  bool number_unsigned(number_unsigned_t v) override {
    if (v > static_cast<number_unsigned_t>(INT_MAX))
      return Refuse(std::to_string(v) + " is outside the 32-bit range");
    return Value();
  }
  // Receives fractions, exponents and integers too long for 64 bits. 1e39 is finite as a double
  // but above FLT_MAX (about 3.4e38), so it is refused, quoted as the seed spells it.
  bool number_float(number_float_t v, const string_t& text) override {
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
      return Refuse(text + " is outside the 32-bit range");
    return Value();
  }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    // A key comes only inside an open object, so there is a frame to hold it.
    frames_.back().key = k;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    std::string message = e.what();
    // Cuts the library's bracketed exception id off the front and keeps the readable part.
    if (auto close = message.find("] "); close != std::string::npos) message.erase(0, close + 2);
    error = message;
    return false;
  }

 private:
  struct Frame {
    bool array = false;
    std::size_t index = 0;
    std::string key;
  };
  std::vector<Frame> frames_;

  // Names the value being read from the frames still open. In {"a": [1, 99999999999]} the 1 moves
  // the array's index from 0 to 1, so the second number is reported at $.a[1].
  std::string Path() const {
    std::string path = "$";
    for (const Frame& f : frames_)
      path += f.array ? "[" + std::to_string(f.index) + "]" : "." + f.key;
    return path;
  }
  bool Refuse(const std::string& what) {
    error = Path() + ": " + what;
    return false;
  }
  // One value is done: the next one of an array has the next index.
  bool Value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }
  bool Open(bool array) {
    // 32 open containers pass and the 33rd is refused. The test runs before the push, so the path
    // ends at the container that goes too deep.
    if (frames_.size() >= kMaxSeedDepth)
      return Refuse("nested deeper than " + std::to_string(kMaxSeedDepth) + " levels");
    frames_.push_back(Frame{array, 0, ""});
    return true;
  }
  // A closed container is itself one value of its parent, so the pop must come before Value
  // advances the parent's index.
  bool Close() {
    frames_.pop_back();
    return Value();
  }
};

}  // namespace

bool SeedStore(const std::filesystem::path& file, std::string& error) {
  const std::string name = "the store seed " + file.string();
  auto text = engine::Resources::ReadFile(file);
  if (!text) {
    error = "cannot read " + name;
    return false;
  }
  SeedChecker checker;
  // The whole text is checked before the first write, so a bad number deep inside the last record
  // leaves the store untouched.
  if (!Json::sax_parse(*text, &checker) || !checker.error.empty()) {
    error = name + ": " + (checker.error.empty() ? "not JSON" : checker.error);
    return false;
  }
  auto doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = name + " is not a JSON object";
    return false;
  }
  for (auto& [key, value] : doc.items()) {
    bool saved = true;
    // Must come before the is_number test, which is true for integers too. The checker has already
    // refused integers that do not fit an int.
    if (value.is_number_integer())
      saved = engine::Prefs::SetInt(key, value.get<int>());
    else if (value.is_number())
      saved = engine::Prefs::SetFloat(key, value.get<float>());
    else if (value.is_string())
      saved = engine::Prefs::SetString(key, value.get<std::string>());
    else if (value.is_object() || value.is_array())
      saved = engine::Prefs::SetString(key, value.dump());
    else {
      // Only a top-level true, false or null ends here; inside a record they are kept in its text.
      // Keys written before this one stay stored.
      error = name + ": \"" + key + "\" is neither a number, a text nor a record";
      return false;
    }
    if (!saved) {
      error = name + ": \"" + key + "\" could not be stored (see the log)";
      return false;
    }
  }
  return true;
}

// Starting from an empty object makes an empty store print {} and not null. The replace handler
// writes a replacement character for invalid UTF-8, where the default would throw.
std::string DumpStore() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& entry : engine::Prefs::All())
    std::visit([&](const auto& v) { out[entry.key] = v; }, entry.value);
  return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace dusk
