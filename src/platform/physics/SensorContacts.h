// SPDX-License-Identifier: MIT
#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_settings.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class b2Body;
class b2BroadPhase;
class b2Fixture;
class b2Shape;
class b2World;

namespace engine {

/// The contacts of trigger fixtures, kept by the engine instead of Box2D. Box2D still finds the
/// pairs (its broad phase offers them to the contact filter, which records them here and turns
/// them down), so the pairs come, are tested and go exactly when Box2D's own sensor contacts
/// would, in the same order: the list is walked newest first, as Box2D walks its contacts, and
/// a fixture or a body's type going ends its contacts as Box2D would end them. What is saved is
/// Box2D's bookkeeping of thousands of sensor contacts: the contact objects on every body's
/// list (walked by every new pair and by the island search of every step) and the general
/// distance routine for shapes that are plainly apart or plainly inside each other. A pair whose
/// shapes were plainly apart or inside by some slack is not tested again until its two fixtures
/// have moved (together) that far: each fixture's distance travelled is summed as it goes.
class SensorContacts {
 public:
  /// Begins (true) and ends (false) of touching, as Box2D's contact listener would hear them.
  using Report = std::function<void(b2Fixture*, b2Fixture*, bool)>;
  /// The user filter (layers and contact masks), asked again for contacts flagged by Refilter.
  using Passes = std::function<bool(b2Fixture*, b2Fixture*)>;
  SensorContacts(Report report, Passes passes);

  /// A pair offered by the broad phase that passed every filter: recorded unless known.
  void Offer(b2Fixture* a, b2Fixture* b);
  /// One step of the world: these contacts are brought up to date where Box2D's step would
  /// update its own (after the pairs of new fixtures are found, before the bodies move).
  void Step(b2World& world, float dt, int velocityIterations, int positionIterations);
  /// What Box2D's contact update does at the start of a step, for these contacts.
  void Collide(const b2BroadPhase& broadPhase);
  /// The fixture is about to be destroyed: its contacts end, newest first.
  void FixtureGoing(const b2Fixture* f);
  /// The body is about to change its type: every contact of its fixtures ends, newest first.
  void BodyRetyped(const b2Body* body);
  /// The fixture's filter changed: its contacts are checked again at the next Collide.
  void Refilter(const b2Fixture* f);
  void Clear();

  std::size_t size() const { return live_; }

 private:
  /// A fixture's shape where its body stands, worked out once a step for all its contacts.
  struct Posed {
    std::uint64_t step = 0;
    int kind = 0;  // 0 circle, 1 polygon, 2 another shape
    int count = 0;
    float radius = 0;  // a circle's radius, a polygon's skin
    float reach = 0;   // a polygon: its farthest vertex from its centre, skin included
    b2Vec2 centre{0, 0};
    b2Vec2 vertices[b2_maxPolygonVertices];
    b2Vec2 normals[b2_maxPolygonVertices];
  };
  struct FixtureInfo {
    std::vector<std::uint32_t> contacts;
    std::uint32_t track = 0;  // its place in tracks_
    Posed posed;
  };
  /// Where a fixture with contacts stood at the last step, and how far it has gone since it got
  /// its first contact: a bound on how far any point of its shape has moved.
  struct Track {
    const b2Fixture* fixture = nullptr;  // nullptr: a free place
    const b2Body* body = nullptr;
    std::int32_t proxy = 0;
    b2Vec2 local{0, 0};  // the shape's centre in its body's frame
    float spread = 0;    // a polygon's farthest vertex from that centre: how far a turn moves it
    bool placed = false;
    b2Vec2 centre{0, 0};
    float angle = 0;
    b2AABB fat{};
  };
  struct Contact {
    b2Fixture* a = nullptr;  // as Box2D orders a contact's fixtures by shape type
    b2Fixture* b = nullptr;
    const b2Body* bodyA = nullptr;  // a fixture keeps its body and shape for life
    const b2Body* bodyB = nullptr;
    const b2Shape* shapeA = nullptr;
    const b2Shape* shapeB = nullptr;
    FixtureInfo* infoA = nullptr;  // stable: the map keeps its entries where they are
    FixtureInfo* infoB = nullptr;
    std::int32_t proxyA = 0, proxyB = 0;
    std::uint64_t seq = 0;
    std::uint32_t atA = 0, atB = 0;  // places in the fixtures' lists
    std::uint32_t orderAt = 0;       // its entry in order_
    bool touching = false;
    bool flagged = false;
    bool alive = false;
  };
  static constexpr std::uint32_t kGone = 0xffffffffu;
  /// The list in creation order, with what tells whether a pair needs looking at.
  struct Entry {
    std::uint32_t slot = kGone;  // kGone: the pair ended
    std::uint32_t trackA = 0, trackB = 0;
    std::uint32_t fatStamp = 0;   // the sum of both fixtures' fat-box changes when last tested
    std::uint32_t turnStamp = 0;  // two polygons: the sum of their turns when last tested
    double due = 0;               // both fixtures' distance travelled at which to test it again
    bool touching = false;
    bool polygons = false;  // two polygons, told apart by axes that turn with them
  };
  void Destroy(std::uint32_t slot);
  void Compact();
  /// Ends the contacts in `slots`, newest first.
  void EndAll(std::vector<std::uint32_t> slots);
  void Unlist(const b2Fixture* f, std::uint32_t at);
  /// Whether the pair touches; `slack` is how far its shapes may move before that could change
  /// (0 when it is not plain).
  bool Touching(const Contact& c, float& slack);
  static void Pose(const b2Fixture* f, Posed& p);
  std::uint32_t AddTrack(const b2Fixture* f);
  void DropTrack(std::uint32_t track);
  /// Each fixture's travel since the last step, and whether its fat box changed.
  void Follow(const b2BroadPhase& broadPhase);

  // The pair table: open addressing keyed by the two fixtures (in address order), the keys kept
  // in the cells so a probe reads nothing else.
  struct Cell {
    const b2Fixture* x = nullptr;  // nullptr: empty
    const b2Fixture* y = nullptr;
    std::uint32_t slot = 0;
  };
  std::size_t Find(const b2Fixture* x, const b2Fixture* y) const;
  void Insert(std::uint32_t slot);
  void Erase(std::uint32_t slot);
  void Grow();
  static std::size_t Hash(const b2Fixture* x, const b2Fixture* y);

  Report report_;
  Passes passes_;
  std::vector<Contact> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<Entry> order_;
  std::vector<Cell> table_;
  std::unordered_map<const b2Fixture*, FixtureInfo> byFixture_;
  std::vector<Track> tracks_;
  std::vector<double> travel_;           // by track: distance travelled
  std::vector<std::uint32_t> fatMoves_;  // by track: how often its fat box changed
  std::vector<std::uint32_t> turns_;     // by track: how often it turned
  std::vector<std::uint32_t> freeTracks_;
  std::uint64_t step_ = 0;
  std::size_t live_ = 0;
  std::uint64_t nextSeq_ = 1;
};

}  // namespace engine
