// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "platform/core/Fields.h"

namespace engine {

class GameObject;

/// An object tree described in JSON:
///   {"version": 1, "root": {"name": "...", "tag": "...", "layer": "Default", "active": true,
///     "transform": {"position": [x, y, z], "rotation": [ex, ey, ez], "scale": [sx, sy, sz]},
///     "components": [{"type": "Name", "enabled": true, "fields": {...}}],
///     "children": [ ...same shape... ]}}
/// Object references in fields are {"ref": "Child/Path"} from the root.
class Template {
 public:
  static constexpr int kVersion = 1;

  /// Parses and checks a template; nothing (with `error` set) when malformed or newer.
  static std::shared_ptr<Template> Parse(std::string_view text, std::string source,
                                         std::string& error);
  /// A template that reproduces an existing object tree (for cloning).
  static std::shared_ptr<Template> FromObject(GameObject* root, FieldContext& ctx);

  const Json& root() const { return root_; }
  const std::string& source() const { return source_; }

 private:
  Json root_;
  std::string source_;
};

/// Creates the tree of `t` under `parent` (nullptr: the top level of the active scene). The
/// whole tree is built and its references resolved before any Awake/OnEnable runs; then those
/// run depth-first. Unknown component types and unreadable fields are logged with the template
/// and the JSON path, and skipped.
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr,
                        bool worldPositionStays = false);
/// A copy of an existing object tree (references inside the tree point into the copy).
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr,
                        bool worldPositionStays = false);
class Scene;
/// Builds one JSON object node under `parent` or at the top of `scene` (no lifecycle calls).
GameObject* BuildNode(const Json& node, GameObject* parent, Scene* scene, FieldContext& ctx);
/// The path of `go` below `root` as child indexes ("#0/#2"), as FindPath reads it.
std::string RelativePath(const GameObject* go, const GameObject* root);
/// Awake + OnEnable over a freshly built tree, depth-first.
void ActivateBuiltTree(GameObject* root);

}  // namespace engine

namespace engine {

/// A template named in a field (written as its resource name), loaded on first use.
class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  /// The template, or nullptr (logged once by the loader) when it is missing or broken.
  const Template* get() const;
  explicit operator bool() const { return !name_.empty(); }

 private:
  std::string name_;
  mutable std::shared_ptr<const Template> loaded_;
};

template <>
struct FieldCodec<TemplateRef> {
  static bool Read(const Json& j, TemplateRef& v, FieldContext&) {
    if (j.is_null()) {
      v = TemplateRef();
      return true;
    }
    if (!j.is_string()) return false;
    v = TemplateRef(j.get<std::string>());
    return true;
  }
  static Json Write(const TemplateRef& v, FieldContext&) {
    return v ? Json(v.name()) : Json(nullptr);
  }
};

}  // namespace engine
