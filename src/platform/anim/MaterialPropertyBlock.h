// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

/// Per-renderer shader values by property name, so one figure can flash without changing the
/// look of the others. The figure shader reads "_FillPhase" (0 none .. 1 solid fill colour) and
/// "_FillColor"; other names are kept but change nothing.
class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  void SetColor(std::string_view name, Color value) { colors_[std::string(name)] = value; }
  float GetFloat(std::string_view name, float fallback = 0) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
  }
  Color GetColor(std::string_view name, Color fallback = {}) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
  }
  bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
  bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
  bool isEmpty() const { return floats_.empty() && colors_.empty(); }
  void Clear() {
    floats_.clear();
    colors_.clear();
  }

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
