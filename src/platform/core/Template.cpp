// SPDX-License-Identifier: MIT
#include "platform/core/Template.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

// Turns object trees into JSON nodes and JSON nodes back into live objects. A Template holds such
// a node, filled either by Parse from text or by FromObject, which captures a live tree through
// WriteNode. Both Instantiate overloads end in InstantiateNode, which builds the whole tree,
// resolves references, logs the collected errors and only then activates. A FieldContext passes
// through each stage and carries the current location, the errors and the references still to be
// resolved.
GameObject* BuildNode(const Json& node, GameObject* parent, Scene* scene, FieldContext& ctx);

// Segments are sibling indices, not names, so siblings with equal names stay distinct: the third
// child of root's first child gives "#0/#2". Root itself gives an empty path, which
// InstantiateNode's resolver maps back to the new root.
std::string RelativePath(const GameObject* go, const GameObject* root) {
  std::string path;
  for (const GameObject* g = go; g && g != root; g = g->parent()) {
    std::string seg = "#" + std::to_string(g->GetSiblingIndex());
    path = path.empty() ? seg : seg + "/" + path;
  }
  return path;
}

namespace {

Json WriteNode(GameObject* go, FieldContext& ctx) {
  Json node = Json::object();
  node["name"] = go->name();
  node["tag"] = go->tag();
  node["layer"] = go->layer();
  node["active"] = go->activeSelf();
  const Transform& t = go->transform();
  node["transform"] = {
      {"position", {t.localPosition().x, t.localPosition().y, t.localPosition().z}},
      {"rotation", {t.localEulerAngles().x, t.localEulerAngles().y, t.localEulerAngles().z}},
      {"scale", {t.localScale().x, t.localScale().y, t.localScale().z}}};
  Json comps = Json::array();
  for (auto& c : go->components()) {
    // BuildNode recreates components by registered type name, so one without a name could not be
    // read back.
    if (c->TypeName().empty()) {
      Log::Warning("clone of '" + go->name() +
                   "': a component with no registered type is left out");
      continue;
    }
    Json fields = Json::object();
    FieldVisitor w(FieldVisitor::Mode::Write, fields, ctx);
    c->Fields(w);
    comps.push_back({{"type", c->TypeName()}, {"enabled", c->enabled()}, {"fields", fields}});
  }
  node["components"] = comps;
  Json kids = Json::array();
  for (auto& ch : go->children()) kids.push_back(WriteNode(ch.get(), ctx));
  node["children"] = kids;
  return node;
}

}  // namespace

std::shared_ptr<Template> Template::Parse(std::string_view text, std::string source,
                                          std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = source + ": not valid JSON";
    return nullptr;
  }
  if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
    error = source + ": a template needs an object member \"root\"";
    return nullptr;
  }
  // A missing version counts as 1; only versions above kVersion are refused.
  int version = doc.value("version", 1);
  if (version > kVersion) {
    error = source + ": version " + std::to_string(version) + " is newer than this game reads";
    return nullptr;
  }
  auto t = std::make_shared<Template>();
  t->root_ = std::move(doc["root"]);
  t->source_ = std::move(source);
  return t;
}

std::shared_ptr<Template> Template::FromObject(GameObject* root, FieldContext& ctx) {
  auto t = std::make_shared<Template>();
  // Must be set before WriteNode, which hands ctx to each component's Fields.
  ctx.writeRoot = root;
  t->root_ = WriteNode(root, ctx);
  t->source_ = "clone of " + root->name();
  return t;
}

