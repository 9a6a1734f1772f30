// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/RegisterAnimComponents.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonCache.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::GameObject;
using engine::SkeletonAnimation;
using engine::TrackEntry;

// Absolute tolerance for values that come out of interpolation; values expected to be untouched
// are compared with EXPECT_FLOAT_EQ instead.
constexpr float kTol = 1e-4f;

// A small figure: a body with a head and an arm drawn behind the body.
constexpr const char* kFigure = R"({
  "version": 1, "skeleton": true,
  "parts": [
    {"name": "body", "sprite": "Test/Figure/body", "position": [0, 0.5]},
    {"name": "head", "parent": "body", "sprite": "Test/Figure/head", "position": [0, 0.4],
     "pivot": [0.5, 0], "size": [0.4, 0.4]},
    {"name": "arm", "parent": "body", "sprite": "Test/Figure/arm", "rotation": 10,
     "color": "#ff0000"}
  ],
  "drawOrder": ["arm", "body"],
  "animations": {
    "stand": {"duration": 1, "parts": {"head": {"position": [[0, 0, 0], [0.5, 0, 0.2], [1, 0, 0]]}}},
    "walk": {"duration": 0.5, "parts": {"arm": {"rotation": [[0, -20], [0.5, 20]]},
                                        "body": {"scale": [[0, 1, 1], [0.5, 1, 0.5]]}}},
    "attack": {"duration": 0.4, "parts": {"arm": {"rotation": [[0, 0], [0.4, 90]],
                                                   "alpha": [[0, 1], [0.4, 0.5]]}}},
    "hit": {"parts": {"body": {"color": [[0, "#ffffff"], [0.25, "#ff0000"]]}}}
  }
})";

class SkeletonAnimationTest : public EngineFixture {
 protected:
  // The parsed data has to be in the cache before SetSkeletonData asks for it by name. Registering
  // the components lets the template test create a SkeletonAnimation from its type name.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterAnimComponents(engine().registry());
    std::string error;
    auto data = engine::SkeletonData::Parse(kFigure, "Test/Figure", error);
    ASSERT_TRUE(data) << error;
    engine().Service<engine::SkeletonCache>().Add("Test/Figure", data);
    figure = GameObject::Create("Body");
    anim = figure->AddComponent<SkeletonAnimation>();
    ASSERT_TRUE(anim->SetSkeletonData("Test/Figure"));
    // Each completion is noted with the frame it fell on, so tests check the moment as well as the
    // count: a 0.4 s clip started at frame 0 gives "attack@24" at 60 frames a second.
    anim->Complete.Add(this, [this](const TrackEntry& e) {
      completions.push_back(e.animation + "@" + std::to_string(engine().frameCount()));
    });
  }
  // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when a product such as
  // 0.2 * 60 lands a hair under 12.
  void Run(double seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
  // Goes through FindPart each time because asking for a part is what brings its pose up to date.
  // The name must exist, as the result is used without a null check.
  engine::Transform& Part(const char* name) { return anim->FindPart(name)->transform(); }

  GameObject* figure = nullptr;
  SkeletonAnimation* anim = nullptr;
  std::vector<std::string> completions;
};

// Both the entry's own onComplete and the component's Complete must fire once, though 2 s is five
// times the clip's length.
TEST_F(SkeletonAnimationTest, AOnceClipCompletesOnceAndHoldsItsLastFrame) {
  int own = 0;
  auto e = anim->SetAnimation(0, "attack", false);
  ASSERT_TRUE(e);
  e->onComplete = [&](const TrackEntry&) { ++own; };
  Run(2);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(completions, (std::vector<std::string>{"attack@24"}));
  EXPECT_EQ(anim->AnimationName(), "attack");
  // Setup rotation 10 plus the last key, 90.
  EXPECT_NEAR(Part("arm").localEulerAngles().z, 100, kTol);
}

