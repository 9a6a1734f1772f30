// SPDX-License-Identifier: MIT
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/ScriptInput.h"
#include "data/LocalMgr.h"
#include "data/SaveNotice.h"
#include "frame/BasePanel.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UITool.h"
#include "game/GameRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/FileAccess.h"
#include "platform/store/Prefs.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Prefs;
using engine::StoreProblem;
using game::LocalMgr;
using game::SaveNotice;

/// The game from its log-in scene on a store in data/save/ that a test may spoil first.
class SavesGame : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    fs::create_directories(saveDir());
    auto store = engine::KeyValueStore::Open(storeFile(), error);
    ASSERT_TRUE(store && store->SetInt("SetpIndex", 2)) << error;
  }
  void TearDown() override {
    fs::permissions(saveDir(), fs::perms::owner_all);
    if (fs::exists(storeFile()))
      fs::permissions(storeFile(), fs::perms::owner_read | fs::perms::owner_write);
    EngineFixture::TearDown();
  }

  fs::path saveDir() const { return dataDir() / "save"; }
  fs::path storeFile() const { return saveDir() / "dusktown.db"; }

  /// One start of the game: the store opens, the log-in scene runs its first frames.
  void StartGame() {
    ASSERT_TRUE(Prefs::Open(storeFile(), error)) << error;
    Prefs::Store()->SetBusyTimeout(200);  // a lock held elsewhere fails a write sooner
    engine().Service<engine::AudioSystem>().UseRecordingBackend();
    engine().Service<engine::RenderSystem>().OpenOffscreen();
    ASSERT_TRUE(engine().LoadSceneNow("LoginScene"));
    StepFrames(2);
  }
  void StartAgain() {
    engine::EngineOptions opt = engine().options();
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(opt);
    game::RegisterAllComponents(engine().registry());
    StartGame();
  }

  game::PanelMgr& panels() { return *game::StartMgr::Inst->panelMgr; }
  /// The message the top message box shows.
  std::string TopText() {
    game::BasePanel* top = panels().Top();
    engine::GameObject* text = top ? top->UITool()->FindChildObject("Text") : nullptr;
    return text ? ScriptInput::TextOf(text).value_or("") : "";
  }
  /// Presses the top message box's button the way a player does.
  void CloseTopBox() {
    engine::GameObject* button = panels().Top()->UITool()->FindChildObject("Button");
    ASSERT_TRUE(button);
    auto at = ScriptInput::ScreenCentre(button);
    ASSERT_TRUE(at);
    ScriptInput::PointerDown(*at);
    StepFrames(1);
    ScriptInput::PointerUp(*at);
    StepFrames(2);
  }

  std::string error;
};

enum class Way { ReadOnlyFile, ImmutableFile, ReadOnlyDirectory, LockedByAnotherProcess, FullDisk };

struct Unwritable {
  Way way;
  StoreProblem problem;
  const char* name;
  friend void PrintTo(const Unwritable& c, std::ostream* os) { *os << c.name; }
};

class UnwritableSaves : public SavesGame, public ::testing::WithParamInterface<Unwritable> {};

