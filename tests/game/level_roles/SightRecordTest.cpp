// SPDX-License-Identifier: MIT
// A seeded minute of a crowded fight, recorded: every enter and leave of every sight circle
// (frame, watcher, seen, enter or leave) and the state at the end (places, HP, kills). The
// record is compared with the one kept beside this file, so any change to how the physics
// delivers sight, or to what the fighters do with it, shows as the first line that differs.
// DUSK_RECORD_SIGHT=1 writes the record anew instead: for a deliberate change of the game (its
// maps, tables or rules), never to make an engine change pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/CsvCtr.h"
#include "data/rows/WeaponData.h"
#include "frame/CommonText.h"
#include "game/level_player/LevelPlayerFixture.h"
#include "level/player/Weapon.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "level/roles/VisualField.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider2D.h"

namespace dusk::test {
namespace {

using game::RoleControl;

constexpr int kBand = 10;
constexpr int kZombies = 80;
constexpr int kFrames = 3600;  // one minute at 60 frames a second
constexpr int kRangedFrom = 1800;
constexpr int kRifle = 125;
constexpr float kBandHp = 1500;  // most of the band lives through the minute

std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

class SightMinute : public LevelPlayer {
 protected:
  void SetUp() override {
    LevelPlayer::SetUp();
    EnterLevel(game::StartGameMoShi::ChuangGuan, 3);
    StepSeconds(3.1);  // the map and its walkable area are shown after the loading panel
    hero->MaxHP = hero->CurrentHp = 1e9f;
    hero->CurrentDanYaoNumber = 100000;
    hero->CurrentFoodNumber = 100000;
  }

  engine::Vec2 OnMesh(engine::Vec2 p) {
    const auto& mesh = engine().Service<engine::NavSystem>().activeMesh();
    if (!mesh) return p;
    return mesh->NearestPoint(p, 6).value_or(HeroAt());
  }

  /// A stable name for an object: its template name and the order in which it was first met.
  std::string Label(engine::GameObject* go) {
    if (!go) return "-";
    auto it = labels_.find(go);
    if (it != labels_.end() && it->second.first) return it->second.second;
    std::string label = go->name() + "#" + std::to_string(next_++);
    labels_[go] = {engine::Ref<engine::GameObject>(go), label};
    order_.emplace_back(go);
    return label;
  }

  /// Listens to every sight circle in the level that is not listened to yet.
  void ListenToNewSights() {
    for (engine::Scene* scene : engine().loadedScenes())
      for (auto& root : scene->roots())
        for (game::VisualField* vf : root->GetComponentsInChildren<game::VisualField>(true)) {
          if (vf->VisualFieldAction.Has(this)) continue;
          engine::Ref<engine::GameObject> watcher =
              vf->gameObject()->parent() ? vf->gameObject()->parent() : vf->gameObject();
          vf->VisualFieldAction.Add(this, [this, watcher](engine::Collider2D* c, bool in) {
            std::ostringstream line;
            line << frame_ << ' ' << Label(watcher.get()) << ' '
                 << Label(c ? c->gameObject() : nullptr) << ' ' << (c ? c->TypeName() : "") << ' '
                 << (in ? "enter" : "leave");
            record_.push_back(line.str());
          });
        }
  }

  void Arm(RoleControl* member) {
    auto* item = game::RoleManage::Inst->GetWuQiObj<game::Weapon>("WeaponDaoJu");
    ASSERT_NE(item, nullptr);
    item->SetDaoJuId(kRifle);
    member->GetWeaponCDLerp = member->GetWeaponCD;
    member->GetWeaponFunc(item->gameObject(), kRifle, member->gameObject());
  }

