// SPDX-License-Identifier: MIT
#include <functional>
#include <vector>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::Destroy;
using engine::GameObject;
using engine::Ref;
using Strings = std::vector<std::string>;

// Drives the engine's object lifecycle frame by frame and checks waking, enabling, destruction,
// time scaling, scene loads and hierarchy changes. Each test builds objects, steps time through
// the fixture or the engine, and then reads back object state, handles or the journal. Journal
// entries have the form "label:Event", so their order shows the order of the callbacks. The
// journal is reached through a static accessor, so all recorders share it and SetUp must empty it
// before each test.
class Lifecycle : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Recorder::Journal().clear();
  }
  // The label is set only after AddComponent returns. On an active object Awake and OnEnable have
  // already been journaled under the default "r", so only later events carry `label`; on an
  // inactive object every event does.
  Recorder* Add(GameObject* go, const char* label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  Strings& journal() { return Recorder::Journal(); }
};

TEST_F(Lifecycle, CreationRunsAwakeAndEnableAtOnceAndStartBeforeTheFirstUpdate) {
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  // Awake and OnEnable ran with the label still at its default.
  EXPECT_EQ(journal(), (Strings{"r:Awake", "r:OnEnable"}));
  StepFrames(1);
  // One update has already run by now, yet Start is still the last entry: updates are counted in
  // `updates` and not journaled.
  EXPECT_EQ(journal().back(), "r:Start");
  EXPECT_EQ(r->updates, 1);
  StepFrames(2);
  EXPECT_EQ(r->updates, 3);
}

