// SPDX-License-Identifier: MIT
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

// Only ever compared with an earlier reading, so it needs no reset between engines.
std::uint64_t GameObject::layerChanges_ = 0;
// One counter per layer bit. NoteMoved raises them and MovesOn sums them, so an unchanged sum for
// a mask means no move was noted on those layers in between.
std::uint64_t GameObject::movesByLayer_[32] = {};
std::uint64_t GameObject::activations_ = 1;  // above every fresh object's cache stamp

void GameObject::AddColliderLayers(unsigned layers) {
  // The climb stops at the first object that already holds all the bits, which relies on each
  // ancestor's mask covering those of its descendants. Adding 0b0110 to an object with 0b0010
  // under a parent with 0b0111 changes the object and stops at the parent.
  for (GameObject* g = this; g && (g->colliderLayers_ & layers) != layers; g = g->parent_)
    g->colliderLayers_ |= layers;
}

std::uint64_t GameObject::MovesOn(unsigned layerMask) {
  std::uint64_t sum = 0;
  for (int i = 0; i < 32; ++i)
    if (layerMask & (1u << i)) sum += movesByLayer_[i];
  return sum;
}

void GameObject::NoteMoved(unsigned layers) {
  // The shift drops handled bits, so the loop ends after the highest set one: mask 0b100 passes
  // slots 0 and 1 and raises slot 2, while a zero mask raises nothing.
  for (int i = 0; layers; ++i, layers >>= 1)
    if (layers & 1u) ++movesByLayer_[i];
}

namespace {

// Depth first, with an object tested before its children. An inactive object hides its whole
// subtree, even active children in it.
GameObject* FindActiveByName(GameObject* go, std::string_view name) {
  if (!go->activeSelf()) return nullptr;
  if (go->name() == name) return go;
  for (auto& c : go->children())
    if (auto* hit = FindActiveByName(c.get(), name)) return hit;
  return nullptr;
}

void CollectTagged(GameObject* go, std::string_view tag, std::vector<GameObject*>& out) {
  if (!go->activeSelf()) return;
  if (go->CompareTag(tag)) out.push_back(go);
  for (auto& c : go->children()) CollectTagged(c.get(), tag, out);
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
  // Children and components go with us; by now the engine has run their callbacks.
  children_.clear();
  // Cleared after the children, so a child's destructor runs while its parent's components still
  // exist.
  components_.clear();
}

// The parent's child list or the scene's root list takes ownership, and the returned pointer is
// only a view. Only a root records its scene; scene() finds a child's by climbing.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  if (parent) {
    go->parent_ = parent;
    parent->children_.push_back(std::move(owned));
    parent->MarkHierarchyChanged();
  } else {
    Engine& e = Engine::Instance();
    // With no active scene loaded, new roots land in the persistent one.
    Scene* scene = e.activeScene() ? e.activeScene() : &e.persistentScene();
    go->scene_ = scene;
    scene->roots_.push_back(std::move(owned));
  }
  return go;
}

GameObject* GameObject::CreateInScene(std::string name, Scene* scene) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->scene_ = scene;
  scene->roots_.push_back(std::move(owned));
  return go;
}