  void RecordEnd() {
    std::ostringstream line;
    line << "end hero " << Number(HeroAt().x) << ' ' << Number(HeroAt().y) << " hp "
         << Number(hero->CurrentHp) << " kills " << hero->KillZombieNumber << " band "
         << hero->friendList.size() << " ammo " << hero->CurrentDanYaoNumber;
    record_.push_back(line.str());
    for (auto& ref : order_) {
      engine::GameObject* go = ref.get();
      if (!go) continue;
      RoleControl* role = RoleControl::Of(go);
      if (!role) continue;
      const engine::Vec3 p = go->transform().position();
      std::ostringstream r;
      r << "end " << labels_[go].second << ' ' << go->tag() << ' ' << Number(p.x) << ' '
        << Number(p.y) << " hp " << Number(role->HP) << " state "
        << static_cast<int>(role->roleState);
      record_.push_back(r.str());
    }
  }

  std::map<engine::GameObject*, std::pair<engine::Ref<engine::GameObject>, std::string>> labels_;
  std::vector<engine::Ref<engine::GameObject>> order_;
  std::vector<std::string> record_;
  int next_ = 0;
  long frame_ = 0;
};

TEST_F(SightMinute, MatchesTheRecordedMinute) {
  const engine::Vec2 start = HeroAt();
  std::vector<RoleControl*> band;
  for (int i = 0; i < kBand; ++i) {
    const int id = 1000 + (i * 7) % 29;
    engine::GameObject* go = Make(std::to_string(id));
    Put(go, start);
    auto* role = go->GetComponent<RoleControl>();
    role->SetRoleTagAndLayer(game::CommonText::Npc, id);
    band.push_back(role);
  }
  StepFrames(2);  // they meet the hero and join
  for (int i = 0; i < kBand; ++i) {
    const float a = 2.4f * static_cast<float>(i);
    Put(band[static_cast<std::size_t>(i)]->gameObject(),
        OnMesh({start.x + 1.5f * std::cos(a), start.y + 1.5f * std::sin(a)}));
    band[static_cast<std::size_t>(i)]->MaxHp = band[static_cast<std::size_t>(i)]->HP = kBandHp;
    if (i % 3 == 0) Arm(band[static_cast<std::size_t>(i)]);
  }
  for (int i = 0; i < kZombies; ++i) {
    const float a = 2.39996f * static_cast<float>(i);
    const float r = 6 + static_cast<float>((i * 7) % 15);
    const int id = 5001 + i % 10;
    engine::GameObject* go =
        Make(id == 5001 ? "5001-" + std::to_string(i % 5) : std::to_string(id));
    Put(go, OnMesh({start.x + r * std::cos(a), start.y + r * std::sin(a)}));
    go->GetComponent<RoleControl>()->SetRoleTagAndLayer(game::CommonText::Enemy, id);
  }

  auto& input = engine().Service<engine::Input>();
  for (frame_ = 0; frame_ < kFrames; ++frame_) {
    ListenToNewSights();
    if (frame_ % 240 == 0) {  // four seconds each way
      const bool right = (frame_ / 240) % 2 == 0;
      input.InjectKeyUp(right ? engine::KeyCode::A : engine::KeyCode::D);
      input.InjectKeyDown(right ? engine::KeyCode::D : engine::KeyCode::A);
    }
    if (frame_ == kRangedFrom) hero->CheckAttackType(false);
    StepFrames(1);
  }
  RecordEnd();

  const auto golden = std::filesystem::path(__FILE__).parent_path() / "SightMinute.golden";
  if (std::getenv("DUSK_RECORD_SIGHT")) {
    std::ofstream out(golden);
    for (const auto& line : record_) out << line << '\n';
    GTEST_SKIP() << "recorded " << record_.size() << " lines to " << golden;
  }
  std::ifstream in(golden);
  ASSERT_TRUE(in) << golden;
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  // Not trivially quiet: the minute has fights, kills and both kinds of events.
  ASSERT_GT(expected.size(), 500u);
  for (std::size_t i = 0; i < std::min(expected.size(), record_.size()); ++i)
    ASSERT_EQ(record_[i], expected[i]) << "line " << i + 1;
  EXPECT_EQ(record_.size(), expected.size());
}

}  // namespace
}  // namespace dusk::test
