// SPDX-License-Identifier: MIT
// The engine's trigger contacts against Box2D's own: two identical worlds, one where Box2D keeps
// the sensor contacts and one where SensorContacts does, driven through the same steps (bodies
// walking, static bodies moved by hand, sensors rebuilt with another size, filters changed, a
// body changing its type). Every begin and end of touching must come in the same step, in the
// same order.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/SensorContacts.h"

namespace dusk::test {
namespace {

struct Event {
  int step;
  bool begin;
  std::uintptr_t a, b;
  bool operator==(const Event&) const = default;
};

std::string Show(const Event& e) {
  return std::to_string(e.step) + (e.begin ? " begin " : " end ") + std::to_string(e.a) + "-" +
         std::to_string(e.b);
}

Event Make(int step, bool begin, b2Fixture* x, b2Fixture* y) {
  std::uintptr_t a = x->GetUserData().pointer, b = y->GetUserData().pointer;
  if (a > b) std::swap(a, b);
  return {step, begin, a, b};
}

// Fixtures carry their number; a mask per number says which numbers' parity they touch.
struct Masks {
  std::vector<unsigned> of;
  bool Passes(b2Fixture* a, b2Fixture* b) const {
    const auto ia = a->GetUserData().pointer, ib = b->GetUserData().pointer;
    return (of[ia] >> (ib % 2) & 1u) && (of[ib] >> (ia % 2) & 1u);
  }
};

class Filter : public b2ContactFilter {
 public:
  Filter(const Masks& m, engine::SensorContacts* s) : masks_(m), sensors_(s) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const bool passes = masks_.Passes(a, b);
    if (!sensors_ || (!a->IsSensor() && !b->IsSensor())) return passes;
    if (passes) sensors_->Offer(a, b);
    return false;
  }

 private:
  const Masks& masks_;
  engine::SensorContacts* sensors_;
};

class Listener : public b2ContactListener {
 public:
  explicit Listener(std::vector<Event>& out, const int& step) : out_(out), step_(step) {}
  void BeginContact(b2Contact* c) override { Note(c, true); }
  void EndContact(b2Contact* c) override { Note(c, false); }

 private:
  void Note(b2Contact* c, bool begin) {
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
      out_.push_back(Make(step_, begin, c->GetFixtureA(), c->GetFixtureB()));
  }
  std::vector<Event>& out_;
  const int& step_;
};

// A small deterministic sequence, the same on every standard library.
struct Lcg {
  std::uint32_t s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
};

/// One of the two worlds: walkers (a solid circle and a sight circle, some a trigger box too;
/// some turn as they go),
/// crates (static, a solid box and a trigger box) and darts (a small trigger circle flying
/// straight).
class Scene {
 public:
  explicit Scene(bool engineSensors) : world_(b2Vec2(0, 0)), listener_(events, step_) {
    if (engineSensors)
      sensors_ = std::make_unique<engine::SensorContacts>(
          [this](b2Fixture* a, b2Fixture* b, bool begin) {
            events.push_back(Make(step_, begin, a, b));
          },
          [this](b2Fixture* a, b2Fixture* b) { return masks_.Passes(a, b); });
    filter_ = std::make_unique<Filter>(masks_, sensors_.get());
    world_.SetAllowSleeping(false);
    world_.SetContinuousPhysics(false);
    world_.SetContactFilter(filter_.get());
    world_.SetContactListener(&listener_);
    Lcg rng{7};
    for (int i = 0; i < 30; ++i) {
      b2Body* body = Body(b2_dynamicBody, {rng.Next() * 30, rng.Next() * 30}, i % 6 != 0);
      Circle(body, 0.3f, false);
      sights_.push_back(Circle(body, 2 + rng.Next() * 3, true));
      if (i % 3 == 0) Box(body, {0.28f, 0.5f}, {0, 0.5f}, true);  // a trigger box that walks
      if (i % 6 == 0) Box(body, {0.08f, 1.2f}, {0, 0}, true);     // a pole turning on its middle
      walkers_.push_back(body);
    }
    for (int i = 0; i < 30; ++i) {
      b2Body* body = Body(b2_staticBody, {rng.Next() * 30, rng.Next() * 30});
      Box(body, {0.25f, 0.2f}, {0, 0}, false);
      Box(body, {0.3f, 0.5f}, {0, 0.5f}, true);
      crates_.push_back(body);
    }
    for (int i = 0; i < 10; ++i) {
      b2Body* body = Body(b2_dynamicBody, {15, 15});
      Circle(body, 0.12f, true);
      const float a = static_cast<float>(i) * 0.6283f;
      body->SetLinearVelocity({12 * std::cos(a), 12 * std::sin(a)});
    }
  }

