// SPDX-License-Identifier: MIT
// The heaviest levels the game makes, one whole frame at a time: the endless mode on a late day
// with 300 zombies, a band of 30 and 100 bullets in flight (BM_HeavyLevel), and its late night
// with 1,000 zombies, a band of 60 and 300 bullets (BM_HugeLevel); beside the heavy level the
// same work on Box2D and Detour alone (BM_HeavyLevelRaw). Each reports the median and the 90th
// percentile of a frame as counters; the game's runs also report the peak memory of the process
// and a hash of where everybody stands at the end (the same number before and after a change
// that must not change the game).

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "data/UserMgr.h"
#include "frame/GameEnums.h"
#include "frame/StartMgr.h"
#include "level/player/BulletCtr.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/AttackRanges.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "level/roles/VisualField.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr int kHeavyLateDay = 21;  // zombies +30% HP
constexpr float kHeavyUnbreakable = 1e9f;
constexpr double kHeavyFrame = 1.0 / 60;

/// What a crowd level holds.
struct CrowdShape {
  int zombies;
  int survivors;
  int bullets;
  bool night;      // the fight runs by night (zombies' night statistics)
  float ringNear;  // the horde stands in a ring this far
  float ringFar;   // to this far round the band
  bool spread;     // each zombie on a walkable spot of its own (else snapped to the nearest one)
};
constexpr CrowdShape kHeavyCrowd{300, 30, 100, false, 6, 20, false};
constexpr CrowdShape kHugeCrowd{1000, 60, 300, true, 4, 40, true};

using HeavyClock = std::chrono::steady_clock;

/// Frame times of one run; the median and the 90th percentile go to the benchmark's counters.
class HeavyFrameTimes {
 public:
  void Add(HeavyClock::duration d) {
    micros_.push_back(std::chrono::duration<double, std::micro>(d).count());
  }
  void Report(benchmark::State& state) {
    if (micros_.empty()) return;
    std::sort(micros_.begin(), micros_.end());
    state.counters["p50_us"] = micros_[micros_.size() / 2];
    state.counters["p90_us"] = micros_[micros_.size() * 9 / 10];
  }

 private:
  std::vector<double> micros_;
};

double PeakMemoryMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

/// Everything a crowd level sets up: the engine in endless mode, the band and the horde.
struct CrowdLevel {
  explicit CrowdLevel(const CrowdShape& s) : shape(s) {}
  CrowdShape shape;
  std::unique_ptr<bench::BenchGame> setup;
  engine::Engine* engine = nullptr;
  game::PlayerCtr* hero = nullptr;
  game::RoleManage* manage = nullptr;
  std::vector<game::RoleControl*> band;
  std::vector<game::RoleControl*> zombies;
  std::vector<game::BulletCtr*> flying;
  engine::Vec2 start;
  std::string error;

  /// A walkable point near `p` (the point itself when no mesh is near).
  engine::Vec2 OnMesh(engine::Vec2 p) {
    const auto& mesh = engine->Service<engine::NavSystem>().activeMesh();
    if (!mesh) return p;
    return mesh->NearestPoint(p, 6).value_or(start);
  }

  /// Whether the point asked for (`angle`, `radius` round the start) is walkable itself.
  bool Walkable(engine::Vec2 snapped, float angle, float radius) const {
    const engine::Vec2 asked{start.x + radius * std::cos(angle),
                             start.y + radius * std::sin(angle)};
    return engine::Vec2::Distance(snapped, asked) < 0.05f;
  }

