// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

using Json = nlohmann::ordered_json;
class GameObject;

/// What a field reader or writer needs beyond the value itself: where object references point.
/// While reading a template, references are written as paths relative to the template root and
/// resolved once the whole tree exists; while writing, references inside the written tree become
/// paths again and others are kept aside as externals (so a clone still points at them).
class FieldContext {
 public:
  using Lookup = std::function<GameObject*(std::string_view path)>;
  /// Reading: a reference to resolve after the tree is built.
  void Defer(std::string path, std::function<void(Object*)> assign) {
    deferred_.push_back({std::move(path), std::move(assign)});
  }
  /// Resolves every deferred reference through `lookup`; unresolved paths are reported in errors.
  void ResolveAll(const Lookup& lookup);

  /// Writing: the root of the tree being written.
  GameObject* writeRoot = nullptr;
  /// References that point outside the written tree; indexes are stored in the JSON.
  std::vector<Ref<Object>> externals;

  /// Where the reader is, for error messages ("Ui/Foo.json: Canvas/Button/Image.color").
  std::string where;
  /// Set when a field failed to read; reading goes on with the other fields.
  std::vector<std::string> errors;

 private:
  struct Deferred {
    std::string path;
    std::function<void(Object*)> assign;
  };
  std::vector<Deferred> deferred_;
};

/// Converts one field type to and from JSON. Specialise for module types (sprites, clips).
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& j, T& v, FieldContext&) {
    if (!j.is_number()) return false;
    v = j.get<T>();
    return true;
  }
  static Json Write(const T& v, FieldContext&) { return v; }
};

template <>
struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& v, FieldContext&) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number_integer())
      v = j.get<int>() != 0;
    else
      return false;
    return true;
  }
  static Json Write(const bool& v, FieldContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool Read(const Json& j, T& v, FieldContext&) {
    if (!j.is_number_integer()) return false;
    v = static_cast<T>(j.get<int>());
    return true;
  }
  static Json Write(const T& v, FieldContext&) { return static_cast<int>(v); }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& v, FieldContext&) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v, FieldContext&) { return v; }
};

bool ReadFloats(const Json& j, float* out, int n);

template <>
struct FieldCodec<Vec2> {
  static bool Read(const Json& j, Vec2& v, FieldContext&) { return ReadFloats(j, &v.x, 2); }
  static Json Write(const Vec2& v, FieldContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static bool Read(const Json& j, Vec3& v, FieldContext&) {
    if (j.is_array() && j.size() == 2) {
      v.z = 0;
      return ReadFloats(j, &v.x, 2);
    }
    return ReadFloats(j, &v.x, 3);
  }
  static Json Write(const Vec3& v, FieldContext&) { return Json::array({v.x, v.y, v.z}); }
};

/// Colours read as [r, g, b, a] (0..1, alpha optional) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static bool Read(const Json& j, Color& v, FieldContext&);
  static Json Write(const Color& v, FieldContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& v, FieldContext& ctx) {
    if (!j.is_array()) return false;
    v.clear();
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
      if (!FieldCodec<T>::Read(j[i], v[i], ctx)) return false;
    return true;
  }
  static Json Write(const std::vector<T>& v, FieldContext& ctx) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(FieldCodec<T>::Write(e, ctx));
    return out;
  }
};

/// Object references: {"ref": "Child/Path"} relative to the template root ("" is the root).
/// A reference to a component resolves to the first component of that type on the object.
bool ReadObjectRef(const Json& j, FieldContext& ctx, std::function<void(Object*)> assign);
Json WriteObjectRef(const Object* target, GameObject* owner, FieldContext& ctx);
GameObject* OwnerOf(const Object* o);
GameObject* AsGameObject(Object* o);

template <class T, class G>
T* FirstComponentOf(G* go) {
  return go ? go->template GetComponent<T>() : nullptr;
}

template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const Json& j, Ref<T>& v, FieldContext& ctx) {
    return ReadObjectRef(j, ctx, [&v](Object* o) {
      if constexpr (std::is_same_v<T, GameObject>) {
        v = AsGameObject(o);
      } else {
        T* t = dynamic_cast<T*>(o);
        if (!t) t = FirstComponentOf<T>(AsGameObject(o));
        v = t;
      }
    });
  }
  static Json Write(const Ref<T>& v, FieldContext& ctx) {
    const T* p = v.get();
    return WriteObjectRef(p, p ? OwnerOf(p) : nullptr, ctx);
  }
};

/// A component lists its serialised fields once; the same list reads and writes them.
///   void Fields(FieldVisitor& f) override { f("speed", speed); f("target", target); }
class FieldVisitor {
 public:
  enum class Mode { Read, Write };
  FieldVisitor(Mode mode, Json& json, FieldContext& ctx) : mode_(mode), json_(json), ctx_(ctx) {}

  template <class T>
  void operator()(const char* name, T& value) {
    if (mode_ == Mode::Write) {
      json_[name] = FieldCodec<T>::Write(value, ctx_);
      return;
    }
    auto it = json_.find(name);
    if (it == json_.end()) return;  // missing: the default stays
    if (!FieldCodec<T>::Read(*it, value, ctx_))
      ctx_.errors.push_back(ctx_.where + "." + name + ": cannot read " + it->dump());
  }

  Mode mode() const { return mode_; }
  FieldContext& context() { return ctx_; }

 private:
  Mode mode_;
  Json& json_;
  FieldContext& ctx_;
};

}  // namespace engine
