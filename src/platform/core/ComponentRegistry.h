// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/Component.h"

namespace engine {

/// Component types by name, for templates and scenes. Each module registers its types in a
/// Register...Components() function called at start-up.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void Register(std::string name) {
    names_[std::type_index(typeid(T))] = name;
    factories_[std::move(name)] = [] { return std::make_unique<T>(); };
  }
  /// The registered name of a component's dynamic type ("" when not registered).
  std::string NameOf(const Component& c) const {
    auto it = names_.find(std::type_index(typeid(c)));
    return it == names_.end() ? std::string() : it->second;
  }
  /// nullptr when the name is unknown.
  std::unique_ptr<Component> Create(std::string_view name) const;
  bool Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::type_index, std::string> names_;
};

}  // namespace engine
