// SPDX-License-Identifier: MIT
// The award step of the ten-draw: what each dealt card gives and how its result card looks.
#include "collection/RoleCounting.h"
#include "collection/TenUI.h"
#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/GameEnums.h"
#include "frame/MusicHelper.h"
#include "frame/StartMgr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace game {
namespace {

// Turns one drawn row into a saved reward, and later into a card on screen. RoleFunc and
// DebrisFunc pick a role from the row's quality pool, save the change or pay out money, and write
// the outcome into the slot's entry in Dealt. ShowCard afterwards works only from that entry, so
// showing a card pays nothing. Dealt must already have an entry for the slot before either award
// method runs. TempID carries the squad count out of JudgeRoleNum and is zeroed again by the
// caller.
void SaveAwardedRole(const UserRoleData& record) {
  LocalMgr::GetInstance().SetStringClass(std::to_string(record.ID), record);
}

// The member pointer chooses which StartMgr list to read. The empty static list gives the returned
// reference something lasting to refer to while there is no StartMgr.
const std::vector<engine::Sprite>& PictureList(std::vector<engine::Sprite> StartMgr::*list) {
  static const std::vector<engine::Sprite> none;
  return StartMgr::Inst ? StartMgr::Inst->*list : none;
}

void SetCardPicture(engine::GameObject* go, const engine::Sprite& sprite, bool nativeSize = false) {
  if (!go) return;
  auto* img = go->GetComponent<engine::Image>();
  if (!img) return;
  img->SetSprite(sprite);
  if (nativeSize && sprite) img->SetNativeSize();
}

engine::GameObject* AwardChild(engine::GameObject* go, int i) {
  return go && i < go->childCount() ? go->GetChild(i) : nullptr;
}

}  // namespace

// The parameter id is a position in data, not a role ID. The result goes into TempID: since
// callers zero it after reading, two squad copies give 2, and none gives 0.
void TenUI::JudgeRoleNum(int id, const std::vector<game::RoleData>& data) {
  int inSquad = RoleCounting::SquadCopies(data[static_cast<std::size_t>(id)].ID);
  TempID = inSquad == 0 ? 0 : TempID + inSquad;
}

void TenUI::RoleFunc(const ChoukaData& data, int Pos) {
  DealtCard& card = Dealt[static_cast<std::size_t>(Pos)];
  const std::vector<game::RoleData>* pool = PoolOf(data.Quality);
  if (!pool || pool->empty()) return;  // a quality without roles: its card awards nothing
  // The number is used directly as an index, so this relies on Range leaving out its upper bound.
  int index = engine::Random::Range(0, static_cast<int>(pool->size()));
  const game::RoleData& role = (*pool)[static_cast<std::size_t>(index)];
  card.roleId = role.ID;

  UserRoleData* record = FindWorking(role.ID);
  CurrentRoleData = record ? std::optional<UserRoleData>(*record) : std::nullopt;
  if (record) {
    JudgeRoleNum(index, *pool);
    // RoleNum does not include copies placed in the squad, so both are added before comparing with
    // the limit of eight. With 5 in the record and 2 in the squad, held is 7 and the copy is
    // added; with 6 and 2 it is 8 and the card becomes money.
    int held = record->RoleNum + TempID;
    TempID = 0;
    if (held < RoleCounting::MaxCopies) {
      record->RoleNum += 1;
      record->IsHave = true;
      SaveAwardedRole(*record);
      CurrentRoleData = *record;
    } else {
      card.toMoney = true;
      card.money = RoleCounting::DebrisPerCopy * role.DebrisPrice;
      // SetGameMoney takes a change, not a new total: the draw panel passes a negative amount to
      // it to charge for a fragment.
      LocalMgr::GetInstance().SetGameMoney(card.money);
      engine::Log::Info("转化钱");
    }
  } else {
    UserMgr::ChuShiHuaRole(role.ID, 1);
    ResctLocalData();  // a second card of this role in the same ten-draw finds the record
  }
  auto& rows = StartMgr::csvCtr->choukaData;
  // The weights are reset in the loaded table whether the copy was kept or turned into money. A
  // quality without roles has returned earlier and leaves them alone.
  if (data.Quality == kPurpleQuality) rows[1].Weight = PurpleResetWeight;
  if (data.Quality == kGoldQuality) rows[0].Weight = GoldResetWeight;
  Testint += RoleCounting::DebrisPerCopy * role.DebrisPrice;
}

void TenUI::InstDebrisFunc(const ChoukaData& data, int pos) {
  if (const std::vector<game::RoleData>* pool = PoolOf(data.Quality)) DebrisFunc(data, *pool, pos);
}

