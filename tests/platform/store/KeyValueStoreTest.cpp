// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/store/FileAccess.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/TempDir.h"

namespace {

using engine::KeyValueStore;
using engine::Log;
using engine::StoreProblem;
namespace fs = std::filesystem;

// Tests a typed key-value store kept in one database file: round trips, type mismatches, deletion,
// damaged files and refused writes. The fixture gives each test a fresh directory and an empty
// log, and its open helper records an unexpected open failure. To check what reached the disk,
// tests let the unique_ptr leave scope, which closes the store, then open the same path again.
// UnwritableStore saves Money = 50 beforehand, so a refused write can be told from one that went
// through.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }

  // EXPECT is used because gtest's ASSERT macros need a function returning void. A failed open is
  // therefore recorded but still yields null, so callers must ASSERT the pointer before using it.
  std::unique_ptr<KeyValueStore> OpenOk(const std::filesystem::path& file) {
    std::string error;
    auto store = KeyValueStore::Open(file, error);
    EXPECT_NE(store, nullptr) << error;
    EXPECT_TRUE(error.empty());
    return store;
  }

  // Must stay above file: members are initialised in declaration order, and file is built from
  // dir.
  store_test::TempDir dir;
  std::filesystem::path file = dir / "profile.db";
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
  const std::string withNul("a\0b", 3);
  {
    auto store = OpenOk(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetInt("Money", 9999999));
    EXPECT_TRUE(store->SetInt("Negative", -42));
    EXPECT_TRUE(store->SetFloat("AudioMusic", 0.1f));
    EXPECT_TRUE(store->SetString("Name", "皇家骑士"));
    EXPECT_TRUE(store->SetString("Bytes", withNul));
    EXPECT_TRUE(store->SetString("Empty", ""));
    EXPECT_TRUE(store->SetInt("Replaced", 1));
    EXPECT_TRUE(store->SetString("Replaced", "now a string"));
  }
  auto store = OpenOk(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Money"), 9999999);
  EXPECT_EQ(store->GetInt("Negative"), -42);
  EXPECT_EQ(store->GetFloat("AudioMusic"), 0.1f);
  EXPECT_EQ(store->GetString("Name"), "皇家骑士");
  EXPECT_EQ(store->GetString("Bytes"), withNul);
  EXPECT_TRUE(store->HasKey("Empty"));
  // The non-empty default separates a stored empty string from a missing key, which would return
  // "default".
  EXPECT_EQ(store->GetString("Empty", "default"), "");
  EXPECT_EQ(store->GetString("Replaced"), "now a string");
  EXPECT_FALSE(store->HasKey("Missing"));
  EXPECT_EQ(store->GetInt("Missing", 7), 7);
  EXPECT_EQ(store->GetFloat("Missing", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("Missing", "x"), "x");
  EXPECT_FALSE(Log::Contains("warning"));
}

TEST_F(KeyValueStoreTest, WriteIsVisibleToAnotherConnectionBeforeClose) {
  auto writer = OpenOk(file);
  ASSERT_TRUE(writer);
  writer->SetInt("SetpIndex", 3);
  // The writer is still open, so reading 3 here needs SetInt to have committed by the time it
  // returned.
  auto reader = OpenOk(file);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->GetInt("SetpIndex"), 3);
}

TEST_F(KeyValueStoreTest, ValueOfAnotherTypeReadsDefaultWithWarning) {
  auto store = OpenOk(file);
  ASSERT_TRUE(store);
  store->SetInt("int", 5);
  store->SetFloat("float", 1.5f);
  store->SetString("string", "12");

  // Each stored type is read through both other getters, giving six mismatches. The defaults
  // differ from the stored values, so a silent conversion, such as "12" read as 12, would fail the
  // check.
  EXPECT_EQ(store->GetFloat("int", -1.f), -1.f);
  EXPECT_EQ(store->GetString("int", "d"), "d");
  EXPECT_EQ(store->GetInt("float", -1), -1);
  EXPECT_EQ(store->GetString("float", "d"), "d");
  EXPECT_EQ(store->GetInt("string", -1), -1);
  EXPECT_EQ(store->GetFloat("string", -1.f), -1.f);

  int warnings = 0;
  // rfind with position 0 matches at the start of the line or not at all, so it acts as a prefix
  // test. Two bad reads of one key must give two warnings, or the total falls short of six.
  for (const auto& line : Log::Lines())
    if (line.rfind("[warning]", 0) == 0) ++warnings;
  EXPECT_EQ(warnings, 6);
  EXPECT_TRUE(Log::Contains("\"int\""));
  EXPECT_TRUE(Log::Contains("\"float\""));
  EXPECT_TRUE(Log::Contains("\"string\""));
  // The stored value itself is untouched.
  EXPECT_EQ(store->GetString("string"), "12");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllLast) {
  {
    auto store = OpenOk(file);
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "3");
    EXPECT_TRUE(store->DeleteKey("a"));
    // True means the key is absent afterwards, not that something was removed.
    EXPECT_TRUE(store->DeleteKey("never there"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
  }
  {
    auto store = OpenOk(file);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->All().empty());
  }
  auto store = OpenOk(file);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  store->SetInt("after", 1);
  EXPECT_EQ(store->GetInt("after"), 1);
}

TEST_F(KeyValueStoreTest, AllListsTypedValuesSortedByKey) {
  auto store = OpenOk(file);
  ASSERT_TRUE(store);
  store->SetString("NewDay", "{}");
  store->SetInt("10003", 1);
  store->SetFloat("AudioMusic", 0.5f);
  store->SetInt("AD", 0);

  auto all = store->All();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].key, "10003");
  EXPECT_EQ(all[1].key, "AD");
  EXPECT_EQ(all[2].key, "AudioMusic");
  EXPECT_EQ(all[3].key, "NewDay");
  EXPECT_EQ(std::get<int>(all[0].value), 1);
  EXPECT_EQ(std::get<float>(all[2].value), 0.5f);
  EXPECT_EQ(std::get<std::string>(all[3].value), "{}");
}

