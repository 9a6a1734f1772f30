// SPDX-License-Identifier: MIT
#include "platform/physics/LayerMask.h"

#include "platform/core/Layers.h"

namespace engine {
namespace {

// One layer given by name or by index; false when neither names a layer.
bool ReadLayer(const Json& j, int& layer) {
  // Turns template values into layer bits: a string is one layer, an array is the union of its
  // entries, and a number outside an array is the mask itself.
  if (j.is_string())
    layer = Layers::NameToLayer(j.get<std::string>());
  else if (j.is_number_integer())
    layer = j.get<int>();
  else
    return false;
  return layer >= 0 && layer < Layers::kCount;
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  return LayerMask(Layers::GetMask(names));
}

bool FieldCodec<LayerMask>::Read(const Json& j, LayerMask& v, FieldContext&) {
  // The same number means different things by place: 5 sets bits 0 and 2, while [5] sets only bit
  // 5, giving 32.
  if (j.is_number_unsigned() || j.is_number_integer()) {
    v.value = static_cast<unsigned>(j.get<long long>());
    return true;
  }
  int layer = -1;
  if (j.is_string()) {
    if (!ReadLayer(j, layer)) return false;
    v.value = 1u << layer;
    return true;
  }
  if (!j.is_array()) return false;
  // Gathered apart from v, so a bad entry leaves v unchanged; an empty array gives 0.
  unsigned bits = 0;
  for (const auto& e : j) {
    if (!ReadLayer(e, layer)) return false;
    bits |= 1u << layer;
  }
  v.value = bits;
  return true;
}

}  // namespace engine
