// SPDX-License-Identifier: MIT
// Crashes lose nothing: a child process saves the way the game does (money, hero and squad
// records, the daily allowance, settings, large texts) in bursts through the real
// Prefs/LocalMgr/KeyValueStore, reporting every acknowledged write through a pipe, and is
// killed with SIGKILL at a random moment. After each kill the store must open as the game opens
// it, pass its check, and hold every acknowledged write (the one write in flight may or may not
// be there). The rounds share one store file, so every round starts from what the last left.
//
// DUSK_CRASH_ROUNDS=N sets the number of kills (default 200), DUSK_CRASH_SEED=S the first
// round's seed (the kill moments are real time and differ from run to run).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "data/LocalMgr.h"
#include "data/records/DailyRefresh.h"
#include "data/records/RoleList.h"
#include "data/records/UserData.h"
#include "platform/core/Log.h"
#include "platform/json/Json.h"
#include "platform/store/Prefs.h"
#include "platform/store/TempDir.h"

namespace {

using engine::StoreValue;
using StoreCrashState = std::map<std::string, StoreValue>;

int StoreCrashEnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// One save of the child's sequence, and what it leaves in the store.
struct StoreCrashWrite {
  enum Kind { Money, Record, Int, Float, Text, Delete } kind = Int;
  std::string key;
  int moneyDelta = 0;
  StoreValue value;  // for Record: the record's JSON text as LocalMgr writes it
  game::UserData hero;
  game::RoleList squad;
  game::DailyRefresh daily;
};

// The saves of one round, the same in the child (which makes them) and the parent (which
// checks them): each call gives the next one.
class StoreCrashSequence {
 public:
  /// One round in ten is heavy.
  explicit StoreCrashSequence(std::uint32_t seed)
      : heavy_(seed % 10 == 5), random_(seed), rhythm_(seed ^ 0x5eedu) {}

  bool heavy() const { return heavy_; }

  StoreCrashWrite Next() {
    StoreCrashWrite w;
    // A heavy round writes mostly large texts, so the log fills and the store copies it back
    // into the file (a checkpoint, every 4 MiB of log) while the kill may come.
    switch (heavy_ && Pick(0, 9) < 8 ? 7 : Pick(0, 9)) {
      case 0:
      case 1:
        w.kind = StoreCrashWrite::Money;
        w.key = "Money";
        w.moneyDelta = Pick(-3000, 5000);
        break;
      case 2:
        w.kind = StoreCrashWrite::Record;
        w.key = Pick(0, 1) ? "CurrentUser" : "10003";
        // A record the game could write: no count of points above the level (a read puts such
        // a record right and saves it, which would be a save of the reader's own).
        w.hero = game::UserData{10003,
                                "皇家骑士",
                                Pick(9, 30),
                                Pick(0, 5),
                                Pick(100, 900),
                                Pick(10, 90),
                                1.0f + Pick(0, 9) / 10.f,
                                Pick(0, 99) * 0.5f,
                                Pick(0, 9),
                                Pick(0, 9),
                                Pick(0, 9)};
        w.value = engine::ToJsonText(w.hero);
        break;
      case 3:
        w.kind = StoreCrashWrite::Record;
        w.key = "CurrentUserRoleIdList";
        for (int i = Pick(0, static_cast<int>(game::RoleList::MaxSquad)); i > 0; --i)
          w.squad.CurrentRoleList.push_back(
              {1000 + Pick(0, 28), "宅男", Pick(0, 49), Pick(0, 7), true, Pick(1, 4)});
        w.value = engine::ToJsonText(w.squad);
        break;
      case 4:
        w.kind = StoreCrashWrite::Record;
        w.key = "NewDay";
        w.daily = game::DailyRefresh{Pick(0, 5), {2026, Pick(1, 12), Pick(1, 28), 0, 0, 0}};
        w.value = engine::ToJsonText(w.daily);
        break;
      case 5:
        w.kind = StoreCrashWrite::Int;
        w.key = "SetpIndex";
        w.value = Pick(0, 7);
        break;
      case 6:
        w.kind = StoreCrashWrite::Float;
        w.key = "AudioBackGroundVolume";
        w.value = Pick(0, 10) / 10.f;
        break;
      case 7:
      case 8: {
        // Texts up to 48 KiB spill over many pages and grow the write-ahead log fast.
        w.kind = StoreCrashWrite::Text;
        w.key = "Big" + std::to_string(Pick(0, 3));
        std::string text(static_cast<std::size_t>(Pick(1, 48 * 1024)), ' ');
        for (char& c : text) c = static_cast<char>('a' + Pick(0, 25));
        w.value = std::move(text);
        break;
      }
      default:
        w.kind = StoreCrashWrite::Delete;
        w.key = "Big" + std::to_string(Pick(0, 3));
        break;
    }
    return w;
  }

