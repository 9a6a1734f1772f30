// SPDX-License-Identifier: MIT
// The gift-code half of the launch panel: the request, the reply, crediting the rewards and the
// display that shows them one by one.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>

#include "collection/RoleCounting.h"
#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UITipsPanel.h"
#include "online/HttpClass.h"
#include "online/LoginPanel.h"
#include "online/NetworkMgr.h"
#include "online/ServerReply.h"
#include "online/records/CdkHttpData.h"
#include "online/records/CdkRecord.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

// Sends a gift code, credits what the reply grants and then plays a display of it. The reply is
// checked in full before anything changes; money, draws, heroes and roles are saved next, and only
// then does a coroutine on the main manager add the items one by one. giftList drives both the
// crediting and the display, while indexList links them: it names the items to be swapped for
// money, by their place in the row. The close button works only once the coroutine has set
// isClose, because closing clears both lists.
constexpr int kAwardMoneyIndex = 0;  // element of "Award" holding the money
constexpr int kAwardCardIndex = 6;   // element of "Award" holding the ten-draws
constexpr float kGiftItemGap = 0.2f;
constexpr float kGiftSettle = 0.1f;

// Both ends are included, and 9999 and 10000 fall in neither range, so such ids are neither
// credited nor shown.
bool IsHeroGift(int id) { return id >= 10001 && id <= 99998; }
bool IsRoleGift(int id) { return id >= 1000 && id <= 9998; }

// A member of a reply object as an int: 0 when absent; false for anything but an integer that
// fits, so a damaged reply is refused as a whole instead of being half read.
bool ReadReplyInt(const engine::Json& obj, const char* key, int& out) {
  // Set first, so the caller gets 0 rather than an old value on every early return.
  out = 0;
  if (!obj.contains(key) || obj[key].is_null()) return true;
  const engine::Json& v = obj[key];
  if (!v.is_number_integer()) return false;
  // Read as 64 bits and compared before narrowing: 3000000000 is refused instead of wrapping to a
  // negative int.
  const auto n = v.get<std::int64_t>();
  if (n < INT_MIN || n > INT_MAX) return false;
  out = static_cast<int>(n);
  return true;
}

// The code as the server keeps it: without the spaces around it, letters in upper case.
std::string ServerCode(const std::string& typed) {
  std::size_t first = 0, last = typed.size();
  while (first < last && std::isspace(static_cast<unsigned char>(typed[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(typed[last - 1]))) --last;
  std::string code = typed.substr(first, last - first);
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return code;
}

CdkRecord CreditedCodes() {
  return LocalMgr::GetInstance().GetStringClass<CdkRecord>(CdkRecord::Key).value_or(CdkRecord{});
}

bool WasCredited(const std::string& code) {
  const CdkRecord record = CreditedCodes();
  return std::find(record.Codes.begin(), record.Codes.end(), code) != record.Codes.end();
}

void NoteCredited(const std::string& code) {
  CdkRecord record = CreditedCodes();
  record.Codes.push_back(code);
  LocalMgr::GetInstance().SetStringClass(CdkRecord::Key, record);
}

// Callers must do the sum or product in 64 bits before passing it in; a result above INT_MAX then
// stops there, and a negative one becomes 0.
int ClampToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT_MAX)); }

const CsvCtr* GiftTables() { return StartMgr::CsvCtr(); }

// A gift is shown (and given) when its id is a hero or role the tables know.
bool IsShownGift(const HttpCdkList& gift) {
  // Without tables no gift passes. The crediting and placing code relies on this: it uses
  // GiftTables() without a null test for gifts that got through here.
  const CsvCtr* t = GiftTables();
  if (!t) return false;
  if (IsHeroGift(gift.HeroId)) return t->GetHeroData(gift.HeroId) != nullptr;
  if (IsRoleGift(gift.HeroId)) return t->GetRoleData(gift.HeroId) != nullptr;
  return false;
}

// A missing child or image component leaves the item as the template made it. The native size is
// applied after the sprite because it is taken from that sprite.
void SetGiftImage(engine::GameObject* item, const char* path, const engine::Sprite& sprite,
                  bool nativeSize = false) {
  engine::GameObject* go = item ? item->FindPath(path) : nullptr;
  auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  image->SetSprite(sprite);
  if (nativeSize) image->SetNativeSize();
}

void SetGiftText(engine::GameObject* item, const char* path, const std::string& value) {
  engine::GameObject* go = item ? item->FindPath(path) : nullptr;
  if (auto* text = go ? go->GetComponent<engine::Text>() : nullptr) text->SetText(value);
}

}  // namespace

