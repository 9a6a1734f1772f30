// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::Layers;

// Builds game objects from short JSON templates and checks that physics components and layer masks
// take their fields from the text. The fixture registers the component types, and its builder
// wraps a list of components in a fixed root object, parses it and instantiates it. One test reads
// valid fields back and then clones the object to see that they carry over; the other feeds in
// unknown names and expects default values and a log entry. This component exists to put mask
// fields, which it visits by name, through the same path.
struct MaskHolder : engine::Component {
  engine::LayerMask a, b, c;
  void Fields(engine::FieldVisitor& f) override {
    f("a", a);
    f("b", b);
    f("c", c);
  }
};

class PhysicsTemplates : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterPhysicsComponents(engine().registry());
    // The string is the name by which the templates below refer to this component in "type".
    engine().registry().Register<MaskHolder>("MaskHolder");
  }
  // `components` is a comma-separated list of JSON objects without the enclosing brackets, which
  // are added here.
  engine::GameObject* Build(const std::string& components) {
    std::string error;
    auto t = engine::Template::Parse(
        R"({"version": 1, "root": {"name": "Role", "layer": "Npc", "components": [)" + components +
            "]}}",
        "Test/Role", error);
    // A fatal assertion cannot be used in a function that returns a value, so a parse error is
    // recorded here and null returned; the callers stop on null themselves.
    EXPECT_TRUE(t) << error;
    return t ? engine::Instantiate(*t) : nullptr;
  }
};

TEST_F(PhysicsTemplates, BodiesCollidersAndMasksReadTheirFields) {
  auto* go = Build(R"(
    {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "mass": 3}},
    {"type": "CapsuleCollider2D", "fields": {"size": [2, 0.5], "direction": "Horizontal",
                                             "offset": [0, 0.25]}},
    {"type": "CircleCollider2D", "fields": {"radius": 7, "isTrigger": true}},
    {"type": "BoxCollider2D", "enabled": false, "fields": {"size": [0.5, 1.5]}},
    {"type": "MaskHolder", "fields": {"a": "Enemy", "b": ["Npc", "Player"], "c": 256}})");
  ASSERT_TRUE(go);
  auto* rb = go->GetComponent<engine::Rigidbody2D>();
  EXPECT_EQ(rb->bodyType, engine::RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->mass, 3);
  auto* capsule = go->GetComponent<engine::CapsuleCollider2D>();
  EXPECT_EQ(capsule->direction, engine::CapsuleDirection2D::Horizontal);
  EXPECT_EQ(capsule->size, engine::Vec2(2, 0.5f));
  EXPECT_EQ(capsule->offset, engine::Vec2(0, 0.25f));
  auto* circle = go->GetComponent<engine::CircleCollider2D>();
  EXPECT_EQ(circle->radius, 7);
  EXPECT_TRUE(circle->isTrigger);
  EXPECT_TRUE(circle->inWorld());
  // The template gives this collider "enabled": false, so it exists with its fields but has no
  // place in the physics world.
  EXPECT_FALSE(go->GetComponent<engine::BoxCollider2D>()->inWorld());
  auto* masks = go->GetComponent<MaskHolder>();
  // The three masks cover the three ways to write one: a single name, a list of names, and a
  // number taken as the bits themselves.
  EXPECT_EQ(masks->a.value, Layers::GetMask({"Enemy"}));
  EXPECT_EQ(masks->b.value, Layers::GetMask({"Npc", "Player"}));
  EXPECT_EQ(masks->c.value, 256u);

  // Clones the live object, so values held as enums and masks have to survive without the JSON
  // text.
  auto* copy = engine::Instantiate(go);
  EXPECT_EQ(copy->GetComponent<engine::CapsuleCollider2D>()->direction,
            engine::CapsuleDirection2D::Horizontal);
  EXPECT_EQ(copy->GetComponent<engine::Rigidbody2D>()->bodyType,
            engine::RigidbodyType2D::Kinematic);
  EXPECT_EQ(copy->GetComponent<MaskHolder>()->b.value, Layers::GetMask({"Npc", "Player"}));
}

TEST_F(PhysicsTemplates, UnknownNamesAreReportedAndLeaveDefaults) {
  auto* go = Build(R"(
    {"type": "Rigidbody2D", "fields": {"bodyType": "Flying"}},
    {"type": "MaskHolder", "fields": {"a": ["Enemy", "Ghosts"]}})");
  ASSERT_TRUE(go);
  EXPECT_EQ(go->GetComponent<engine::Rigidbody2D>()->bodyType, engine::RigidbodyType2D::Dynamic);
  // One unknown name voids the whole list: the mask stays 0 and does not even keep the bit for
  // Enemy.
  EXPECT_EQ(go->GetComponent<MaskHolder>()->a.value, 0u);
  // The log has to name the field in one case and the unknown layer in the other, so that the
  // faulty entry can be found.
  EXPECT_TRUE(engine::Log::Contains("bodyType"));
  EXPECT_TRUE(engine::Log::Contains("Ghosts"));
}

}  // namespace
}  // namespace dusk::test