TEST_F(KeyValueStoreTest, KeysAndValuesAreNeverSql) {
  auto store = OpenOk(file);
  ASSERT_TRUE(store);
  // Spliced into SQL text, the quote would end the literal and the rest would run as its own
  // statement. Treated as data it is just a key, and the later delete, whose text would match all
  // rows, removes nothing.
  const std::string hostile = "x'); DROP TABLE kv; --";
  store->SetInt("keep", 1);
  store->SetString(hostile, hostile);
  EXPECT_EQ(store->GetString(hostile), hostile);
  EXPECT_EQ(store->GetInt("keep"), 1);
  store->DeleteKey("' OR 1=1 --");
  EXPECT_EQ(store->All().size(), 2u);
}

TEST_F(KeyValueStoreTest, CreatesMissingParentDirectory) {
  auto nested = dir / "a" / "b" / "profile.db";
  auto store = OpenOk(nested);
  ASSERT_TRUE(store);
  store->SetInt("k", 1);
  EXPECT_TRUE(std::filesystem::exists(nested));
}

// A damaged file must stop the open (so start-up stops) and be kept aside untouched, never
// replaced by an empty profile.
TEST_F(KeyValueStoreTest, DamagedFileFailsAndIsKeptAside) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 37 + 11) & 0xff);
  WriteBytes(file, garbage);

  std::string error;
  EXPECT_EQ(KeyValueStore::Open(file, error), nullptr);
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_TRUE(Log::Contains(file.string()));
  auto aside = file;
  aside += ".corrupt-1";
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(ReadBytes(aside), garbage);
  EXPECT_NE(error.find(aside.string()), std::string::npos) << error;

  // A second damaged file does not overwrite the first one kept aside.
  WriteBytes(file, "not a database either, but longer than a header would need to be......");
  EXPECT_EQ(KeyValueStore::Open(file, error), nullptr);
  auto aside2 = file;
  aside2 += ".corrupt-2";
  EXPECT_EQ(ReadBytes(aside), garbage);
  EXPECT_TRUE(std::filesystem::exists(aside2));
}

TEST_F(KeyValueStoreTest, DamagedPageFailsTheCheck) {
  {
    auto store = OpenOk(file);
    ASSERT_TRUE(store);
    for (int i = 0; i < 400; ++i)
      store->SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  // Fold the write-ahead log into the main file, then scribble over its second page.
  { auto store = OpenOk(file); }
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Bytes 0 to 4095 stay intact, so the header is still good and the damage can be found only by
  // checking further into the file. The range takes the page size to be 4096.
  for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 13);
  WriteBytes(file, bytes);
  // A leftover write-ahead log could supply good pages in place of the damaged ones and hide the
  // damage. Removing a file that does not exist just returns false, so this works whether or not
  // closing already cleaned up. The += appends to the file name, where / would add a path
  // component.
  std::filesystem::remove(std::filesystem::path(file) += "-wal");
  std::filesystem::remove(std::filesystem::path(file) += "-shm");

  std::string error;
  EXPECT_EQ(KeyValueStore::Open(file, error), nullptr);
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(file) += ".corrupt-1"));
}