void LoginPanel::OnGiftCodeSend() {
  MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
  if (inputValue.empty()) {
    PanelMgr()->Push(std::make_unique<UITipsPanel>("cdk不能为空"));
    engine::Log::Error("请输入cdk");
    return;
  }
  game::NetworkMgr* net = StartMgr::NetworkMgr();
  if (!net) return;
  const NetworkMgr::Stamp stamp = NetworkMgr::NewStamp();
  CdkHttpData request;
  request.sign = stamp.sign;
  request.time = stamp.time;
  request.deviceId = engine::Device::UniqueIdentifier();
  request.cdk = inputValue;
  net->HttpPost(HttpClass::cdk, &request, "POST",
                [this, code = ServerCode(inputValue)](bool isOk, const std::string& text) {
                  OnGiftCodeReply(isOk, text, code);
                });
}

void LoginPanel::OnGiftCodeReply(bool isOk, const std::string& body, const std::string& code) {
  if (!isOk) return;
  std::optional<ServerReply> reply = ServerReply::Parse(body);
  if (!reply) {
    engine::Log::Error("兑换码回复无法读取: " + body.substr(0, 200));
    return;
  }
  if (reply->code != 1) {
    const std::string shown = NetworkMgr::ShownMessage(reply->msg);
    PanelMgr()->Push(std::make_unique<UITipsPanel>(shown.empty() ? "兑换失败" : shown));
    return;
  }
  // The server answers a repeated request for a code with the award it paid: credited once.
  if (!code.empty() && WasCredited(code)) {
    PanelMgr()->Push(std::make_unique<UITipsPanel>("兑换码已使用"));
    return;
  }
  const engine::Json data =
      reply->data.is_object() ? engine::Json(reply->data) : engine::Json::object();
  int type = 0;
  if (!ReadReplyInt(data, "Type", type)) type = 0;
  if (type == AdFreeType) {
    LocalMgr::GetInstance().SetAdPlayCtrl();
    // This code gave nothing else: the display must not repeat an earlier code's amounts.
    httpMoney = 0;
    Card = 0;
    PlaceItem(adOver);
  } else {
    // Read the whole award list first: a damaged reply changes nothing.
    const engine::Json* award = data.contains("Award") ? &data["Award"] : nullptr;
    bool ok = award && award->is_array() && award->size() > kAwardCardIndex;
    int money = 0, card = 0;
    std::vector<HttpCdkList> gifts;
    for (std::size_t i = 0; ok && i < award->size(); ++i) {
      const engine::Json& e = (*award)[i];
      HttpCdkList gift;
      ok = e.is_object() && ReadReplyInt(e, "HeroId", gift.HeroId) &&
           ReadReplyInt(e, "HeroNum", gift.HeroNum);
      if (ok && i == kAwardMoneyIndex) ok = ReadReplyInt(e, "Money", money);
      if (ok && i == kAwardCardIndex) ok = ReadReplyInt(e, "Card", card);
      if (ok && i >= 1 && gift.HeroNum >= 0) gifts.push_back(gift);
    }
    if (!ok) {
      engine::Log::Error("兑换码回复的奖励列表无法读取: " + body.substr(0, 200));
      return;
    }
    if (money < 0 || card < 0) engine::Log::Warning("兑换码回复含有负数奖励，按0处理");
    httpMoney = std::max(money, 0);
    Card = std::max(card, 0);
    giftList = std::move(gifts);
    // Everything the code gives is saved now, before anything is shown: leaving the game while
    // the rewards appear loses nothing.
    LocalMgr::GetInstance().SetGameMoney(httpMoney);
    DailyRefresh daily = UserMgr::GetNewDayData();
    // Held at the most ten-draws the store keeps, as money is at its own limit.
    daily.TenNum = static_cast<int>(
        std::min<std::int64_t>(std::int64_t{daily.TenNum} + Card, DailyRefresh::MaxTenNum));
    LocalMgr::GetInstance().SetStringClass(UserMgr::NewDayKey, daily);
    UserMgr::dailyRefresh = daily;
    CreditGifts();
  }
  // Noted after the award is saved: a run cut off in between credits a retry again rather than
  // lose the award.
  if (!code.empty()) NoteCredited(code);
  inputValue.clear();
  if (inputLiBao) inputLiBao->SetText("");
  if (UILiBao) UILiBao->SetActive(false);
  OpenDisplay();
}

