// SPDX-License-Identifier: MIT
#include "RenderTestBase.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Tilemap.h"

namespace dusk::test {
namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Sprite;
using engine::Tilemap;
using engine::Vec2Int;

// Checks the life of particles and the bookkeeping of tilemap cells, then that both reach the
// screen. The particle cases share one effect: a burst of 12 that lives half a second within a
// one-second cycle. They move time on with StepSeconds and compare the counts, so the step lengths
// are chosen to fall clearly before or after those limits. The tilemap cases check cell arithmetic
// directly and then read pixels of a map built from a template.
class EffectsTest : public RenderTestBase {
 protected:
  ParticleSystem* MakeEffect(bool playOnAwake) {
    auto* go = GameObject::Create("fx");
    // The object stays inactive until the fields are set, because activating it is what starts a
    // playOnAwake effect. Activated earlier, it would begin with other settings.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->rateOverTime = 0;
    ps->burstCount = 12;
    ps->startLifetime = 0.5f;
    ps->looping = false;
    ps->duration = 1;
    go->SetActive(true);
    return ps;
  }
};

TEST_F(EffectsTest, ABurstLivesItsLifetimeAndShowingTheObjectReplaysIt) {
  ParticleSystem* ps = MakeEffect(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 12);
  StepSeconds(0.4);
  EXPECT_EQ(ps->particleCount(), 12);
  StepSeconds(0.2);
  EXPECT_EQ(ps->particleCount(), 0);
  // Brings the total to 1.1 seconds, past the duration of 1. The particles were gone at 0.6, so
  // playing ends with the cycle and not with the last particle.
  StepSeconds(0.5);
  EXPECT_FALSE(ps->isPlaying());  // one cycle, not looping
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(EffectsTest, EmitStopAndClear) {
  ParticleSystem* ps = MakeEffect(false);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->maxParticles = 7;
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 7);  // never more than the maximum
  // Empties the effect and lifts the cap of 7, so that the next count starts at zero and is not
  // cut short.
  ps->Clear();
  ps->maxParticles = 500;
  ps->rateOverTime = 60;
  ps->Play();
  StepSeconds(0.25);
  int playing = ps->particleCount();
  // A quarter of a second at 60 a second gives 15; accepting 14 leaves room for how the time falls
  // into frames.
  EXPECT_GE(playing, 12 + 14);  // the burst plus 60 a second
  ps->Stop();
  // The burst is now 0.35 seconds old, still under its lifetime of 0.5, so no particle may have
  // gone yet.
  StepSeconds(0.1);
  EXPECT_EQ(ps->particleCount(), playing);  // stopped: the living stay, no new ones
  StepSeconds(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EffectsTest, ParticlesAreDrawnInTheWorld) {
  auto* cam = GameObject::Create("cam");
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(1);
  ParticleSystem* ps = MakeEffect(false);
  // Without speed the particle stays at the centre, and equal start and end values keep its size
  // and colour independent of age.
  ps->startSpeed = 0;
  ps->startSize = 0.5f;
  ps->endSize = 0.5f;
  ps->startColor = {1, 1, 0, 1};
  ps->endColor = {1, 1, 0, 1};
  ps->Emit(1);
  Rgb c = PixelAfterFrame(160, 90);
  EXPECT_GT(c.r, 200);
  EXPECT_GT(c.g, 200);
  EXPECT_LT(c.b, 30);
}

TEST_F(EffectsTest, TilemapCellsGrowAndConvert) {
  auto* go = GameObject::Create("map");
  go->transform().SetPosition({10, 20, 0});
  auto* tm = go->AddComponent<Tilemap>();
  tm->SetCellSize({2, 1});
  Sprite white = Sprite::Load("EngineTest/White");
  tm->SetTile({0, 0}, white);
  tm->SetTile({-2, 3}, white);
  // The bounds stretch to hold both cells: x runs from -2 to 0 and y from 0 to 3, hence a size of
  // 3 by 4.
  EXPECT_EQ(tm->origin(), (Vec2Int{-2, 0}));
  EXPECT_EQ(tm->size(), (Vec2Int{3, 4}));
  EXPECT_EQ(tm->tileCount(), 2);
  EXPECT_TRUE(tm->HasTile({-2, 3}));
  EXPECT_FALSE(tm->HasTile({-1, 3}));
  EXPECT_FALSE(tm->HasTile({50, 50}));
  EXPECT_EQ(tm->CellToWorld({-2, 3}), (engine::Vec3{6, 23, 0}));
  EXPECT_EQ(tm->GetCellCenterWorld({0, 0}), (engine::Vec3{11, 20.5f, 0}));
  // The cell is rounded down, not towards zero: (5.9 - 10) / 2 = -2.05 gives -3.
  EXPECT_EQ(tm->WorldToCell({5.9f, 23.5f, 0}), (Vec2Int{-3, 3}));
  tm->SetTile({0, 0}, Sprite());
  EXPECT_EQ(tm->tileCount(), 1);
  tm->ClearAllTiles();
  EXPECT_EQ(tm->tileCount(), 0);
}

TEST_F(EffectsTest, TilemapFromATemplateIsDrawn) {
  std::string error;
  auto t = engine::Template::Parse(R"({"root": {"name": "m", "children": [
      {"name": "cam", "components": [{"type": "Camera", "fields": {"orthographicSize": 1}}]},
      {"name": "grid", "components": [{"type": "Tilemap", "fields": {
        "palette": ["EngineTest/White"], "color": "#00ffff", "origin": [-1, -1], "width": 2, "height": 2,
        "cells": [0, -1, -1, 0]}}]}]}})",
                                   "map", error);
  ASSERT_TRUE(t) << error;
  engine::Instantiate(*t);
  auto* tm = GameObject::Find("grid")->GetComponent<Tilemap>();
  EXPECT_EQ(tm->tileCount(), 2);
  // Cell (-1, -1) is the lower left of the centre, (0, 0) the upper right; the others are empty.
  EXPECT_EQ(PixelAfterFrame(160 - 45, 90 + 45), (Rgb{0, 255, 255}));
  // Pixel rows count from the top, so the upper cell is at 90 - 45. A cell value of -1 leaves the
  // cell empty, while 0 picks the first palette entry.
  EXPECT_EQ(Pixel(160 + 45, 90 - 45), (Rgb{0, 255, 255}));
  EXPECT_EQ(Pixel(160 + 45, 90 + 45), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace dusk::test