TEST_F(SkeletonAnimationTest, ALoopingClipCompletesAtEveryLoopEnd) {
  anim->SetAnimation(0, "walk", true);
  // 105 frames with a loop end every 30, so the fourth end at frame 120 is not reached.
  Run(1.75);
  EXPECT_EQ(completions, (std::vector<std::string>{"walk@30", "walk@60", "walk@90"}));
}

TEST_F(SkeletonAnimationTest, AClearedClipNeverCompletesAndThePoseStays) {
  anim->SetAnimation(0, "walk", true);
  Run(0.25);
  const float rotation = Part("arm").localEulerAngles().z;
  anim->ClearTracks();
  Run(2);
  EXPECT_TRUE(completions.empty());
  EXPECT_EQ(anim->AnimationName(), "");
  EXPECT_FLOAT_EQ(Part("arm").localEulerAngles().z, rotation);
  // Clearing tracks does not bring the setup pose back; it has to be asked for.
  anim->SetToSetupPose();
  EXPECT_FLOAT_EQ(Part("arm").localEulerAngles().z, 10);

  // The same rule for a single track: attack is cleared at 0.2 s, halfway through, and must not
  // complete later.
  anim->SetAnimation(1, "attack", false);
  Run(0.2);
  anim->ClearTrack(1);
  Run(1);
  EXPECT_TRUE(completions.empty());
}

// The parts take the tracks' pose when a frame is drawn or a part is asked for; a clear keeps
// the pose the tracks had at that moment, whether anybody looked or not.
TEST_F(SkeletonAnimationTest, ThePoseReachesThePartsWhenDrawnAndStaysAtAClear) {
  // Fetched before the clip starts and then read directly, so the first check sees a new rotation
  // only if RenderFrame itself posed the parts.
  GameObject* arm = anim->FindPart("arm");
  auto& render = engine().Service<engine::RenderSystem>();
  ASSERT_TRUE(render.OpenOffscreen(64, 36));
  // 8 frames are 0.133 s, or 0.267 of the clip: the key is -20 + 10.67 = -9.33, and with the setup
  // rotation the arm stands at about 0.67 degrees.
  const float walkAt8 = 10 - 20 + 40 * (8 / 60.f) / 0.5f;  // setup 10, keys -20 .. 20 in 0.5 s
  anim->SetAnimation(0, "walk", true);
  StepFrames(8);
  render.RenderFrame();
  EXPECT_NEAR(arm->transform().localEulerAngles().z, walkAt8, kTol);
  StepFrames(4);
  // Nothing has been drawn or asked for since frame 8, so the clear must itself bring the parts up
  // to frame 12: 10 - 20 + 16 = 6 degrees.
  anim->ClearTracks();
  StepFrames(30);
  EXPECT_NEAR(Part("arm").localEulerAngles().z, 10 - 20 + 40 * (12 / 60.f) / 0.5f, kTol);
}

TEST_F(SkeletonAnimationTest, AClipReplacedBeforeItsEndDoesNotComplete) {
  int attackDone = 0;
  anim->SetAnimation(0, "attack", false)->onComplete = [&](const TrackEntry&) { ++attackDone; };
  Run(0.3);
  anim->SetAnimation(0, "stand", false);
  Run(2);
  EXPECT_EQ(attackDone, 0);
  // attack is replaced at frame 18, six frames before its end, and stand takes 60 frames from
  // there: 18 + 60 = 78.
  EXPECT_EQ(completions, (std::vector<std::string>{"stand@78"}));
}

TEST_F(SkeletonAnimationTest, ACompletionHandlerMayChainTheNextClip) {
  // First swing, then the second, then back to standing.
  auto first = anim->SetAnimation(0, "attack", false);
  // The handler replaces the entry that is just completing, on the same track. walk starts at
  // frame 24 and ends 30 frames later at 54; stand is still in its first loop when the run stops
  // at frame 60, so it adds no completion.
  first->onComplete = [&](const TrackEntry&) {
    anim->SetAnimation(0, "walk", false)->onComplete = [&](const TrackEntry&) {
      anim->SetAnimation(0, "stand", true);
    };
  };
  Run(1);
  EXPECT_EQ(completions, (std::vector<std::string>{"attack@24", "walk@54"}));
  EXPECT_EQ(anim->AnimationName(), "stand");
}