// Builds depth-first. Unknown layers and component types are added to ctx.errors and building goes
// on, so a faulty node still yields an object. ctx.where grows by "/name" on the way down and is
// put back before returning, so siblings do not inherit each other's path.
GameObject* BuildNode(const Json& node, GameObject* parent, Scene* scene, FieldContext& ctx) {
  std::string name = node.value("name", std::string("GameObject"));
  std::string where = ctx.where;
  ctx.where += "/" + name;
  GameObject* go =
      parent ? GameObject::Create(name, parent) : GameObject::CreateInScene(name, scene);
  go->SetTag(node.value("tag", std::string("Untagged")));
  if (auto it = node.find("layer"); it != node.end()) {
    if (it->is_number_integer())
      go->SetLayer(it->get<int>());
    else if (it->is_string()) {
      int layer = Layers::NameToLayer(it->get<std::string>());
      if (layer < 0) ctx.errors.push_back(ctx.where + ": unknown layer " + it->dump());
      go->SetLayer(layer < 0 ? 0 : layer);
    }
  }
  // Not yet in the scene's lifecycle: the flag alone, no callbacks.
  go->activeSelf_ = node.value("active", true);
  // The flag was written without SetActive, so the counter is moved by hand; otherwise cached
  // activeInHierarchy results would still count as current.
  ++GameObject::activations_;
  if (auto it = node.find("transform"); it != node.end() && it->is_object()) {
    Vec3 v;
    if (it->contains("position") && FieldCodec<Vec3>::Read((*it)["position"], v, ctx))
      go->transform().SetLocalPosition(v);
    if (it->contains("rotation") && FieldCodec<Vec3>::Read((*it)["rotation"], v, ctx))
      go->transform().SetLocalEulerAngles(v);
    if (it->contains("scale") && FieldCodec<Vec3>::Read((*it)["scale"], v, ctx))
      go->transform().SetLocalScale(v);
  }
  if (auto it = node.find("components"); it != node.end() && it->is_array()) {
    for (const auto& cj : *it) {
      std::string type = cj.value("type", std::string());
      auto comp = Engine::Instance().registry().Create(type);
      if (!comp) {
        ctx.errors.push_back(ctx.where + ": unknown component type \"" + type + "\"");
        continue;
      }
      comp->typeName_ = type;
      comp->enabled_ = cj.value("enabled", true);
      Component* raw = go->Attach(std::move(comp));
      if (auto f = cj.find("fields"); f != cj.end() && f->is_object()) {
        // The visitor takes a mutable Json, which Write mode fills, while the template's node is
        // const, so it works on a copy.
        Json fields = *f;
        std::string saved = ctx.where;
        ctx.where += ":" + type;
        FieldVisitor r(FieldVisitor::Mode::Read, fields, ctx);
        raw->Fields(r);
        ctx.where = saved;
      }
    }
  }
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (const auto& ch : *it) BuildNode(ch, go, nullptr, ctx);
  ctx.where = where;
  return go;
}

// Does nothing when the root or one of its ancestors is inactive.
void ActivateBuiltTree(GameObject* root) {
  if (root && root->activeInHierarchy()) root->PropagateActivation(true);
}

namespace {

GameObject* InstantiateNode(const Json& node, const std::string& source, GameObject* parent,
                            bool worldPositionStays, FieldContext& ctx) {
  Engine& engine = Engine::Instance();
  ctx.where = source;
  engine.BeginBuild();
  Scene* scene = engine.activeScene() ? engine.activeScene() : &engine.persistentScene();
  GameObject* root = BuildNode(node, parent, parent ? nullptr : scene, ctx);
  engine.EndBuild();
  // The node's position was applied as a local one; here the same numbers become the world
  // position. With position (1,0,0) under an unrotated, unscaled parent at (5,0,0), the object
  // ends at world x 1, local x -4.
  if (parent && worldPositionStays) {
    Vec3 local = root->transform().localPosition();
    root->transform().SetPosition(local);
  }
  // References can point to any node, so they wait until the whole tree exists, and they are
  // resolved before activation so that callbacks find them set.
  ctx.ResolveAll([root](std::string_view path) -> GameObject* {
    return path.empty() ? root : root->FindPath(path);
  });
  for (const auto& err : ctx.errors) Log::Error(err);
  ActivateBuiltTree(root);
  return root;
}

}  // namespace

GameObject* Instantiate(const Template& t, GameObject* parent, bool worldPositionStays) {
  FieldContext ctx;
  return InstantiateNode(t.root(), t.source(), parent, worldPositionStays, ctx);
}

GameObject* Instantiate(GameObject* original, GameObject* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  FieldContext ctx;
  auto t = Template::FromObject(original, ctx);
  FieldContext readCtx;
  // Only the externals pass from the writing context to the reading one.
  readCtx.externals = std::move(ctx.externals);
  GameObject* copy = InstantiateNode(t->root(), t->source(), parent, worldPositionStays, readCtx);
  // Renamed after activation, so callbacks run by it still see the original's name.
  copy->SetName(original->name() + "(Clone)");
  return copy;
}

}  // namespace engine

#include "platform/core/Resources.h"

namespace engine {

// Loads on first use and keeps the result; after a failed load the next call tries again.
const Template* TemplateRef::get() const {
  if (!loaded_ && !name_.empty()) loaded_ = Resources::LoadTemplate(name_);
  return loaded_.get();
}

}  // namespace engine