// activeInHierarchy read again and again along a chain, while ancestors are switched and the
// object moves between parents: each read tells the tree as it is now.
TEST_F(Lifecycle, BeingActiveInTheHierarchyFollowsEveryAncestorAndMove) {
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", root);
  auto* leaf = GameObject::Create("leaf", mid);
  auto* elsewhere = GameObject::Create("elsewhere");
  struct Change {
    std::function<void()> change;
    bool leafActive, midActive;
  };
  // The rows are cumulative: each change acts on the tree left by the rows before it. Row 4 puts
  // leaf back under mid while root is still off, so both read false; row 5 switches root on and
  // both turn true without being touched themselves.
  const std::vector<Change> changes{
      {[] {}, true, true},
      {[&] { root->SetActive(false); }, false, false},
      {[&] { leaf->SetParent(elsewhere); }, true, false},
      {[&] { elsewhere->SetActive(false); }, false, false},
      {[&] { leaf->SetParent(mid); }, false, false},
      {[&] { root->SetActive(true); }, true, true},
      {[&] { mid->SetActive(false); }, false, false},
      {[&] { mid->SetParent(elsewhere); }, false, false},
      {[&] { mid->SetActive(true); }, false, false},
      {[&] { elsewhere->SetActive(true); }, true, true},
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i].change();
    // The second read follows with no change in between, so an answer remembered by the first read
    // is checked too.
    for (int again = 0; again < 2; ++again) {
      EXPECT_EQ(leaf->activeInHierarchy(), changes[i].leafActive) << "after change " << i;
      EXPECT_EQ(mid->activeInHierarchy(), changes[i].midActive) << "after change " << i;
    }
  }
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndStopsUpdates) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent);
  Add(parent, "p");
  auto* c = Add(child, "c");
  // Lets Start run and be journaled before the clear, so that it cannot turn up in the lists
  // compared below.
  StepFrames(1);
  journal().clear();
  parent->SetActive(false);
  EXPECT_EQ(journal(), (Strings{"p:OnDisable", "c:OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  // Only the effective state follows the parent. The child's own flag stays set, which is why
  // switching the parent back on is enough to enable the child again.
  EXPECT_TRUE(child->activeSelf());
  int before = c->updates;
  StepFrames(3);
  EXPECT_EQ(c->updates, before);
  journal().clear();
  parent->SetActive(true);
  // Waking happens once: a second activation brings OnEnable without another Awake, parent before
  // child.
  EXPECT_EQ(journal(), (Strings{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(Lifecycle, AnObjectCreatedInactiveWakesOnFirstActivation) {
  auto* go = GameObject::Create("a");
  // Must come before Add: a component added to an active object wakes at once. Here the label is
  // in place before Awake, so the entries read "x" and not "r".
  go->SetActive(false);
  Add(go, "x");
  EXPECT_TRUE(journal().empty());
  go->SetActive(true);
  EXPECT_EQ(journal(), (Strings{"x:Awake", "x:OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadEmpty) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent);
  Add(parent, "p");
  Add(child, "c");
  Ref<GameObject> pref(parent), cref(child);
  // The handles are taken before the destroy, covering the object itself, a child that goes down
  // with it, and a component on that child.
  Ref<Recorder> rref(child->GetComponent<Recorder>());
  StepFrames(1);
  journal().clear();
  Destroy(parent);
  EXPECT_TRUE(pref);  // still there until the frame ends
  EXPECT_TRUE(journal().empty());
  StepFrames(1);
  EXPECT_FALSE(pref);
  EXPECT_FALSE(cref);
  EXPECT_FALSE(rref);
  // The whole subtree is disabled, parent first, before the first OnDestroy runs.
  EXPECT_EQ(journal(), (Strings{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
  EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(Lifecycle, DestroyAfterADelayUsesScaledTime) {
  auto* go = GameObject::Create("a");
  Ref<GameObject> ref(go);
  // The delay runs to 0.5 of scaled time: 0.4 passes, the second at scale 0 adds nothing, and the
  // last 0.2 brings the total to 0.6, past the limit.
  Destroy(go, 0.5f);
  StepSeconds(0.4);
  EXPECT_TRUE(ref);
  engine::Time::SetTimeScale(0);
  StepSeconds(1);
  EXPECT_TRUE(ref);
  engine::Time::SetTimeScale(1);
  StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
  auto* go = GameObject::Create("a");
  auto* r = Add(go, "x");
  Ref<Recorder> ref(r);
  Destroy(r);
  // Look-ups skip the component from the moment of the call, while OnDestroy and the emptying of
  // handles are checked after the frame.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // gone for look-ups at once
  StepFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal().back(), "x:OnDestroy");
  EXPECT_EQ(GameObject::Find("a"), go);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
  struct Fixed : engine::Component {
    int steps = 0;
    void FixedUpdate() override {
      ++steps;
      EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.02f);
    }
  };
  auto* f = GameObject::Create("a")->AddComponent<Fixed>();
  StepFrames(1);  // Start happens after this frame's fixed steps
  // Drops whatever the first frame counted, so that the next check covers exactly one second: 1.0
  // / 0.02 = 50 steps.
  f->steps = 0;
  StepSeconds(1.0);
  EXPECT_EQ(f->steps, 50);
  engine::Time::SetTimeScale(0);
  StepSeconds(1.0);
  // At time scale 0 no fixed step is due, so the count stays where it was.
  EXPECT_EQ(f->steps, 50);
}

TEST_F(Lifecycle, FrameTimeIsCapped) {
  // A single frame of 5 seconds, passed straight to the engine; the frame time reads as the cap
  // instead of 5.
  engine().Step(5.0);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), engine::Time::kMaxFrame);
}

TEST_F(Lifecycle, SceneLoadKeepsPersistentObjectsAndDropsTheRest) {
  ASSERT_TRUE(engine().LoadSceneNow("LoginScene"));
  auto* keep = GameObject::Create("keep");
  auto* drop = GameObject::Create("drop");
  engine::DontDestroyOnLoad(keep);
  Add(drop, "d");
  Ref<GameObject> keepRef(keep), dropRef(drop);
  // Only requests the load. The old scene's objects live on until the next frame, so `dropRef`
  // still holds right after the call.
  engine().LoadScene("LobbyScene");
  EXPECT_TRUE(dropRef);
  StepFrames(1);
  EXPECT_EQ(engine().activeSceneName(), "LobbyScene");
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(dropRef);
  EXPECT_EQ(journal().back(), "d:OnDestroy");
  EXPECT_EQ(GameObject::Find("keep"), keep);
}

TEST_F(Lifecycle, AsyncSceneLoadCompletesOnALaterFrame) {
  ASSERT_TRUE(engine().LoadSceneNow("LoginScene"));
  auto op = engine().LoadSceneAsync("TileMapScene");
  EXPECT_FALSE(op->isDone);
  StepFrames(1);
  // The old scene stays active while the load is pending; the test asks only that it is finished
  // by the fourth frame.
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine().activeSceneName(), "LoginScene");
  StepFrames(3);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine().activeSceneName(), "TileMapScene");
  auto missing = engine().LoadSceneAsync("NoSuchScene");
  // An unknown scene is reported as done at once with `failed` set, so code that waits on isDone
  // must look at `failed` as well.
  EXPECT_TRUE(missing->isDone);
  EXPECT_TRUE(missing->failed);
}

TEST_F(Lifecycle, ChildSearchIsDepthFirstAndSkipsInactiveObjects) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root);
  auto* hiddenTarget = GameObject::Create("target", a);
  auto* b = GameObject::Create("b", root);
  auto* visibleTarget = GameObject::Create("target", b);
  EXPECT_EQ(root->FindChild("target"), hiddenTarget);
  a->SetActive(false);
  // Switching off `a` hides its child although the child's own flag is untouched, so the search
  // goes on to the branch under `b`.
  EXPECT_EQ(root->FindChild("target"), visibleTarget);
  EXPECT_EQ(root->FindPath("a/target"), hiddenTarget);  // paths see inactive objects
  EXPECT_EQ(GameObject::Find("target"), visibleTarget);
  b->SetActive(false);
  EXPECT_EQ(GameObject::Find("target"), nullptr);
}

TEST_F(Lifecycle, HierarchyOrderAndReparenting) {
  auto* p = GameObject::Create("p");
  p->transform().SetLocalPosition({10, 0});
  p->transform().SetLocalScale({2, 2, 1});
  auto* a = GameObject::Create("a", p);
  auto* b = GameObject::Create("b", p);
  auto* c = GameObject::Create("c", p);
  a->transform().SetAsLastSibling();
  // Moving a to the end turns a, b, c into b, c, a.
  EXPECT_EQ(p->GetChild(2), a);
  EXPECT_EQ(b->GetSiblingIndex(), 0);
  c->transform().SetLocalPosition({1, 1});
  // The parent's scale applies before its position: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
  EXPECT_EQ(c->transform().position(), (engine::Vec3{12, 2, 0}));
  // With true the world placement is kept, so the parent's scale of 2 moves into c's local scale.
  c->SetParent(nullptr, true);
  EXPECT_EQ(c->transform().position(), (engine::Vec3{12, 2, 0}));
  EXPECT_EQ(c->transform().localScale(), (engine::Vec3{2, 2, 1}));
  // With false the local values are kept as they are, so the old world position (12, 2) becomes
  // the local one. The child joins at the end, giving b, a, c.
  c->SetParent(p, false);
  EXPECT_EQ(c->transform().localPosition(), (engine::Vec3{12, 2, 0}));
  EXPECT_EQ(p->GetChild(2), c);
}

TEST_F(Lifecycle, MirroringAboutYFlipsChildPositions) {
  auto* p = GameObject::Create("p");
  auto* c = GameObject::Create("c", p);
  c->transform().SetLocalPosition({1, 0});
  p->transform().SetLocalEulerAngles({0, 180, 0});
  // Half a turn about Y maps x to -x, so the child at 1 lands at -1; the tolerance absorbs
  // rounding in the rotation.
  EXPECT_NEAR(c->transform().position().x, -1, 1e-5);
}

}  // namespace
}  // namespace dusk::test
