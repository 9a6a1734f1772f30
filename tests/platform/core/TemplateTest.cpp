// SPDX-License-Identifier: MIT
#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::GameObject;

// Turns JSON text into object trees and checks the result, then checks which resource names may be
// loaded and how assets are listed. The text goes through Parse to a Template, and Instantiate
// builds the objects, fills in component fields, resolves references and only then runs the hooks,
// which Recorder journals. Component types are looked up by name, so the fixture registers
// Recorder before any test instantiates this tree. Live objects can be instantiated too, which
// copies their current state.
constexpr const char* kTree = R"({
  "version": 1,
  "root": {
    "name": "Panel", "tag": "Player", "layer": "Npc",
    "transform": {"position": [1, 2, 0], "rotation": [0, 0, 90], "scale": [2, 2, 1]},
    "components": [{"type": "Recorder", "fields": {"label": "panel", "speed": 7, "target": {"ref": "Body/Hand"}}}],
    "children": [
      {"name": "Body", "children": [{"name": "Hand", "active": false}]},
      {"name": "Extra", "components": [{"type": "NoSuchType"}]}
    ]
  }
})";

class Templates : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine().registry().Register<Recorder>("Recorder");
    Recorder::Journal().clear();
  }
  // Failure is reported with the parser's message through EXPECT, because ASSERT can only be used
  // in functions returning void.
  std::shared_ptr<engine::Template> Parse(const char* text) {
    std::string error;
    auto t = engine::Template::Parse(text, "test", error);
    EXPECT_TRUE(t) << error;
    return t;
  }
};

TEST_F(Templates, InstantiateBuildsTheTreeResolvesReferencesThenWakesIt) {
  auto t = Parse(kTree);
  auto* parent = GameObject::Create("parent");
  GameObject* go = engine::Instantiate(*t, parent);
  ASSERT_TRUE(go);
  EXPECT_EQ(go->parent(), parent);
  EXPECT_EQ(go->tag(), "Player");
  // The layer is written by name in the template and read back as its number.
  EXPECT_EQ(go->layer(), 7);
  EXPECT_EQ(go->transform().localPosition(), (engine::Vec3{1, 2, 0}));
  auto* r = go->GetComponent<Recorder>();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->speed, 7);
  // The reference is a path from the template's root, and it resolves even though Hand is
  // inactive.
  EXPECT_EQ(r->target.get(), go->FindPath("Body/Hand"));
  EXPECT_FALSE(go->FindPath("Body/Hand")->activeSelf());
  // Fields were read before Awake ran.
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"panel:Awake", "panel:OnEnable"}));
  // An unknown type costs only that component and a log line; the rest of the tree is still built.
  EXPECT_TRUE(engine::Log::Contains("unknown component type \"NoSuchType\""));
}

TEST_F(Templates, ACloneRoundTripsFieldsAndPointsIntoTheCopy) {
  auto t = Parse(kTree);
  GameObject* original = engine::Instantiate(*t);
  auto* outside = GameObject::Create("outside");
  auto* extra = original->FindPath("Extra")->AddComponent<Recorder>();
  extra->target = outside;

  // Copies the live object, not the template, so the Recorder added to Extra above is included.
  GameObject* copy = engine::Instantiate(original);
  auto* r = copy->GetComponent<Recorder>();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->label, "panel");
  EXPECT_EQ(r->speed, 7);
  EXPECT_EQ(r->target.get(), copy->FindPath("Body/Hand"));  // inside: remapped to the copy
  // A target outside the copied tree has no counterpart in the copy, so it keeps pointing at the
  // same object.
  EXPECT_EQ(copy->FindPath("Extra")->GetComponent<Recorder>()->target.get(), outside);
  EXPECT_EQ(copy->transform().localEulerAngles(), (engine::Vec3{0, 0, 90}));
  EXPECT_FALSE(copy->FindPath("Body/Hand")->activeSelf());
}

TEST_F(Templates, MalformedAndNewerTemplatesAreRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(engine::Template::Parse("{not json", "broken", error));
  // The source name passed to Parse appears in the message, so a bad asset can be traced.
  EXPECT_NE(error.find("broken"), std::string::npos);
  EXPECT_FALSE(engine::Template::Parse(R"({"version": 99, "root": {}})", "future", error));
  EXPECT_NE(error.find("newer"), std::string::npos);
  EXPECT_FALSE(engine::Template::Parse(R"({"version": 1})", "noroot", error));
}

TEST_F(Templates, BadFieldValuesAreLoggedAndTheDefaultStays) {
  // The version key is left out here and the text still parses, whereas a missing root is an
  // error.
  auto t = Parse(
      R"({"root": {"name": "x", "components": [{"type": "Recorder", "fields": {"speed": "fast"}}]}})");
  GameObject* go = engine::Instantiate(*t);
  // A string can't fill an int field, so speed keeps its initial 0 and the object is created all
  // the same.
  EXPECT_EQ(go->GetComponent<Recorder>()->speed, 0);
  EXPECT_TRUE(engine::Log::Contains("speed"));
}

// Two dots are refused only as a whole path segment, so "a..b/c" passes while "Ui/../../etc" does
// not. Absolute paths, backslashes and drive letters are refused as well.
TEST(ResourceNames, NamesThatLeaveTheAssetRootAreRefused) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {
      {"Ui/UiLobby/UILobby", true}, {"a..b/c", true}, {"../secret", false}, {"Ui/../../etc", false},
      {"/etc/passwd", false},       {"Ui\\x", false}, {"C:/x", false}};
  for (auto& c : cases) EXPECT_EQ(engine::Resources::IsSafeName(c.name), c.safe) << c.name;
}

TEST_F(Templates, RefusedNamesAreLoggedAndNeverOpened) {
  EXPECT_FALSE(engine::Resources::LoadTemplate("../../etc/passwd"));
  EXPECT_TRUE(engine::Log::Contains("refused"));
  EXPECT_FALSE(engine::Resources::LoadText("/etc/passwd"));
}

TEST_F(Templates, ListAllGivesEveryAssetUnderAFolderInNameOrder) {
  auto names = engine::Resources::ListAll("", {".json"}, "scenes");
  // Names come back sorted and without their extension, and the comparison is exact, so an
  // additional match would fail it.
  EXPECT_EQ(names, (std::vector<std::string>{"GamePermission", "LobbyScene", "LoginScene",
                                             "TestScene", "TileMapScene"}));
}

}  // namespace
}  // namespace dusk::test