// A store that cannot be written: the setter says so, the log names the file and the reason,
// the value stored before stays, and reading still works.
class UnwritableStore : public KeyValueStoreTest {
 protected:
  void SetUp() override {
    KeyValueStoreTest::SetUp();
    auto store = OpenOk(file);
    ASSERT_TRUE(store && store->SetInt("Money", 50));
  }
  // Runs before the fixture's members are destroyed, so the directory is writable again when
  // TempDir removes it. The directory comes first because the file can be reached only through it.
  void TearDown() override {
    fs::permissions(dir.Path(), fs::perms::owner_all);
    if (fs::exists(file)) fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  }
  void ExpectRefused(KeyValueStore& store, StoreProblem problem) {
    Log::Clear();
    EXPECT_FALSE(store.SetInt("Money", 80));
    EXPECT_EQ(store.lastFailure().problem, problem) << store.lastFailure().Message();
    EXPECT_TRUE(Log::Contains(file.string() + ": writing \"Money\" failed")) << Log::Lines().back();
    EXPECT_EQ(store.GetInt("Money"), 50);
  }
};

TEST_F(UnwritableStore, ReadOnlyFileOpensForReadingOnly) {
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  store_test::ObeyFilePermissions asUser;
  engine::StoreFailure why;
  auto store = KeyValueStore::Open(file, why);
  ASSERT_TRUE(store) << why.Message();
  if (!store->readOnly()) GTEST_SKIP() << "file permissions are not enforced here";
  // The open succeeds and still fills in why, so a non-null store alone does not mean that it can
  // be written.
  EXPECT_EQ(why.problem, StoreProblem::ReadOnly);
  ExpectRefused(*store, StoreProblem::ReadOnly);
}

TEST_F(UnwritableStore, ReadOnlyDirectoryCanStillBeRead) {
  // Read and execute allow files to be found and opened, but no new file can be created beside the
  // database. The normal open fails for that reason although profile.db kept its own permissions,
  // and the caller has to ask for OpenReadOnly.
  fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  store_test::ObeyFilePermissions asUser;
  if (!store_test::ObeyFilePermissions::Enforced(dir.Path()))
    GTEST_SKIP() << "file permissions are not enforced here";
  engine::StoreFailure why;
  EXPECT_EQ(KeyValueStore::Open(file, why), nullptr);
  EXPECT_EQ(why.problem, StoreProblem::ReadOnly) << why.Message();
  auto store = KeyValueStore::OpenReadOnly(file, why);
  ASSERT_TRUE(store) << why.Message();
  EXPECT_TRUE(store->readOnly());
  ExpectRefused(*store, StoreProblem::ReadOnly);
  // Nothing to read when there is no file: the caller starts from an empty store.
  EXPECT_EQ(KeyValueStore::OpenReadOnly(dir / "none.db", why), nullptr);
}

TEST_F(UnwritableStore, WriteLockOfAnotherProcess) {
  store_test::LockedByAnotherProcess other(file);
  ASSERT_TRUE(other.locked());
  auto store = OpenOk(file);
  ASSERT_TRUE(store);
  // Opening and reading must work while the other process holds its lock. Only the write is
  // refused, once the wait set here has run out.
  store->SetBusyTimeout(200);
  ExpectRefused(*store, StoreProblem::Locked);
}

TEST_F(UnwritableStore, FullDisk) {
  auto store = OpenOk(file);
  ASSERT_TRUE(store);
  // A page cap stands in for a full disk. It has to be set before the filling starts, and the two
  // spare pages leave little to fill before writes fail with DiskFull.
  ASSERT_TRUE(store->LimitPages(store->PageCount() + 2));
  store_test::FillToTheBrim(*store);
  EXPECT_EQ(store->lastFailure().problem, StoreProblem::DiskFull);
  EXPECT_FALSE(store->SetString("CheckPointList", std::string(600, 'c')));
  EXPECT_EQ(store->lastFailure().problem, StoreProblem::DiskFull);
  EXPECT_TRUE(Log::Contains("writing \"CheckPointList\" failed"));
  EXPECT_EQ(store->GetInt("Money"), 50);
  EXPECT_FALSE(store->HasKey("CheckPointList"));
}

TEST(KeyValueStoreMemory, InMemoryStoreWorksAlike) {
  auto store = KeyValueStore::OpenInMemory();
  ASSERT_TRUE(store);
  store->SetInt("a", 1);
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_TRUE(store->File().empty());

  // With true, the in-memory store refuses writes with the same ReadOnly problem as a file, so it
  // stays empty.
  auto none = KeyValueStore::OpenInMemory(true);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->SetInt("a", 1));
  EXPECT_EQ(none->lastFailure().problem, StoreProblem::ReadOnly);
  EXPECT_FALSE(none->HasKey("a"));
}

}  // namespace