// Whatever keeps the store from being written, the player reads why in a message box, the log
// says it, and nothing acts as if it had been saved.
TEST_P(UnwritableSaves, PlayerIsToldWhyAndNothingPretendsToBeSaved) {
  const Unwritable& c = GetParam();
  std::optional<store_test::ObeyFilePermissions> asUser;
  std::unique_ptr<store_test::LockedByAnotherProcess> other;
  std::unique_ptr<store_test::ImmutableFile> immutable;
  engine::StoreFailure expected{c.problem, storeFile().string(), "", ""};
  switch (c.way) {
    case Way::ReadOnlyFile:
      fs::permissions(storeFile(), fs::perms::owner_read);
      asUser.emplace();
      break;
    case Way::ImmutableFile:
      immutable = std::make_unique<store_test::ImmutableFile>(storeFile());
      if (!immutable->set()) GTEST_SKIP() << "the immutable flag cannot be set here";
      break;
    case Way::ReadOnlyDirectory:
      fs::permissions(saveDir(), fs::perms::owner_read | fs::perms::owner_exec);
      asUser.emplace();
      if (!store_test::ObeyFilePermissions::Enforced(saveDir()))
        GTEST_SKIP() << "file permissions are not enforced here";
      break;
    case Way::LockedByAnotherProcess:
      other = std::make_unique<store_test::LockedByAnotherProcess>(storeFile());
      ASSERT_TRUE(other->locked());
      break;
    case Way::FullDisk:
      break;
  }
  StartGame();
  EXPECT_EQ(Prefs::GetInt("SetpIndex"), 2) << "the progress can still be read";

  switch (c.way) {
    case Way::ReadOnlyFile:
    case Way::ImmutableFile:
    case Way::ReadOnlyDirectory:
      // Known at start: the progress is shown, and the player knows it will not be kept.
      EXPECT_EQ(Prefs::OpenProblem().problem, c.problem);
      EXPECT_EQ(TopText(), SaveNotice::ReadOnlyRunText(expected));
      CloseTopBox();
      break;
    case Way::LockedByAnotherProcess:
      // The day check's save at start already failed.
      EXPECT_EQ(TopText(), SaveNotice::SaveFailedText(expected));
      EXPECT_FALSE(Prefs::HasKey("NewDay"));
      CloseTopBox();
      break;
    case Way::FullDisk:
      ASSERT_TRUE(Prefs::Store()->LimitPages(Prefs::Store()->PageCount()));
      store_test::FillToTheBrim(*Prefs::Store());
      break;
  }

  // The first money on this device: a new record, which needs room a full disk has not.
  Log::Clear();
  EXPECT_FALSE(LocalMgr::GetInstance().SetGameMoney(500));
  EXPECT_EQ(LocalMgr::GetInstance().GetGameMoney(), 0);
  EXPECT_FALSE(Prefs::HasKey("Money"));
  EXPECT_TRUE(Log::Contains(storeFile().string() + ": writing \"Money\" failed"));
  EXPECT_EQ(TopText(), SaveNotice::SaveFailedText(expected));
  EXPECT_TRUE(SaveNotice::IsNotice(panels().Top()));

  // One box at a time: a second failure while it is up is only logged.
  std::size_t count = panels().Count();
  EXPECT_FALSE(Prefs::SetString("CurrentUserChoukaNum", R"({"ChoukaNum":1})"));  // a new key
  EXPECT_EQ(panels().Count(), count);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnwritableSaves,
    ::testing::Values(
        Unwritable{Way::ReadOnlyFile, StoreProblem::ReadOnly, "ReadOnlyFile"},
        Unwritable{Way::ImmutableFile, StoreProblem::ReadOnly, "ImmutableFile"},
        Unwritable{Way::ReadOnlyDirectory, StoreProblem::ReadOnly, "ReadOnlyDirectory"},
        Unwritable{Way::LockedByAnotherProcess, StoreProblem::Locked, "LockedByAnotherProcess"},
        Unwritable{Way::FullDisk, StoreProblem::DiskFull, "FullDisk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavesGame, DamagedStoreIsKeptAsideAndTheNextStartTellsThePlayerOnce) {
  {
    std::ofstream bad(storeFile(), std::ios::binary | std::ios::trunc);
    bad << std::string(4096, '\x5a');
  }
  EXPECT_FALSE(Prefs::Open(storeFile(), error));  // this start stops with the error
  fs::path aside = fs::path(storeFile()) += ".corrupt-1";
  EXPECT_NE(error.find(aside.string()), std::string::npos) << error;
  ASSERT_TRUE(fs::exists(aside));

  StartGame();
  EXPECT_EQ(TopText(), SaveNotice::MovedAsideText(aside.string()));
  EXPECT_FALSE(Prefs::HasKey("SetpIndex")) << "a new profile";

  StartAgain();
  EXPECT_FALSE(SaveNotice::IsNotice(panels().Top()));
  EXPECT_TRUE(fs::exists(aside));
}

}  // namespace
}  // namespace dusk::test