TEST_F(SkeletonAnimationTest, KeyframesInterpolateLinearlyFromTheSetupPose) {
  struct Case {
    double at;
    float headY;  // setup 0.4 plus the key
  };
  const Case cases[] = {{0, 0.4f}, {0.25, 0.5f}, {0.5, 0.6f}, {0.75, 0.5f}};
  anim->SetAnimation(0, "stand", true);
  double now = 0;
  for (const auto& c : cases) {
    // The clip plays on from case to case, so only the difference is stepped. The first case steps
    // no frame and reads the pose at time 0.
    Run(c.at - now);
    now = c.at;
    EXPECT_NEAR(Part("head").localPosition().y, c.headY, kTol) << "at " << c.at;
  }
  anim->SetAnimation(0, "walk", false);
  // 0.15 s is 0.3 of walk: the arm's key is -20 + 12 = -8 and the body's height factor 1 - 0.15 =
  // 0.85. Rotation keys add to the setup value, scale keys multiply it.
  Run(0.15);
  EXPECT_NEAR(Part("arm").localEulerAngles().z, 2, kTol);  // setup 10 + key -8
  EXPECT_NEAR(Part("body").localScale().y, 0.85f, kTol);   // setup 1 x key 0.85
  Run(1);
  EXPECT_NEAR(Part("arm").localEulerAngles().z, 30, kTol);  // held after the last key
  anim->SetAnimation(0, "hit", false);                      // no duration: its last key
  // The last key at 0.25 s sets the length, so this is 0.6 of the way from white to red: green
  // falls to 0.4 while red stays at 1.
  Run(0.15);
  auto body = anim->renderers()[1];
  EXPECT_NEAR(body->color().g, 0.4f, kTol);
  EXPECT_FLOAT_EQ(body->color().r, 1);
}

// At 0.2 s attack is half done, giving the arm 45 degrees and alpha 0.75, and walk is 0.4 through,
// giving a body scale of 0.8. walk's own arm key would be -4 there; it is replaced, not added.
TEST_F(SkeletonAnimationTest, AHigherTrackOverridesOnlyWhatItKeys) {
  anim->SetAnimation(0, "walk", true);
  anim->SetAnimation(1, "attack", false);
  Run(0.2);
  EXPECT_NEAR(Part("arm").localEulerAngles().z, 10 + 45, kTol);  // attack's key wins
  EXPECT_NEAR(Part("body").localScale().y, 0.8f, kTol);          // walk still scales the body
  auto arm = anim->renderers()[0];
  EXPECT_NEAR(arm->color().a, 0.75f, kTol);
  EXPECT_FLOAT_EQ(arm->color().r, 1);  // setup red kept
  EXPECT_FLOAT_EQ(arm->color().g, 0);
}