GameObject* GameObject::Find(std::string_view name) {
  if (!Engine::Exists()) return nullptr;
  bool isPath = name.find('/') != std::string_view::npos;
  for (Scene* s : Engine::Instance().loadedScenes()) {
    for (auto& root : s->roots()) {
      if (root->destroyQueued()) continue;
      if (isPath) {
        // For "A/B/C" the root must be named "A", and FindPath then looks up "B/C" below it.
        std::string_view first = name.substr(0, name.find('/'));
        if (root->name() == first && root->activeSelf()) {
          GameObject* hit = root->FindPath(name.substr(first.size() + 1));
          // FindPath ignores active state, so the hit is checked here; the plain name search
          // descends only through active objects.
          if (hit && hit->activeInHierarchy()) return hit;
        }
      } else if (auto* hit = FindActiveByName(root.get(), name)) {
        return hit;
      }
    }
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  if (!Engine::Exists()) return out;
  for (Scene* s : Engine::Instance().loadedScenes())
    for (auto& root : s->roots()) CollectTagged(root.get(), tag, out);
  return out;
}

bool GameObject::activeInHierarchy() const {
  // The cached answer holds while its stamp equals the global counter. SetActive and SetParent
  // raise that counter, which makes the caches of all objects stale at once without walking the
  // tree.
  if (activeCacheAt_ == activations_) return activeCache_;
  activeCache_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
  activeCacheAt_ = activations_;
  return activeCache_;
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag changes. Under an inactive parent both readings are false, so the
  // flag flips without any callbacks.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  ++activations_;
  MarkHierarchyChanged();
  bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

// Runs the callbacks for a change already made, this object's components first and then its
// children. Any callback may destroy objects, so the token and the Refs are checked again after
// each one.
void GameObject::PropagateActivation(bool nowActive) {
  Engine& engine = Engine::Instance();
  auto self = AliveToken();
  // Snapshots: a callback may add or remove components and children.
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c || c->destroyQueued_) continue;
    if (nowActive) {
      if (!activeInHierarchy()) return;  // a callback switched us off again
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (!ref) continue;
      }
      if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
        // Set before OnEnable runs, so a nested activation from inside the callback doesn't enable
        // the component twice.
        c->enabledCalled_ = true;
        engine.RegisterStart(c);
        c->OnEnable();
      }
    } else if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
      // Comes after OnDisable so that routines started in that callback are stopped too.
      engine.StopRoutinesOf(c);
    } else {
      engine.StopRoutinesOf(c);
    }
    if (self.expired()) return;
  }
  std::vector<Ref<GameObject>> kids;
  kids.reserve(children_.size());
  for (auto& ch : children_) kids.emplace_back(ch.get());
  for (auto& ref : kids) {
    GameObject* ch = ref.get();
    // A child that is itself switched off saw no change in its effective state, and one moved
    // elsewhere by a callback no longer follows this object.
    if (ch && ch->activeSelf_ && ch->parent_ == this) ch->PropagateActivation(nowActive);
    if (self.expired()) return;
  }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ && (newParent || scene_)) return;
  // Children are owned by their parent, so a loop would cut the subtree off from every scene and
  // leave it owning itself.
  if (newParent && (newParent == this || newParent->IsChildOf(this))) {
    Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant");
    return;
  }
  // World values are taken while the old parent still applies; after the move they would be
  // computed from the new one.
  Vec3 worldPos = transform_.position();
  Vec3 worldRot = transform_.eulerAngles();
  Vec3 worldScale = transform_.lossyScale();
  bool was = activeInHierarchy();

  Scene* oldScene = scene();
  if (parent_) parent_->MarkHierarchyChanged();
  auto& from = Siblings();
  auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
  // Ownership is moved out before the slot is erased; erasing a filled slot would delete this very
  // object.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);

  parent_ = newParent;
  ++activations_;
  if (newParent) {
    // Keeps the new ancestors' masks covering this subtree, as AddColliderLayers expects.
    if (colliderLayers_) newParent->AddColliderLayers(colliderLayers_);
    scene_ = nullptr;
    newParent->children_.push_back(std::move(owned));
  } else {
    scene_ = oldScene ? oldScene : &Engine::Instance().persistentScene();
    scene_->roots_.push_back(std::move(owned));
  }

  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetEulerAngles(worldRot);
    Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::One();
    // World scale 2 under a parent scale of 4 gives local 0.5. A parent scale near zero can't be
    // divided by, so the world value is used as it is.
    auto div = [](float a, float b) { return std::fabs(b) < 1e-6f ? a : a / b; };
    transform_.SetLocalScale(
        {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  transform_.MarkChanged();
  MarkHierarchyChanged();
  bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

int GameObject::GetSiblingIndex() const {
  auto& sib = const_cast<GameObject*>(this)->Siblings();
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto& sib = Siblings();
  int cur = GetSiblingIndex();
  // Out-of-range indexes go to the nearest end: among four siblings 9 becomes 3, and -1 becomes 0.
  int target = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (cur == target) return;
  auto owned = std::move(sib[static_cast<std::size_t>(cur)]);
  sib.erase(sib.begin() + cur);
  // The target counts positions after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
  sib.insert(sib.begin() + target, std::move(owned));
  transform_.MarkChanged();
  MarkHierarchyChanged();
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* g = parent_; g; g = g->parent_)
    if (g == ancestor) return true;
  return false;
}

GameObject* GameObject::FindChild(std::string_view name) { return FindActiveByName(this, name); }

// Walks one part at a time and ends with null at the first part not found. An empty path gives
// this object, empty parts as in "a//b" are skipped, and among children of equal name the first
// not queued for destruction wins.
GameObject* GameObject::FindPath(std::string_view path) {
  GameObject* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    GameObject* next = nullptr;
    if (part.size() > 1 && part[0] == '#') {  // "#3": the child at index 3
      int idx = std::atoi(std::string(part.substr(1)).c_str());
      next = cur->GetChild(idx);
    } else {
      for (auto& c : cur->children_)
        if (c->name_ == part && !c->destroyQueued_) {
          next = c.get();
          break;
        }
    }
    cur = next;
  }
  return cur;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  MarkHierarchyChanged();
  Engine& engine = Engine::Instance();
  if (raw->typeName_.empty()) raw->typeName_ = engine.registry().NameOf(*raw);
  engine.RegisterComponent(raw);
  // While building or inactive, the component stays unawakened; PropagateActivation wakes it once
  // the object becomes active.
  if (engine.building() || !activeInHierarchy()) return raw;
  auto alive = raw->AliveToken();
  raw->awoken_ = true;
  raw->Awake();
  // Awake may have destroyed the component, so the token is tested before any of its fields.
  if (alive.expired() || raw->destroyQueued_) return raw;
  if (raw->enabled_ && !raw->enabledCalled_ && activeInHierarchy()) {
    raw->enabledCalled_ = true;
    engine.RegisterStart(raw);
    raw->OnEnable();
  }
  return raw;
}

// The list that owns this object. A root needs its scene set before this is called.
std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
  return parent_ ? parent_->children_ : scene_->roots_;
}

void Destroy(GameObject* object, float delaySeconds) {
  if (!object || !Engine::Exists()) return;
  if (delaySeconds > 0)
    Engine::Instance().QueueDestroyAfter(object, delaySeconds);
  else
    Engine::Instance().QueueDestroy(object);
}

void Destroy(Component* component) {
  if (component && Engine::Exists()) Engine::Instance().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Scenes hold whole trees by their roots, so keeping a nested object also keeps everything else
  // under its root.
  GameObject* root = object;
  while (root->parent()) root = root->parent();
  if (root != object)
    Log::Warning("DontDestroyOnLoad: '" + object->name() + "' is not top-level; keeping its root");
  Engine& e = Engine::Instance();
  Scene* from = root->scene();
  Scene* to = &e.persistentScene();
  if (from == to || !from) return;
  e.MoveRootToScene(root, from, to);
}

}  // namespace engine