  bool Build() {
    setup = std::make_unique<bench::BenchGame>(bench::FreshBenchDir("heavy"), 7);
    engine = &setup->engine;
    if (!setup->OpenLogin()) return error = setup->error, false;
    game::UserMgr::ChuShiHuaUser(10001);
    game::StartMgr::Inst->SetCurrentMoShi(static_cast<int>(game::StartGameMoShi::WuJing));
    game::StartMgr::Inst->GameSceenIndex = -2;
    if (!engine->LoadSceneNow("TileMapScene")) return error = "TileMapScene did not load", false;
    for (int i = 0; i < 200; ++i) engine->Step(kHeavyFrame);  // the map is shown after 3 s
    hero = game::PlayerCtr::GetInstance;
    manage = game::RoleManage::Inst;
    if (!hero || !manage || !game::GameUI::Instance)
      return error = "no hero, HUD or role manager", false;
    // A late day: the clock runs fast until day 21 dawns (zombies +30% HP), then as usual.
    game::GameUI& hud = *game::GameUI::Instance;
    const float day = hud.DayTimeLerp, night = hud.NightTimeLerp;
    hud.DayTimeLerp = hud.NightTimeLerp = 0.01f;
    hud.TimeCtr = 0;
    auto late = [&] {
      return hud.GetCurrentDay() >= kHeavyLateDay &&
             (!shape.night || hud.DayState == game::DayAndNightState::Night);
    };
    for (int i = 0; i < 1000 && !late(); ++i) engine->Step(kHeavyFrame);
    hud.DayTimeLerp = day;
    hud.NightTimeLerp = night;
    hud.TimeCtr = shape.night ? night : day;
    if (!late()) return error = "the clock did not reach the late day or night", false;
    hero->MaxHP = hero->CurrentHp = kHeavyUnbreakable;
    hero->CurrentDanYaoNumber = 100000000;
    hero->CurrentFoodNumber = 100000000;
    start = hero->transform().position();

    band = bench::PlaceSurvivors(shape.survivors, start);
    engine->Step(kHeavyFrame);
    engine->Step(kHeavyFrame);  // they meet the hero and join
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> around(-1, 1);
    for (std::size_t i = 0; i < band.size(); ++i) {
      band[i]->MaxHp = band[i]->HP = kHeavyUnbreakable;
      bench::MoveRole(band[i]->gameObject(),
                      OnMesh({start.x + 2 * around(rng), start.y + 2 * around(rng)}));
    }
    // The horde stands in a ring round the band, of all ten kinds.
    std::uniform_real_distribution<float> angle(0, 6.2831853f),
        reach(shape.ringNear, shape.ringFar);
    for (int i = 0; i < shape.zombies; ++i) {
      float a = angle(rng), r = reach(rng);
      engine::Vec2 at = OnMesh({start.x + r * std::cos(a), start.y + r * std::sin(a)});
      // Off the walkable area a point snaps to its edge, where a crowd would pile up on a few
      // spots: a spread horde tries other points instead.
      for (int again = 0; shape.spread && again < 50 && !Walkable(at, a, r); ++again) {
        a = angle(rng);
        r = reach(rng);
        at = OnMesh({start.x + r * std::cos(a), start.y + r * std::sin(a)});
      }
      const int id = 5001 + i % 10;
      game::RoleControl* zombie = bench::PlaceZombie(id, i % 5, at);
      if (!zombie) continue;
      zombie->MaxHp = zombie->HP = kHeavyUnbreakable;
      zombies.push_back(zombie);
    }
    if (static_cast<int>(band.size()) != shape.survivors ||
        static_cast<int>(zombies.size()) != shape.zombies)
      return error = "role templates missing", false;
    // A third of the band carries rifles and the band fights at range.
    bench::ArmWithRifles(band, 3);
    hero->CheckAttackType(false);
    for (int i = 0; i < 120; ++i) engine->Step(kHeavyFrame);  // the fight is on
    return true;
  }

  /// Bullets that hit or flew out are fired again from the middle of the band.
  void KeepBulletsFlying() {
    const engine::Vec2 from = hero->transform().position();
    bench::KeepBulletsFlying(flying, shape.bullets, {from.x, from.y + 0.5f},
                             [](int i) { return static_cast<float>((i * 37) % 360); });
  }
};