  /// How many saves the next burst holds, and the pause after it (drawn apart from the saves,
  /// so the parent can replay the saves alone).
  int BurstLength() { return std::uniform_int_distribution<int>(1, 12)(rhythm_); }
  int PauseMicroseconds() { return std::uniform_int_distribution<int>(0, 400)(rhythm_); }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  bool heavy_;
  std::mt19937 random_;
  std::mt19937 rhythm_;
};

// What the store holds after `w`, given what it held before.
void StoreCrashApply(const StoreCrashWrite& w, StoreCrashState& state) {
  if (w.kind == StoreCrashWrite::Delete) {
    state.erase(w.key);
  } else if (w.kind == StoreCrashWrite::Money) {
    auto it = state.find(w.key);
    std::int64_t balance = it != state.end() ? std::get<int>(it->second) : 0;
    balance = it != state.end() ? balance + w.moneyDelta : w.moneyDelta;
    state[w.key] = static_cast<int>(std::clamp<std::int64_t>(balance, 0, 9999999));
  } else {
    state[w.key] = w.value;
  }
}

// The save itself, through the game's own calls; false when the store refused it.
bool StoreCrashPerform(const StoreCrashWrite& w) {
  game::LocalMgr& local = game::LocalMgr::GetInstance();
  switch (w.kind) {
    case StoreCrashWrite::Money:
      return local.SetGameMoney(w.moneyDelta);
    case StoreCrashWrite::Record:
      if (w.key == "NewDay") return local.SetStringClass(w.key, w.daily);
      if (w.key == "CurrentUserRoleIdList") return local.SetStringClass(w.key, w.squad);
      return local.SetStringClass(w.key, w.hero);
    case StoreCrashWrite::Int:
      return engine::Prefs::SetInt(w.key, std::get<int>(w.value));
    case StoreCrashWrite::Float:
      return engine::Prefs::SetFloat(w.key, std::get<float>(w.value));
    case StoreCrashWrite::Text:
      return engine::Prefs::SetString(w.key, std::get<std::string>(w.value));
    case StoreCrashWrite::Delete:
      return engine::Prefs::DeleteKey(w.key);
  }
  return false;
}

constexpr std::int32_t kStoreCrashRefused = -1;
constexpr int kStoreCrashMaxWrites = 2000;

// The child: opens the store as the game does and saves until it is killed. Each save that
// returned is reported as its index; a refused one as kStoreCrashRefused. Never returns.
[[noreturn]] void StoreCrashChild(const std::filesystem::path& file, std::uint32_t seed,
                                  int ackFd) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  std::string error;
  if (!engine::Prefs::Open(file, error)) {
    std::int32_t refused = kStoreCrashRefused;
    (void)!::write(ackFd, &refused, sizeof refused);
    ::_exit(3);
  }
  StoreCrashSequence sequence(seed);
  std::int32_t index = 0;
  while (index < kStoreCrashMaxWrites) {
    for (int n = sequence.BurstLength(); n > 0; --n, ++index) {
      if (!StoreCrashPerform(sequence.Next())) {
        std::int32_t refused = kStoreCrashRefused;
        (void)!::write(ackFd, &refused, sizeof refused);
        ::_exit(2);
      }
      if (::write(ackFd, &index, sizeof index) != sizeof index) ::_exit(4);
    }
    ::usleep(static_cast<useconds_t>(sequence.PauseMicroseconds()));
  }
  ::_exit(0);
}