// The failed call returns null and leaves track 0 alone, so walk still reaches its loop end 30
// frames later.
TEST_F(SkeletonAnimationTest, UnknownAnimationWarnsNamingSkeletonAndClipAndChangesNothing) {
  anim->SetAnimation(0, "walk", true);
  EXPECT_EQ(anim->SetAnimation(0, "js_walk", true), nullptr);
  EXPECT_TRUE(engine::Log::Contains("skeleton \"Figure\" has no animation \"js_walk\""));
  EXPECT_EQ(anim->AnimationName(), "walk");
  Run(0.5);
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(SkeletonAnimationTest, TimeScalesAndUnscaledTime) {
  // At double speed 0.2 s of frames covers the 0.4 s clip.
  anim->timeScale = 2;
  anim->SetAnimation(0, "attack", false);
  Run(0.2);
  EXPECT_EQ(completions.size(), 1u);

  anim->timeScale = 1;
  anim->SetAnimation(0, "attack", false);
  engine().SetTimeScale(0);
  Run(1);
  EXPECT_EQ(completions.size(), 1u);  // game paused: the figure stands still
  // The clip has not moved while time scale was 0, so it needs its full 0.4 s from here, now
  // counted without the engine's scale.
  anim->unscaledTime = true;
  Run(0.4);
  EXPECT_EQ(completions.size(), 2u);
}

TEST_F(SkeletonAnimationTest, PartsDrawInDrawOrderAtTheFiguresSortingOrderWithTheFill) {
  // drawOrder names just arm and body; head, which it leaves out, comes after them. Because head
  // has a pivot, its picture is a separate object, and its offset does not shift the part itself.
  auto rs = anim->renderers();
  ASSERT_EQ(rs.size(), 3u);
  EXPECT_EQ(rs[0]->gameObject()->name(), "arm");
  EXPECT_EQ(rs[1]->gameObject()->name(), "body");
  EXPECT_EQ(rs[2]->gameObject()->name(), "head#picture");
  EXPECT_LT(rs[0]->serial(), rs[1]->serial());
  EXPECT_LT(rs[1]->serial(), rs[2]->serial());
  // The head's pivot sits at its bottom: the picture is lifted by half its height.
  EXPECT_NEAR(rs[2]->transform().localPosition().y, 0.2f, kTol);

  anim->SetSortingOrder(-1);
  engine::MaterialPropertyBlock block;
  // Reading the block before changing it keeps the properties it already holds when it is set
  // again.
  anim->GetPropertyBlock(block);
  block.SetColor("_FillColor", engine::Color::White());
  block.SetFloat("_FillPhase", 1);
  anim->SetPropertyBlock(block);
  for (auto* r : rs) {
    EXPECT_EQ(r->sortingOrder(), -1);
    EXPECT_FLOAT_EQ(r->fillPhase(), 1);
  }
  anim->SetFillPhase(0);
  // SetFillPhase and the property block share one value: the block must read back 0, and the
  // default of -1 would show that the property was absent.
  anim->GetPropertyBlock(block);
  EXPECT_FLOAT_EQ(block.GetFloat("_FillPhase", -1), 0);
  for (auto* r : rs) EXPECT_FLOAT_EQ(r->fillPhase(), 0);
}

TEST_F(SkeletonAnimationTest, SwappingSkeletonDataRebuildsThePartsAndClearsWithoutCompleting) {
  std::string error;
  auto other = engine::SkeletonData::Parse(
      R"({"version": 1, "skeleton": true, "parts": [{"name": "blob", "sprite": "Test/blob"}],
          "animations": {"js_walk": {"duration": 0.5}}})",
      "Test/Zombie", error);
  ASSERT_TRUE(other) << error;
  anim->SetSortingOrder(3);
  anim->SetAnimation(0, "walk", true);
  Run(0.25);
  // A Ref turns empty when its object is destroyed, so it can be tested after the swap, where a
  // plain pointer would dangle.
  engine::Ref<GameObject> oldArm = anim->FindPart("arm");
  anim->SetSkeletonData(other);
  EXPECT_EQ(anim->AnimationName(), "");
  ASSERT_EQ(anim->renderers().size(), 1u);
  EXPECT_EQ(anim->renderers()[0]->sortingOrder(), 3);
  EXPECT_EQ(anim->FindPart("arm"), nullptr);
  StepFrames(1);
  EXPECT_FALSE(oldArm);  // the old parts are gone by the end of the frame
  EXPECT_TRUE(anim->SetAnimation(0, "js_walk", true));
  Run(1);
  // 15 frames of walk and one more after the swap put the start at frame 16, so loops of 30 frames
  // end at 46 and 76. The cut-off walk leaves no entry, and the sorting order set earlier carries
  // over to the new parts.
  EXPECT_EQ(completions, (std::vector<std::string>{"js_walk@46", "js_walk@76"}));
}