/// Where everybody stands and how they fare, folded into 32 bits (exact in a counter).
double StateHash(const CrowdLevel& level) {
  std::uint32_t h = 2166136261u;
  auto mix = [&h](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    h = (h ^ u) * 16777619u;
  };
  auto role = [&mix](const game::RoleControl* r) {
    const engine::Vec3 p = r->transform().position();
    mix(p.x);
    mix(p.y);
    mix(r->HP);
  };
  for (const auto* r : level.band) role(r);
  for (const auto* r : level.zombies) role(r);
  const engine::Vec3 p = level.hero->transform().position();
  mix(p.x);
  mix(p.y);
  return static_cast<double>(h);
}

// One frame of a crowd level: the stick walks the hero to and fro (input), fixed steps with
// physics, sight circles and triggers, targets, paths, bites, swings and shots, animation,
// tweens, the HUD's clock and counters. Nobody dies, so the fight goes on for the whole run.
void RunCrowdLevel(benchmark::State& state, const CrowdShape& shape) {
  CrowdLevel level(shape);
  if (!level.Build()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  auto& input = level.engine->Service<engine::Input>();
  HeavyFrameTimes times;
  long frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    level.KeepBulletsFlying();
    if (frame % 120 == 0) {  // two seconds each way
      const bool right = (frame / 120) % 2 == 0;
      input.InjectKeyUp(right ? engine::KeyCode::A : engine::KeyCode::D);
      input.InjectKeyDown(right ? engine::KeyCode::D : engine::KeyCode::A);
    }
    ++frame;
    state.ResumeTiming();
    const auto t0 = HeavyClock::now();
    level.engine->Step(kHeavyFrame);
    times.Add(HeavyClock::now() - t0);
  }
  times.Report(state);
  state.counters["peak_MiB"] = PeakMemoryMiB();
  state.counters["pairs"] =
      static_cast<double>(level.engine->Service<engine::PhysicsWorld>().contactPairCount());
  state.counters["state_hash"] = StateHash(level);
}

void BM_HeavyLevel(benchmark::State& state) { RunCrowdLevel(state, kHeavyCrowd); }
BENCHMARK(BM_HeavyLevel)->Unit(benchmark::kMicrosecond)->Iterations(900);

void BM_HugeLevel(benchmark::State& state) { RunCrowdLevel(state, kHugeCrowd); }
BENCHMARK(BM_HugeLevel)->Unit(benchmark::kMicrosecond)->Iterations(900);

// ---------------------------------------------------------------------------------------------
// The same work on Box2D and Detour alone.

/// Records contacts as the engine's ledger does: pairs that begin and end in a step.
class HeavyRawContacts : public b2ContactListener {
 public:
  void BeginContact(b2Contact* c) override {
    changed.push_back({c->GetFixtureA(), c->GetFixtureB(), true});
  }
  void EndContact(b2Contact* c) override {
    changed.push_back({c->GetFixtureA(), c->GetFixtureB(), false});
  }
  struct Change {
    b2Fixture* a;
    b2Fixture* b;
    bool begin;
  };
  std::vector<Change> changed;
};

/// The layer matrix and each collider's contact mask, as the engine filters contacts.
class HeavyRawFilter : public b2ContactFilter {
 public:
  explicit HeavyRawFilter(const engine::CollisionMatrix& m) : matrix_(m) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const std::uintptr_t ta = a->GetUserData().pointer, tb = b->GetUserData().pointer;
    const int la = static_cast<int>(ta & 0xff), lb = static_cast<int>(tb & 0xff);
    return matrix_.Collides(la, lb) && (masks[ta >> 8] >> lb & 1u) && (masks[tb >> 8] >> la & 1u);
  }
  std::vector<unsigned> masks{0};

 private:
  engine::CollisionMatrix matrix_;
};

class HeavyRawQuery : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
  std::vector<b2Fixture*> found;
};