std::string StoreCrashDescribe(const StoreValue& v) {
  if (const int* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return "float " + std::to_string(*f);
  const std::string& s = std::get<std::string>(v);
  return "text of " + std::to_string(s.size()) + " bytes: " + s.substr(0, 60);
}

// The keys whose values differ between the two states, for the failure message.
std::string StoreCrashDiff(const StoreCrashState& want, const StoreCrashState& got) {
  std::string out;
  for (const auto& [key, value] : want) {
    auto it = got.find(key);
    if (it == got.end())
      out += "\n  " + key + ": missing, wanted " + StoreCrashDescribe(value);
    else if (it->second != value)
      out += "\n  " + key + ": " + StoreCrashDescribe(it->second) + ", wanted " +
             StoreCrashDescribe(value);
  }
  for (const auto& [key, value] : got)
    if (!want.count(key)) out += "\n  " + key + ": unexpected " + StoreCrashDescribe(value);
  return out;
}

// SQLite's full check of every page and index (the store's own open runs the quick one).
std::string StoreCrashIntegrity(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

// A kill ends the process, not the machine: what the process had written is in the page cache
// whether or not it reached the disk, so the file lives in memory (/dev/shm) where there is
// one, which makes the many rounds fast; waiting for the disk would test the disk, not the store.
std::filesystem::path StoreCrashFile(const store_test::TempDir& fallback) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path shm = "/dev/shm";
  if (fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0)
    return shm / ("dusktown-crash-" + std::to_string(::getpid()) + ".db");
  return fallback / "dusktown.db";
}

class StoreCrash : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Prefs::Close();
  }
  void TearDown() override {
    engine::Prefs::Close();
    std::error_code ec;
    if (file.parent_path() != dir.Path())
      for (const char* side : {"", "-wal", "-shm", "-journal", ".moved-aside"})
        std::filesystem::remove(std::filesystem::path(file) += side, ec);
  }

  // Opens the store as the game does at start-up and reads it whole; closes it again.
  StoreCrashState OpenAndRead(int round) {
    std::string error;
    EXPECT_TRUE(engine::Prefs::Open(file, error)) << "round " << round << ": " << error;
    EXPECT_EQ(engine::Prefs::OpenProblem().problem, engine::StoreProblem::None)
        << "round " << round << ": " << engine::Prefs::OpenProblem().Message();
    EXPECT_FALSE(engine::Prefs::MovedAside()) << "round " << round << ": the file was damaged";
    StoreCrashState state;
    for (auto& entry : engine::Prefs::All()) state[entry.key] = entry.value;
    // The records read back as records.
    auto& local = game::LocalMgr::GetInstance();
    if (state.count("CurrentUser")) {
      EXPECT_TRUE(local.GetStringClass<game::UserData>("CurrentUser")) << "round " << round;
    }
    if (state.count("CurrentUserRoleIdList")) {
      EXPECT_TRUE(local.GetStringClass<game::RoleList>("CurrentUserRoleIdList"))
          << "round " << round;
    }
    engine::Prefs::Close();
    return state;
  }

  store_test::TempDir dir;
  std::filesystem::path file = StoreCrashFile(dir);
};

TEST_F(StoreCrash, EveryAcknowledgedSaveSurvivesAKillAtAnyMoment) {
  const int rounds = StoreCrashEnvInt("DUSK_CRASH_ROUNDS", 200);
  const auto firstSeed = static_cast<std::uint32_t>(StoreCrashEnvInt("DUSK_CRASH_SEED", 1));
  std::mt19937 timing(std::random_device{}());
  StoreCrashState model = OpenAndRead(-1);  // creates the file
  long acknowledged = 0;
  int inFlightKept = 0, killedBeforeAnySave = 0;
  const auto started = std::chrono::steady_clock::now();

  for (int round = 0; round < rounds && !HasFailure(); ++round) {
    const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(round);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      StoreCrashChild(file, seed, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    // Mostly somewhere in the first bursts; one round in eight while the store still opens; a
    // heavy round runs long enough to fill the log.
    const int maxDelay = round % 8 == 0 ? 1500 : StoreCrashSequence(seed).heavy() ? 120000 : 25000;
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelay)(timing)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    std::vector<std::int32_t> acks;
    engine::Log::Clear();
    std::int32_t index;
    while (::read(pipeFds[0], &index, sizeof index) == sizeof index) acks.push_back(index);
    ::close(pipeFds[0]);
    ASSERT_TRUE(acks.empty() || acks.back() != kStoreCrashRefused)
        << "round " << round << " (seed " << seed << "): the store refused a save";
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "round " << round << ": the child ended with status " << status;
    for (std::size_t i = 0; i < acks.size(); ++i)
      ASSERT_EQ(acks[i], static_cast<std::int32_t>(i)) << "round " << round;

    // Every acknowledged save is there; the one in flight may be too.
    StoreCrashSequence sequence(seed);
    for (std::size_t i = 0; i < acks.size(); ++i) StoreCrashApply(sequence.Next(), model);
    StoreCrashState withInFlight = model;
    StoreCrashApply(sequence.Next(), withInFlight);
    const StoreCrashState found = OpenAndRead(round);
    if (found == withInFlight && found != model) ++inFlightKept;
    ASSERT_TRUE(found == model || found == withInFlight)
        << "round " << round << " (seed " << seed << "), " << acks.size()
        << " saves acknowledged:" << StoreCrashDiff(model, found);
    model = found;
    acknowledged += static_cast<long>(acks.size());
    if (acks.empty()) ++killedBeforeAnySave;
    if (round % 50 == 49) {
      ASSERT_EQ(StoreCrashIntegrity(file), "ok") << "round " << round;
    }
  }
  EXPECT_EQ(StoreCrashIntegrity(file), "ok");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "store crash: %d kills in %.1f s, %ld saves acknowledged and kept, %d kills before the "
      "first save, %d with the save in flight kept\n",
      rounds, seconds, acknowledged, killedBeforeAnySave, inFlightKept);
}

}  // namespace