void TenUI::DebrisFunc(const ChoukaData& choukadata, const std::vector<game::RoleData>& roledata,
                       int pos) {
  if (roledata.empty()) return;
  DealtCard& card = Dealt[static_cast<std::size_t>(pos)];
  int index = engine::Random::Range(0, static_cast<int>(roledata.size()));
  const game::RoleData& role = roledata[static_cast<std::size_t>(index)];
  int n = engine::Random::Range(choukadata.MinNum, choukadata.MaxNum);
  card.roleId = role.ID;
  card.debris = n;

  UserRoleData* record = FindWorking(role.ID);
  CurrentRoleData = record ? std::optional<UserRoleData>(*record) : std::nullopt;
  Testint += role.DebrisPrice * n;
  if (record) {
    JudgeRoleNum(index, roledata);
    int held = record->RoleNum + TempID;
    TempID = 0;
    // The same limit of eight as in RoleFunc. The early return leaves the record untouched, so a
    // full role collects no fragments: 5 fragments at a price of 10 pay 50 instead.
    if (held > RoleCounting::MaxCopies - 1) {
      card.toMoney = true;
      card.money = n * role.DebrisPrice;
      LocalMgr::GetInstance().SetGameMoney(card.money);
      engine::Log::Info("转化钱");
      return;
    }
  } else {
    UserMgr::ChuShiHuaRole(role.ID, 0);
  }
  ResctLocalData();
  // The reload renews the working records, so the record is looked up again rather than reached
  // through the earlier pointer. This also finds the one just created for a new role.
  record = FindWorking(role.ID);
  if (!record) return;  // the role table has no such role: ChuShiHuaRole logged it
  RoleCounting::AddDebris(*record, n);
  CurrentRoleData = *record;
  SaveAwardedRole(*record);
}

// A kind that is neither role nor fragments builds nothing and leaves the slot as it is. With
// roleId 0 the card keeps the template's own role picture and name.
void TenUI::ShowCard(const DealtCard& card, int pos) {
  engine::GameObject* slot = Slot(pos);
  Parent = slot;
  if (!slot) return;
  const std::string quality = std::to_string(card.quality);
  engine::Sprite rolePicture =
      StartMgr::FindPicture(PictureList(&StartMgr::RoleImageList), card.roleId);
  engine::GameObject* built = nullptr;
  if (card.kind == static_cast<int>(ChoukaType::Role)) {
    MusicHelper::GetInstance()->PlayEffect(CommonText::TenGetRoleUIBg);
    if (!RoleNum) return;
    built = engine::Instantiate(*RoleNum, slot);
    SetCardPicture(AwardChild(built, 0),
                   StartMgr::FindPicture(PictureList(&StartMgr::RoleLightList), quality));
    SetCardPicture(AwardChild(built, 1),
                   StartMgr::FindPicture(PictureList(&StartMgr::RoleQualityList), quality));
    SetCardPicture(AwardChild(built, 3),
                   StartMgr::FindPicture(PictureList(&StartMgr::RoleStarList), quality));
    if (card.roleId) SetCardPicture(AwardChild(built, 2), rolePicture, true);
  } else if (card.kind == static_cast<int>(ChoukaType::RoleDebris)) {
    if (!RoleDebris) return;
    built = engine::Instantiate(*RoleDebris, slot);
    SetCardPicture(built, StartMgr::FindPicture(PictureList(&StartMgr::RoleDebrisList), quality));
    SetCardPicture(AwardChild(built, 1),
                   StartMgr::FindPicture(PictureList(&StartMgr::RoleTagList), quality));
    SetCardPicture(AwardChild(built, 2),
                   StartMgr::FindPicture(PictureList(&StartMgr::RoleRebrisImgList), quality));
    if (card.roleId) {
      SetCardPicture(AwardChild(built, 0), rolePicture, true);
      if (engine::GameObject* count = AwardChild(built, 3))
        if (auto* text = count->GetComponent<engine::Text>())
          text->SetText("X" + std::to_string(card.debris));
    }
  }
  if (built) built->SetName(card.roleId ? std::to_string(card.roleId) : built->name());
  if (built && card.toMoney) StartHosted(InstMoneyFunc(built, pos, card.money));
}

// The card is held through a Ref and fetched again after the wait, because it may be gone by then;
// the slot is looked up only afterwards for the same reason. MoneyWait (0.8 s) is longer than
// MoneyFade (0.7 s), so the fade ends before the card is removed.
engine::Routine TenUI::InstMoneyFunc(engine::Ref<engine::GameObject> card, int pos, int amount) {
  // The money itself was paid when the card was awarded; here the card only turns into it.
  // The card's picture and its children 0 to 3 fade, and so does anything else it carries.
  if (engine::GameObject* go = card.get())
    for (engine::Graphic* g : go->GetComponentsInChildren<engine::Graphic>())
      engine::DOFade(g, 0, MoneyFade);
  co_await engine::WaitForSeconds{MoneyWait};
  if (engine::GameObject* go = card.get()) {
    go->SetActive(false);
    engine::Destroy(go);
  }
  engine::GameObject* slot = Slot(pos);
  if (!slot || !Money) co_return;
  engine::GameObject* money = engine::Instantiate(*Money, slot);
  if (engine::GameObject* label = AwardChild(money, 0))
    if (auto* text = label->GetComponent<engine::Text>()) text->SetText(std::to_string(amount));
}

}  // namespace game