// The position counts only gifts that pass IsShownGift, the same test and order ShowGifts uses.
// For hero 10001, an unknown id 500 and a known role 1003, the positions are 0, none and 1. If the
// two loops filtered differently, PayOut would replace the wrong item.
void LoginPanel::CreditGifts() {
  indexList.clear();
  int position = 0;  // the place of the gift's item in the display row
  for (const HttpCdkList& gift : giftList) {
    if (!IsShownGift(gift)) continue;
    if (IsHeroGift(gift.HeroId))
      CreditHero(gift.HeroId);
    else
      CreditRole(gift.HeroId, gift.HeroNum >= 1 ? gift.HeroNum : 0, position);
    ++position;
  }
  // What cannot be kept is paid out in money at once; the display shows it after the items.
  for (const GiftDataList& entry : indexList)
    if (const RoleData* row = GiftTables()->GetRoleData(entry.id))
      LocalMgr::GetInstance().SetGameMoney(
          ClampToInt(std::int64_t{row->DebrisPrice} * entry.chips));
}

// HeroNum is not passed in, so a hero gift counts once whatever its number says. Records are
// stored under the id written as decimal text.
void LoginPanel::CreditHero(int heroId) {
  // An owned hero becomes the current one with its levels and points; a new one starts fresh.
  if (auto owned = LocalMgr::GetInstance().GetStringClass<UserData>(std::to_string(heroId))) {
    UserMgr::CurrentUserData = *owned;
    LocalMgr::GetInstance().SetStringClass(UserMgr::CurrentUserName, *owned);
    return;
  }
  UserMgr::ChuShiHuaUser(heroId);
}

void LoginPanel::CreditRole(int roleId, int fragments, int position) {
  LocalMgr& local = LocalMgr::GetInstance();
  const RoleData* row = GiftTables()->GetRoleData(roleId);
  if (!row) return;
  std::optional<UserRoleData> record = local.GetStringClass<UserRoleData>(std::to_string(roleId));
  if (!record) {
    // A record with no copy, made without the lobby's first-start mark, so a code redeemed
    // before the first visit to the lobby does not cost the starting roles.
    record = UserRoleData{row->ID, row->Name, 0, 0, false, row->Quality};
  }
  const int copies = RoleCounting::Copies(*record);
  if (copies >= RoleCounting::MaxCopies) {
    indexList.push_back(
        {position, roleId, fragments > 0 ? fragments : RoleCounting::DebrisPerCopy});
    return;
  }
  if (fragments <= 0) {
    record->RoleNum += 1;
    record->IsHave = true;
  } else if (RoleCounting::AddDebris(*record, fragments)) {
    // The rest is paid in money too, and also stays in the record.
    if (record->Debris > 0) indexList.push_back({position, roleId, record->Debris});
  }
  local.SetStringClass(std::to_string(roleId), *record);
}

void LoginPanel::OpenDisplay() {
  if (UIDuiHuan) UIDuiHuan->SetActive(true);
  if (StartMgr::Inst) {
    // Two routines running at once would both add items to the same box and both set isClose, so
    // the earlier one is stopped first.
    if (payOut_) StartMgr::Inst->StopCoroutine(payOut_);
    payOut_ = StartMgr::Inst->StartCoroutine(PayOut());
  }
  // The display opens once per accepted code but the panel lives on, so the flag keeps the close
  // handler from being added again.
  if (BtnOKDuiHuan && !closeBound_) {
    closeBound_ = true;
    BtnOKDuiHuan->onClick.Add(this, [this] { CloseDisplay(); });
  }
}