/// A walker of the raw world: a body (or, for a zombie, which moves by its transform, the static
/// bodies of its colliders with their offsets), a corridor on the mesh, whom it walks to and
/// its attack: reach, interval and timer, as the game's role has them.
struct HeavyRawAgent {
  b2Body* body = nullptr;
  std::vector<std::pair<b2Body*, b2Vec2>> statics;
  b2Vec2 position() const {
    return body ? body->GetPosition()
                : statics.front().first->GetPosition() - statics.front().second;
  }
  std::unique_ptr<dtPathCorridor> corridor;
  bool zombie = false;
  bool rifle = false;
  float speed = 3;
  float stop = 1;      // the path agent's stopping distance
  float reach = 1;     // the reach test's radius (a zombie's bite, a survivor's weapon)
  float interval = 1;  // seconds between two attacks
  float timer = 0;
  int target = -1;  // index of the agent it walks to; -1: the hero
  bool walking = true;
  std::vector<int> seenBy;  // a zombie: who sees it (agent indices, -1 the hero)
  std::vector<int> sees;    // a survivor: the zombies it sees
};

/// What a fixture of the raw world belongs to.
struct HeavyRawOwner {
  int agent = -3;  // agent index, -1 the hero, -2 a bullet, -3 nothing of a role
  bool sight = false;
  bool solid = false;
};

void HeavyRawAddShapes(b2Body* body, const engine::Collider2D& c, const engine::Affine2& toBody,
                       std::uintptr_t tag) {
  std::vector<engine::Collider2D::Shape> shapes;
  c.BuildShapes(toBody, shapes);
  for (const auto& s : shapes) {
    b2FixtureDef fd;
    fd.isSensor = c.isTrigger;
    fd.density = c.isTrigger ? 0.f : 1.f;
    fd.friction = 0;
    fd.userData.pointer = tag;
    b2CircleShape circle;
    b2PolygonShape box;
    if (s.kind == engine::Collider2D::Shape::Kind::Circle) {
      circle.m_p.Set(s.center.x, s.center.y);
      circle.m_radius = std::max(s.radius, 0.005f);
      fd.shape = &circle;
    } else {
      box.SetAsBox(std::max(s.halfSize.x, 0.005f), std::max(s.halfSize.y, 0.005f),
                   b2Vec2(s.center.x, s.center.y), s.angle);
      fd.shape = &box;
    }
    body->CreateFixture(&fd);
  }
}

