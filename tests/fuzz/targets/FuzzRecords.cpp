// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>

#include "data/LocalMgr.h"
#include "data/records/Agreement.h"
#include "data/records/CheckPointClass.h"
#include "data/records/DailyRefresh.h"
#include "data/records/RoleList.h"
#include "data/records/SystemData.h"
#include "data/records/UserChouData.h"
#include "data/records/UserData.h"
#include "data/records/UserRoleData.h"
#include "fuzz/targets/FuzzTargets.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace dusk::fuzz {
namespace {

constexpr std::string_view kFuzzRecordKey = "FuzzRecord";
constexpr std::string_view kFuzzRecordCopyKey = "FuzzRecordCopy";

// Reads the stored text as a T the way the game reads its saves; a record that was read must
// be written and read back as the same record.
template <class T>
void ReadRecordAs() {
  game::LocalMgr& local = game::LocalMgr::GetInstance();
  std::optional<T> read = local.GetStringClass<T>(kFuzzRecordKey);
  if (!read) return;
  local.SetStringClass(kFuzzRecordCopyKey, *read);
  std::optional<T> again = local.GetStringClass<T>(kFuzzRecordCopyKey);
  FuzzCheck(again.has_value(), "a record written by the game cannot be read back");
  FuzzCheck(*again == *read, "a record read back differs from the one written");
}

}  // namespace

void FuzzRecords(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  // Prefs is not opened: its in-memory store holds the text, as the file would.
  engine::Prefs::SetString(kFuzzRecordKey,
                           std::string_view(reinterpret_cast<const char*>(data), size));
  ReadRecordAs<game::UserData>();
  ReadRecordAs<game::UserRoleData>();
  ReadRecordAs<game::RoleList>();
  ReadRecordAs<game::UserChouData>();
  ReadRecordAs<game::ChouKaNum>();
  ReadRecordAs<game::DailyRefresh>();
  ReadRecordAs<game::CheckPointClass>();
  ReadRecordAs<game::Agreement>();
  ReadRecordAs<game::SystemData>();
  engine::Log::Clear();
}

}  // namespace dusk::fuzz