void LoginPanel::CloseDisplay() {
  // PayOut walks giftList and indexList across its waits. Ignoring clicks until it has finished
  // keeps the lists from being cleared under it.
  if (!isClose) return;
  if (engine::GameObject* box = GiftContent.get()) {
    for (const auto& item : box->children()) {
      item->SetActive(false);
      engine::Destroy(item.get());
    }
    // PayOut may have switched the layout off; without this the next code's items would not be
    // arranged in a row.
    if (auto* layout = box->GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(true);
  }
  giftList.clear();
  indexList.clear();
  if (UIDuiHuan) UIDuiHuan->SetActive(false);
  ShowTextBox(true);
}

// Plays the gifts first, then swaps each entry of indexList for a money item. It only shows
// amounts: CreditGifts has already saved them. isClose is false from the first step to the last
// wait, which keeps the close button inactive meanwhile.
engine::Routine LoginPanel::PayOut() {
  isClose = false;
  co_await ShowGifts();
  if (indexList.empty()) {
    co_await engine::WaitForSeconds{kGiftSettle};
    isClose = true;
    co_return;
  }
  engine::GameObject* box = GiftContent.get();
  if (auto* layout = box ? box->GetComponent<engine::HorizontalLayoutGroup>() : nullptr)
    layout->SetEnabled(false);  // the items keep their places
  co_await engine::WaitForSeconds{kGiftItemGap};
  for (const GiftDataList& entry : indexList) {
    const RoleData* row = GiftTables() ? GiftTables()->GetRoleData(entry.id) : nullptr;
    engine::GameObject* shown = box ? box->GetChild(entry.index) : nullptr;
    if (row && shown) {
      // Hidden rather than destroyed, so the child indexes of the entries still to come stay
      // valid.
      shown->SetActive(false);
      auto* from = shown->GetComponent<engine::RectTransform>();
      if (engine::GameObject* money = PlaceItem(ItemMoney)) {
        // Must use the same formula as CreditGifts so that the shown sum matches the one paid: 30
        // fragments at a price of 5 read 150.
        SetGiftText(money, "Text",
                    std::to_string(ClampToInt(std::int64_t{row->DebrisPrice} * entry.chips)));
        if (auto* rect = money->GetComponent<engine::RectTransform>(); rect && from) {
          // The anchored position is measured from the anchors, so these are set before the
          // position is copied from the hidden item.
          rect->SetAnchors({0, 1}, {0, 1});
          rect->SetAnchoredPosition(from->anchoredPosition());
        }
      }
    }
    co_await engine::WaitForSeconds{kGiftItemGap};
  }
  co_await engine::WaitForSeconds{kGiftSettle};
  isClose = true;
}

// Gifts come first, then money, then draws. That order keeps the gifts at the front of the row,
// where the positions recorded by CreditGifts expect them; placing the money earlier would shift
// every index.
engine::Routine LoginPanel::ShowGifts() {
  engine::Log::Info("打开兑换页");
  co_await engine::WaitForSeconds{kGiftItemGap};
  for (const HttpCdkList& gift : giftList) {
    if (IsShownGift(gift)) {
      if (IsHeroGift(gift.HeroId))
        PlaceHeroItem(gift.HeroId);
      else
        PlaceRoleItem(gift);
    }
    // The pause also follows a gift that was skipped, so an unknown id shows up as a longer gap.
    co_await engine::WaitForSeconds{kGiftItemGap};
  }
  if (httpMoney > 0)
    if (engine::GameObject* item = PlaceItem(ItemMoney))
      SetGiftText(item, "Text", std::to_string(httpMoney));
  if (Card > 0)
    if (engine::GameObject* item = PlaceItem(ItemTen))
      SetGiftText(item, "Text", std::to_string(Card));
  co_await engine::WaitForSeconds{kGiftSettle};
}

// Returns null when the template or the display box is missing, and callers that go on to fill the
// item test for it. Items become children of the box, which is how CloseDisplay finds and removes
// them.
engine::GameObject* LoginPanel::PlaceItem(const std::shared_ptr<const engine::Template>& t) {
  engine::GameObject* box = GiftContent.get();
  if (!t || !box) return nullptr;
  return engine::Instantiate(*t, box);
}

void LoginPanel::PlaceHeroItem(int heroId) {
  // Placed before the other checks, so the item takes up its place in the row even if its picture
  // and name cannot be filled in.
  engine::GameObject* item = PlaceItem(ItemGoHero);
  const HeroData* row = GiftTables()->GetHeroData(heroId);
  if (!item || !row || !StartMgr::Inst) return;
  SetGiftImage(item, "Border/Hero", StartMgr::FindPicture(StartMgr::Inst->HeroImageList, heroId),
               true);
  SetGiftText(item, "Border/HeroName/Text", row->Name);
}

void LoginPanel::PlaceRoleItem(const HttpCdkList& gift) {
  engine::GameObject* item = PlaceItem(ItemGo);
  const RoleData* row = GiftTables()->GetRoleData(gift.HeroId);
  if (!item || !row || !StartMgr::Inst) return;
  const StartMgr& mgr = *StartMgr::Inst;
  // The figure is looked up by role id, while the frame, star and light pictures are looked up by
  // quality and so are shared by roles of the same quality.
  SetGiftImage(item, "Border/Hero", StartMgr::FindPicture(mgr.RoleImageList, row->ID), true);
  SetGiftImage(item, "Border", StartMgr::FindPicture(mgr.RoleDebrisList, row->Quality));
  SetGiftImage(item, "Start", StartMgr::FindPicture(mgr.RoleStarList, row->Quality));
  SetGiftImage(item, "Light", StartMgr::FindPicture(mgr.RoleLightList, row->Quality));
  // Fragments get the chip badge with their count, such as "X20" for 20. For a whole role the
  // number is 0 and the badge stays as the template has it.
  if (gift.HeroNum >= 1) {
    if (engine::GameObject* chip = item->FindPath("IsChip")) chip->SetActive(true);
    SetGiftImage(item, "IsChip/ChipBg", StartMgr::FindPicture(mgr.RoleTagList, row->Quality));
    SetGiftImage(item, "IsChip/ChipIcon",
                 StartMgr::FindPicture(mgr.RoleRebrisImgList, row->Quality));
    SetGiftText(item, "IsChip/ChipBg/Text", "X" + std::to_string(gift.HeroNum));
  }
}

}  // namespace game