// One frame of the heavy level without the engine, doing the game's own work on Box2D and Detour:
// - every collider of the level (map walls and triggers, roles' bodies and sight circles,
//   bullets) copied into a bare b2World with the level's layer matrix and contact masks; the
//   sight circles are Box2D sensors, and their begins and ends are what tells a zombie who
//   sees it and a survivor which zombies it sees;
// - the hero walking to and fro as the stick walks it; zombies walking to the nearest of those
//   who see them and standing while nobody does; riflemen following the hero and the others
//   going for the nearest zombie they see; every walker on a corridor of the same Detour mesh,
//   planned again once a second (spread over the frames), standing at its stopping distance;
// - the reach tests the game makes, with its radii and exact shape tests, once per role and
//   frame when its attack timer has run out: a survivor's the first zombie in reach (a rifleman
//   then fires), a zombie's bite the nearest survivor or hero in reach;
// - as many bullets in flight as the game had when copied (the benchmark's 100 and the
//   riflemen's), moved by their transforms each frame as the game moves them; one that touches
//   a zombie, flies 5 s or leaves the crowd is made anew (its fixture destroyed and created, as
//   the pool switches its collider off and on) and fired again from the hero;
// - the same fixed step of 0.02 s at 60 frames a second.
// Left out, because they are the game and not the engine: states, animations, tweens, sounds
// and the HUD; damage and deaths (nobody dies in the heavy level); the bite's delay; the calls
// that deliver contacts to components; the engine's writing of transforms to bodies.
void BM_HeavyLevelRaw(benchmark::State& state) {
  CrowdLevel level(kHeavyCrowd);
  if (!level.Build()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  level.KeepBulletsFlying();
  level.engine->Step(kHeavyFrame);
  auto& physics = level.engine->Service<engine::PhysicsWorld>();
  HeavyRawContacts contacts;
  HeavyRawFilter filter(physics.collisionMatrix());
  b2World world(b2Vec2(0, 0));
  world.SetAllowSleeping(false);
  world.SetContactListener(&contacts);
  world.SetContactFilter(&filter);
  world.SetContinuousPhysics(false);

  // Copy every collider in the world: static ones each on a body of their own, the others on
  // their rigid body's.
  std::vector<engine::Collider2D*> colliders;
  for (engine::Scene* scene : level.engine->loadedScenes())
    for (auto& root : scene->roots())
      for (auto* c : root->GetComponentsInChildren<engine::Collider2D>())
        if (c->inWorld()) colliders.push_back(c);
  std::vector<std::pair<engine::Rigidbody2D*, b2Body*>> bodies;
  std::vector<std::pair<engine::GameObject*, b2Body*>> staticBodies;
  std::vector<std::pair<std::uintptr_t, engine::Collider2D*>> tags;
  std::uintptr_t nextTag = 1;
  for (auto* c : colliders) {
    engine::Rigidbody2D* rb = c->attachedRigidbody();
    b2Body* body = nullptr;
    engine::Affine2 toBody = c->transform().LocalToWorld();
    const std::uintptr_t tag = (nextTag++ << 8) | static_cast<unsigned>(c->gameObject()->layer());
    filter.masks.push_back(c->contactMask.value);
    tags.emplace_back(tag, c);
    if (!rb) {
      b2BodyDef def;
      def.type = b2_staticBody;
      const engine::Vec3 p = c->transform().position();
      def.position.Set(p.x, p.y);
      body = world.CreateBody(&def);
      toBody = engine::Affine2{1, 0, 0, 1, p.x, p.y}.Inverse() * toBody;
      staticBodies.emplace_back(c->gameObject(), body);
    } else {
      auto it = std::find_if(bodies.begin(), bodies.end(), [rb](auto& e) { return e.first == rb; });
      if (it == bodies.end()) {
        const engine::Vec3 p = rb->transform().position();
        b2BodyDef def;
        def.type =
            rb->bodyType == engine::RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
        def.position.Set(p.x, p.y);
        def.fixedRotation = true;
        def.allowSleep = false;
        bodies.emplace_back(rb, world.CreateBody(&def));
        it = bodies.end() - 1;
      }
      body = it->second;
      const b2Vec2 bp = body->GetPosition();
      toBody = engine::Affine2{1, 0, 0, 1, bp.x, bp.y}.Inverse() * toBody;
    }
    HeavyRawAddShapes(body, *c, toBody, tag);
  }

  // The walkers: every role with its target, the same mesh, a query object of its own.
  // Kept past the engine's end.
  const std::shared_ptr<engine::NavMesh> mesh =
      level.engine->Service<engine::NavSystem>().activeMesh();
  dtNavMeshQuery query;
  query.init(mesh->query()->getAttachedNavMesh(), 2048);
  dtQueryFilter navFilter;
  const float extents[3] = {3, 1, 3};
  std::vector<HeavyRawAgent> agents;
  std::vector<game::RoleControl*> roles;
  auto bodyOf = [&](engine::GameObject* go) -> b2Body* {
    auto* rb = go->GetComponent<engine::Rigidbody2D>();
    for (auto& [r, b] : bodies)
      if (r == rb) return b;
    return nullptr;
  };
  for (auto* r : level.band) roles.push_back(r);
  for (auto* r : level.zombies) roles.push_back(r);
  std::vector<int> agentOfRole(roles.size(), -3);
  for (std::size_t i = 0; i < roles.size(); ++i) {
    HeavyRawAgent a;
    game::RoleControl* role = roles[i];
    engine::GameObject* go = role->gameObject();
    a.body = bodyOf(go);
    if (!a.body) {
      const engine::Vec3 root = go->transform().position();
      for (auto& [owner, body] : staticBodies)
        if (owner == go || owner->IsChildOf(go))
          a.statics.emplace_back(body, body->GetPosition() - b2Vec2(root.x, root.y));
      if (a.statics.empty()) continue;
    }
    a.corridor = std::make_unique<dtPathCorridor>();
    a.corridor->init(512);
    const b2Vec2 p = a.position();
    const float pos[3] = {p.x, 0, p.y};
    dtPolyRef ref = 0;
    float nearest[3];
    query.findNearestPoly(pos, extents, &navFilter, &ref, nearest);
    a.corridor->reset(ref, nearest);
    a.zombie = i >= level.band.size();
    a.speed = role->MaxMoveSpeed;
    a.stop = role->agent ? role->agent->stoppingDistance : 0;
    a.reach = a.zombie ? role->zombieAttackRange : role->palyerAttackRange;
    a.rifle = !a.zombie && role->palyerAttackRange >= game::AttackRanges::kGun;
    a.interval = std::max(role->AttackSpeed, 0.05f);
    agentOfRole[i] = static_cast<int>(agents.size());
    agents.push_back(std::move(a));
  }
  // Who each fixture belongs to, by its tag's number.
  std::vector<HeavyRawOwner> owners(nextTag);
  for (auto& [tag, c] : tags) {
    HeavyRawOwner& o = owners[tag >> 8];
    engine::GameObject* go = c->gameObject();
    o.sight = go->GetComponent<game::VisualField>() != nullptr;
    o.solid = !c->isTrigger;
    if (go->GetComponentInParent<game::BulletCtr>()) {
      o.agent = -2;
    } else if (go->GetComponentInParent<game::PlayerCtr>()) {
      o.agent = -1;
    } else if (auto* role = go->GetComponentInParent<game::RoleControl>()) {
      auto it = std::find(roles.begin(), roles.end(), role);
      if (it != roles.end()) o.agent = agentOfRole[static_cast<std::size_t>(it - roles.begin())];
    }
  }
  auto ownerOf = [&](b2Fixture* f) -> const HeavyRawOwner& {
    return owners[f->GetUserData().pointer >> 8];
  };
  b2Body* heroBody = bodyOf(level.hero->gameObject());
  const float heroSpeed = level.hero->MoveSpeed;
  struct RawBullet {
    b2Body* body;
    float angle = 0;
    float age = 0;
    bool hit = false;
  };
  std::vector<RawBullet> bullets;
  for (auto& [rb, body] : bodies)
    if (rb->gameObject()->GetComponent<game::BulletCtr>()) bullets.push_back({body});
  level.setup.reset();  // nothing of the engine runs from here on
  level.engine = nullptr;

  auto positionOf = [&](int who) {
    return who >= 0 ? agents[static_cast<std::size_t>(who)].position()
                    : (heroBody ? heroBody->GetPosition() : b2Vec2(0, 0));
  };
  // A bullet fired again: its fixture made anew (as the game's pool switches its collider off
  // and on), put at the hero and sent off at the next of the game's angles.
  int fired = 0;
  auto fire = [&](RawBullet& b) {
    b2Fixture* old = b.body->GetFixtureList();
    b2CircleShape circle;
    circle.m_radius = static_cast<const b2CircleShape*>(old->GetShape())->m_radius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.isSensor = true;
    fd.density = 0;
    fd.userData.pointer = old->GetUserData().pointer;
    b.body->DestroyFixture(old);
    b.body->CreateFixture(&fd);
    const b2Vec2 from = positionOf(-1) + b2Vec2(0, 0.5f);
    b.body->SetTransform(from, 0);
    b.angle = static_cast<float>((fired++ * 37) % 360) * 0.0174533f;
    b.age = 0;
    b.hit = false;
  };
  for (auto& b : bullets) fire(b);

  // Walkers plan again once a second: a zombie towards the nearest who sees it, a survivor
  // with a gun towards the hero, one without towards the nearest zombie it sees.
  auto nearestOf = [&](const b2Vec2& from, const std::vector<int>& whom) {
    int best = -3;
    float bestDistance = 1e30f;
    for (int w : whom) {
      const float d = (positionOf(w) - from).LengthSquared();
      if (d <= bestDistance) {
        bestDistance = d;
        best = w;
      }
    }
    return best;
  };
  auto plan = [&](HeavyRawAgent& a) {
    const b2Vec2 p = a.position();
    if (a.zombie) {
      a.walking = !a.seenBy.empty();
      if (a.walking) a.target = nearestOf(p, a.seenBy);
    } else {
      const int zombie = a.rifle ? -3 : nearestOf(p, a.sees);
      a.target = zombie >= 0 ? zombie : -1;
      a.walking = true;
    }
    if (!a.walking) return;
    const b2Vec2 t = positionOf(a.target);
    const float goal[3] = {t.x, 0, t.y};
    dtPolyRef endRef = 0;
    float end[3];
    query.findNearestPoly(goal, extents, &navFilter, &endRef, end);
    if (!endRef) return;
    dtPolyRef path[512];
    int n = 0;
    query.findPath(a.corridor->getFirstPoly(), endRef, a.corridor->getPos(), end, &navFilter, path,
                   &n, 512);
    if (n > 0) a.corridor->setCorridor(end, path, n);
  };

  // Sight as the contacts of the sight circles tell it: a survivor's or the hero's circle on a
  // zombie's solid body.
  auto noteSight = [&](b2Fixture* x, b2Fixture* y, bool begin) {
    const HeavyRawOwner& ox = ownerOf(x);
    const HeavyRawOwner& oy = ownerOf(y);
    const HeavyRawOwner* seer = ox.sight ? &ox : (oy.sight ? &oy : nullptr);
    const HeavyRawOwner* seen = seer == &ox ? &oy : &ox;
    if (!seer || seer->agent < -1 || seen->agent < 0 || !seen->solid) return;
    HeavyRawAgent& zombie = agents[static_cast<std::size_t>(seen->agent)];
    if (!zombie.zombie ||
        (seer->agent >= 0 && agents[static_cast<std::size_t>(seer->agent)].zombie))
      return;
    auto& list = zombie.seenBy;
    if (begin) {
      list.push_back(seer->agent);
    } else if (auto it = std::find(list.begin(), list.end(), seer->agent); it != list.end()) {
      list.erase(it);
    }
    if (seer->agent >= 0) {
      auto& sees = agents[static_cast<std::size_t>(seer->agent)].sees;
      if (begin)
        sees.push_back(seen->agent);
      else if (auto it = std::find(sees.begin(), sees.end(), seen->agent); it != sees.end())
        sees.erase(it);
    }
  };
  auto noteHits = [&](b2Fixture* x, b2Fixture* y) {
    const HeavyRawOwner& ox = ownerOf(x);
    const HeavyRawOwner& oy = ownerOf(y);
    b2Fixture* bullet = ox.agent == -2 ? x : (oy.agent == -2 ? y : nullptr);
    if (!bullet) return;
    for (auto& b : bullets)
      if (b.body == bullet->GetBody()) b.hit = true;
  };
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
    if (c->IsTouching()) noteSight(c->GetFixtureA(), c->GetFixtureB(), true);
  for (auto& a : agents) plan(a);

  // A reach test: the fixtures on `layers` that a circle touches, decided by their shapes.
  HeavyRawQuery reachQuery;
  auto reachTest = [&](b2Vec2 centre, float radius, unsigned layers) {
    b2AABB box;
    box.lowerBound = centre - b2Vec2(radius, radius);
    box.upperBound = centre + b2Vec2(radius, radius);
    reachQuery.found.clear();
    world.QueryAABB(&reachQuery, box);
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Transform at(centre, b2Rot(0));
    std::erase_if(reachQuery.found, [&](b2Fixture* f) {
      const unsigned layer = f->GetUserData().pointer & 0xff;
      return !(layers >> layer & 1u) ||
             !b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform());
    });
    return reachQuery.found;
  };
  const unsigned enemyLayer = 1u << 8, biteLayers = (1u << 6) | (1u << 7);

  HeavyFrameTimes times;
  double accumulator = 0;
  std::size_t nextPlan = 0;
  long frame = 0, reaches = 0, shots = 0;
  for (auto _ : state) {
    const auto t0 = HeavyClock::now();
    // Paths: each walker plans again once a second, a sixtieth of them each frame.
    const std::size_t perFrame = (agents.size() + 59) / 60;
    for (std::size_t k = 0; k < perFrame && !agents.empty(); ++k)
      plan(agents[nextPlan++ % agents.size()]);
    // Reach tests of the roles whose attack timer has run out.
    for (auto& a : agents) {
      a.timer -= static_cast<float>(kHeavyFrame);
      if (a.timer > 0 || !a.walking) continue;
      const b2Vec2 p = a.position();
      if (a.zombie) {
        if ((positionOf(a.target) - p).Length() > a.stop) continue;
        const auto& found = reachTest(p, a.reach, biteLayers);
        b2Fixture* nearest = nullptr;
        float best = 100;
        for (b2Fixture* f : found)
          if (const float d = (f->GetBody()->GetPosition() - p).Length(); d < best) {
            best = d;
            nearest = f;
          }
        ++reaches;
        if (nearest) a.timer = a.interval;
      } else {
        const auto& found = reachTest(p, a.reach, enemyLayer);
        ++reaches;
        if (found.empty()) continue;
        a.timer = a.interval;
        if (a.rifle) ++shots;
      }
    }
    // The hero walks two seconds each way; bullets fly on or are fired again.
    if (heroBody)
      heroBody->SetLinearVelocity(b2Vec2((frame / 120) % 2 == 0 ? heroSpeed : -heroSpeed, 0));
    ++frame;
    for (auto& b : bullets) {
      b.age += static_cast<float>(kHeavyFrame);
      const b2Vec2 p = b.body->GetPosition();
      if (b.hit || b.age > 5 || (p - positionOf(-1)).Length() > 25) {
        fire(b);
        continue;
      }
      const float step = 20 * static_cast<float>(kHeavyFrame);
      b.body->SetTransform(p + b2Vec2(-std::sin(b.angle) * step, std::cos(b.angle) * step), 0);
    }
    // Fixed steps: walk the corridors, step the world, hear the contacts.
    accumulator += kHeavyFrame;
    while (accumulator + 1e-6 >= 0.02) {
      accumulator -= 0.02;
      for (auto& a : agents) {
        const b2Vec2 p = a.position();
        const float pos[3] = {p.x, 0, p.y};
        a.corridor->movePosition(pos, &query, &navFilter);
        float corners[3 * 16];
        unsigned char flags[16];
        dtPolyRef polys[16];
        const int n = a.corridor->findCorners(corners, flags, polys, 16, &query, &navFilter);
        b2Vec2 v(0, 0);
        if (n > 0 && a.walking && (positionOf(a.target) - p).Length() > a.stop) {
          b2Vec2 d(corners[0] - p.x, corners[2] - p.y);
          const float len = d.Length();
          if (len > 0.01f) v = (a.speed / len) * d;
        }
        if (a.body) {
          a.body->SetLinearVelocity(v);
        } else if (v.x != 0 || v.y != 0) {
          const b2Vec2 to = p + 0.02f * v;
          for (auto& [body, offset] : a.statics) body->SetTransform(to + offset, 0);
        }
      }
      contacts.changed.clear();
      world.Step(0.02f, 8, 3);
      for (const auto& ch : contacts.changed) {
        noteSight(ch.a, ch.b, ch.begin);
        if (ch.begin) noteHits(ch.a, ch.b);
      }
    }
    times.Add(HeavyClock::now() - t0);
  }
  benchmark::DoNotOptimize(reaches);
  times.Report(state);
  state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
  state.counters["pairs"] = static_cast<double>(world.GetContactCount());
  state.counters["bullets"] = static_cast<double>(bullets.size());
  state.counters["reach_tests_per_frame"] = static_cast<double>(reaches) / std::max(frame, 1L);
  state.counters["shots_per_frame"] = static_cast<double>(shots) / std::max(frame, 1L);
}
BENCHMARK(BM_HeavyLevelRaw)->Unit(benchmark::kMicrosecond)->Iterations(900);

}  // namespace