TEST_F(SkeletonAnimationTest, TemplatesPlayTheirStartingClipAndClonesDoNotDoubleTheParts) {
  std::string error;
  auto t = engine::Template::Parse(R"({"version": 1, "root": {"name": "Zombie", "components": [
      {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "Test/Figure",
       "animationName": "walk", "loop": true, "sortingOrder": 2}}]}})",
                                   "zombie", error);
  ASSERT_TRUE(t) << error;
  GameObject* go = engine::Instantiate(*t);
  auto* a = go->GetComponent<SkeletonAnimation>();
  EXPECT_EQ(a->AnimationName(), "walk");
  EXPECT_EQ(a->renderers()[0]->sortingOrder(), 2);
  // The source already has its parts built as children. The copy must end up with one parts root,
  // not a cloned one beside one it builds itself.
  GameObject* copy = engine::Instantiate(go);
  // Destroyed objects go at the end of a frame, so a surplus root could still be counted without
  // this step.
  StepFrames(1);
  int roots = 0;
  for (const auto& ch : copy->children())
    if (ch->name() == SkeletonAnimation::kPartsRootName) ++roots;
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(copy->GetComponent<SkeletonAnimation>()->AnimationName(), "walk");
  EXPECT_EQ(copy->GetComponent<SkeletonAnimation>()->skeletonData()->name(), "Figure");
}

TEST_F(SkeletonAnimationTest, DestroyingTheFigureStopsCompletions) {
  anim->SetAnimation(0, "walk", true);
  Run(0.25);
  // Frame 15 of a 30-frame loop. The figure and its component go with this, so anim must not be
  // used afterwards.
  engine::Destroy(figure);
  Run(1);
  EXPECT_TRUE(completions.empty());
}

struct BadData {
  // text is the input to parse; message is a piece that must occur in the error, not the whole of
  // it.
  const char* text;
  const char* message;
};

// Parse alone is tested, so no engine is set up. Each input must give null and an error that names
// the fault, with its path in the data where there is one, such as rotation[1] for a key at 0.2 s
// after one at 0.5 s.
TEST(SkeletonData, MalformedDataIsRefusedNamingThePlace) {
  const BadData cases[] = {
      {R"({"version": 1, "skeleton": true, "parts": [{"name": "a", "parent": "b"}]})",
       "Test/Bad: parts[0].parent: \"b\" is not an earlier part"},
      {R"({"version": 2, "skeleton": true, "parts": []})", "version 2 is not supported"},
      {R"({"version": 1, "parts": []})", "not skeleton data"},
      {R"({"version": 1, "skeleton": true, "parts": [{"name": "a"}],
           "animations": {"x": {"parts": {"a": {"wobble": [[0, 1]]}}}}})",
       "animations.x.parts.a.wobble: unknown channel"},
      {R"({"version": 1, "skeleton": true, "parts": [{"name": "a"}],
           "animations": {"x": {"parts": {"a": {"rotation": [[0.5, 1], [0.2, 3]]}}}}})",
       "animations.x.parts.a.rotation[1]: keys must be in time order"},
      {R"({"version": 1, "skeleton": true, "parts": [{"name": "a"}],
           "animations": {"x": {"parts": {"a": {"position": [[0, 1]]}}}}})",
       "animations.x.parts.a.position[0]: cannot read [0,1]"},
      {R"({"version": 1, "skeleton": true, "parts": [{"name": "a", "scale": "big"}]})",
       "parts[0].scale: cannot read \"big\""},
      {"{not json", "not a JSON object"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(engine::SkeletonData::Parse(c.text, "Test/Bad", error), nullptr) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// Both calls fail, but the missing name is logged the first time alone, so many figures lacking
// the same data do not flood the log.
TEST_F(SkeletonAnimationTest, MissingSkeletonDataIsReportedOnce) {
  EXPECT_FALSE(anim->SetSkeletonData("Spine/NoSuchFigure"));
  EXPECT_FALSE(anim->SetSkeletonData("Spine/NoSuchFigure"));
  int lines = 0;
  for (const auto& l : engine::Log::Lines())
    if (l.find("skeleton data \"Spine/NoSuchFigure\" not found") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(anim->skeletonData()->name(), "Figure");  // the figure it had stays
}

}  // namespace
}  // namespace dusk::test