  void Run(int steps) {
    Lcg rng{11};
    for (step_ = 0; step_ < steps; ++step_) {
      for (b2Body* w : walkers_)
        w->SetLinearVelocity({(rng.Next() - 0.5f) * 8, (rng.Next() - 0.5f) * 8});
      for (std::size_t i = 0; i < walkers_.size(); i += 6)  // a few turn, their boxes swinging
        walkers_[i]->SetAngularVelocity((rng.Next() - 0.5f) * 12);
      if (step_ % 7 == 0)
        for (std::size_t i = static_cast<std::size_t>(step_) % 5; i < crates_.size(); i += 5) {
          const b2Vec2 p = crates_[i]->GetPosition();
          crates_[i]->SetTransform(p + b2Vec2((rng.Next() - 0.5f) * 2, (rng.Next() - 0.5f) * 2), 0);
        }
      if (step_ % 25 == 10) {  // a sight grows or shrinks: its fixture is made anew
        const std::size_t i = static_cast<std::size_t>(step_) % sights_.size();
        b2Body* body = sights_[i]->GetBody();
        const auto tag = sights_[i]->GetUserData().pointer;
        if (sensors_) sensors_->FixtureGoing(sights_[i]);
        body->DestroyFixture(sights_[i]);
        sights_[i] = Circle(body, 1 + rng.Next() * 5, true, tag);
      }
      if (step_ % 40 == 20) {  // a sight stops (or starts again) seeing the even ones
        const std::size_t i = static_cast<std::size_t>(step_) % sights_.size();
        masks_.of[sights_[i]->GetUserData().pointer] ^= 1u;
        if (sensors_) sensors_->Refilter(sights_[i]);
        sights_[i]->Refilter();
      }
      if (step_ == 90 || step_ == 150) {  // a walker is held in place for a while
        b2Body* body = walkers_[3];
        const b2BodyType type = step_ == 90 ? b2_kinematicBody : b2_dynamicBody;
        if (sensors_) sensors_->BodyRetyped(body);
        body->SetType(type);
      }
      if (sensors_)
        sensors_->Step(world_, 0.02f, 8, 3);
      else
        world_.Step(0.02f, 8, 3);
    }
  }

  std::vector<Event> events;

 private:
  b2Body* Body(b2BodyType type, b2Vec2 at, bool fixedRotation = true) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.fixedRotation = fixedRotation;
    return world_.CreateBody(&def);
  }
  b2Fixture* Add(b2Body* body, const b2Shape& shape, bool sensor, std::uintptr_t tag) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = sensor;
    fd.density = sensor ? 0.f : 1.f;
    if (tag == 0) {
      tag = masks_.of.size();
      masks_.of.push_back(3u);
    }
    fd.userData.pointer = tag;
    return body->CreateFixture(&fd);
  }
  b2Fixture* Circle(b2Body* body, float r, bool sensor, std::uintptr_t tag = 0) {
    b2CircleShape c;
    c.m_radius = r;
    return Add(body, c, sensor, tag);
  }
  b2Fixture* Box(b2Body* body, b2Vec2 half, b2Vec2 centre, bool sensor) {
    b2PolygonShape p;
    p.SetAsBox(half.x, half.y, centre, 0);
    return Add(body, p, sensor, 0);
  }

  Masks masks_{{0}};  // number 0 is never used
  b2World world_;
  Listener listener_;
  std::unique_ptr<engine::SensorContacts> sensors_;
  std::unique_ptr<Filter> filter_;
  std::vector<b2Body*> walkers_, crates_;
  std::vector<b2Fixture*> sights_;
  int step_ = -1;
};

TEST(SensorContacts, BeginAndEndAsBox2DsOwnSensorContactsDo) {
  Scene box2d(false), engine(true);
  box2d.Run(240);
  engine.Run(240);
  ASSERT_GT(box2d.events.size(), 300u) << "the scene is busy enough to show a difference";
  for (std::size_t i = 0; i < std::min(box2d.events.size(), engine.events.size()); ++i)
    ASSERT_EQ(Show(engine.events[i]), Show(box2d.events[i])) << "event " << i;
  EXPECT_EQ(engine.events.size(), box2d.events.size());
}

}  // namespace
}  // namespace dusk::test
