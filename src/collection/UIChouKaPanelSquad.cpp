// SPDX-License-Identifier: MIT
// Squad formation on the draw panel: owned roles dragged from the role list into the squad
// slots, squad cards moved, swapped, or dropped elsewhere to return to the reserve.
#include "collection/UIChouKaPanel.h"
#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/StartMgr.h"
#include "frame/UITool.h"
#include "front/NoviceGuidance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace game {
namespace {

// Turns drags into squad changes along two paths that share tempRole, the card in flight. A drag
// from the role list makes a new card in OnBegindrag, and OnEndDrag either settles it in an empty
// slot or destroys it. A drag of a squad card lifts the card itself in NewObjBegin, and NewObjEnd
// moves it, swaps it or gives it back through RemoveFromSquad. Adding and removing shift one copy
// between the record's RoleNum and the squad list, while moves and swaps only change the cards'
// parents. DragPos acts on tempRole, so a begin handler must set it first.
constexpr const char* kSlotTag = "Grid";
constexpr const char* kListTag = "StartGrid";
constexpr const char* kCardTag = "Role";
const engine::Vec2 kSquadCardSize{90, 90};
const engine::Vec3 kSquadPictureScale{0.6f, 0.6f, 0};

// Off during a drag, so that the raycast at the drop reports what lies beneath the card instead of
// the card itself; on again once a squad card settles, or it could not be picked up.
void SetCardRaycasts(engine::GameObject* card, bool on) {
  if (!card) return;
  if (auto* img = card->GetComponent<engine::Image>()) img->SetRaycastTarget(on);
  if (auto* group = card->GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(on);
}

// Stores the role's record alone, under its id in decimal; the squad list goes through UserMgr
// separately, so a change of both needs both calls.
void SaveSquadRole(const UserRoleData& record) {
  LocalMgr::GetInstance().SetStringClass(std::to_string(record.ID), record);
}

}  // namespace

// May return null when neither lookup finds a canvas; NewObjBegin then leaves the card under its
// slot for the drag.
engine::GameObject* UIChouKaPanel::RootCanvas() const {
  if (StartMgr* mgr = StartMgr::Inst)
    if (auto* canvas = mgr->gameObject()->FindChild("Canvas")) return canvas;
  return engine::GameObject::Find("Canvas");
}

bool UIChouKaPanel::SlotHoldsCard(const engine::GameObject* slot) {
  // A child queued for destruction is still listed in its slot, so it is passed over; otherwise a
  // slot just emptied would refuse a drop. Any other child counts as a card, whatever its tag.
  for (const auto& child : slot->children())
    if (!child->destroyQueued()) return true;
  return false;
}

void UIChouKaPanel::PlaceInSlot(engine::GameObject* card, engine::GameObject* slot) {
  // The parent changes first because the anchors and the position set below are relative to it.
  card->SetParent(slot, false);
  if (auto* rect = engine::RectTransform::Of(card)) {
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
  }
}

// Dresses a copy of the Role template for both a card built from the saved squad and one being
// dragged out of the list, so the two look alike. Without a table row the frame keeps the
// template's sprite, and the rest is still applied.
void UIChouKaPanel::MakeSquadLook(engine::GameObject* card, int roleId) {
  const game::RoleData* row = StartMgr::csvCtr->GetRoleData(roleId);
  StartMgr* mgr = StartMgr::Inst;
  auto* frame = card->GetComponent<engine::Image>();
  if (frame && mgr && row) {
    frame->SetSprite(StartMgr::FindPicture(mgr->RoleQualityList, row->Quality));
    if (frame->sprite()) frame->SetNativeSize();
  }
  // Must follow SetNativeSize above, which would otherwise replace the fixed 90 by 90 with the
  // frame sprite's own size.
  if (auto* rect = engine::RectTransform::Of(card)) rect->SetSizeDelta(kSquadCardSize);
  // The picture is found by position, as the second child, so reordering the template's children
  // would put the portrait on the wrong object.
  if (engine::GameObject* picture = card->childCount() > 1 ? card->GetChild(1) : nullptr) {
    if (auto* img = picture->GetComponent<engine::Image>(); img && mgr) {
      img->SetSprite(StartMgr::FindPicture(mgr->RoleImageList, roleId));
      if (img->sprite()) img->SetNativeSize();
    }
    if (auto* rect = engine::RectTransform::Of(picture)) {
      rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->SetAnchoredPosition({0, 0});
    }
    picture->transform().SetLocalScale(kSquadPictureScale);
  }
  // The list card's counters mean nothing on a squad card.
  for (const char* counter : {"TxtSuiPianNumber", "RoleNumBg", "TxtHeroNumber"})
    if (engine::GameObject* c = card->FindChild(counter)) c->SetActive(false);
  // NewObjEnd recognises a swap partner by this tag.
  card->SetTag(kCardTag);
}

// A squad card's toggle shows no check mark, is off and belongs to the squad's group.
static void MakeSquadToggle(engine::GameObject* card, engine::GameObject* list) {
  auto* toggle = card->GetComponent<engine::Toggle>();
  if (!toggle) return;
  toggle->onValueChanged.Clear();
  toggle->SetGraphic(nullptr);
  toggle->SetGroup(list ? list->GetComponent<engine::ToggleGroup>() : nullptr);
  toggle->SetIsOnWithoutNotify(false);
}

// The handlers capture the role id, not a record pointer, and look the record up on each event,
// because records move when RoleDataList is read again. Pressing sets isTime and releasing or
// leaving clears it; OnBegindrag then compares currentTime with mTime to tell a held card from a
// scroll.
void UIChouKaPanel::AddListCardDragHandlers(engine::GameObject* card, int roleId) {
  using engine::EventTriggerType;
  UITool::AddTriggersListener(card, EventTriggerType::PointerDown, [](engine::PointerEventData&) {
    if (StartMgr::Inst) StartMgr::Inst->isTime = true;
  });
  for (auto type : {EventTriggerType::PointerUp, EventTriggerType::PointerExit})
    UITool::AddTriggersListener(card, type, [](engine::PointerEventData&) {
      if (StartMgr::Inst) StartMgr::Inst->isTime = false;
    });
  UITool::AddTriggersListener(
      card, EventTriggerType::BeginDrag,
      [this, roleId](engine::PointerEventData& e) { OnBegindrag(e, roleId); });
  UITool::AddTriggersListener(card, EventTriggerType::Drag,
                              [this, roleId](engine::PointerEventData& e) { OnDrag(e, roleId); });
  UITool::AddTriggersListener(
      card, EventTriggerType::EndDrag,
      [this, roleId](engine::PointerEventData& e) { OnEndDrag(e, roleId); });
}

void UIChouKaPanel::AddSquadCardHandlers(engine::GameObject* card, int roleId) {
  using engine::EventTriggerType;
  // Beginning a drag needs the card itself, since two copies of one role may sit in the squad
  // under the same id. The later events find it through tempRole.
  engine::Ref<engine::GameObject> self = card;
  UITool::AddTriggersListener(card, EventTriggerType::BeginDrag,
                              [this, self](engine::PointerEventData& e) {
                                if (self) NewObjBegin(e, self.get());
                              });
  UITool::AddTriggersListener(card, EventTriggerType::Drag,
                              [this](engine::PointerEventData& e) { NewObjDrag(e); });
  UITool::AddTriggersListener(
      card, EventTriggerType::EndDrag,
      [this, roleId](engine::PointerEventData& e) { NewObjEnd(e, roleId); });
}

// Squad entry i goes into slot i. Moves and swaps do not write to the squad list here, so a
// rebuild follows the order of the list and not the last arrangement on screen.
void UIChouKaPanel::BuildSquadCards() {
  engine::GameObject* list = List.get();
  if (!list || !Role || !UserMgr::CurrentRoleList) return;
  const auto& squad = UserMgr::CurrentRoleList->CurrentRoleList;
  for (std::size_t i = 0; i < squad.size(); ++i) {
    // With five slots and six entries, i = 5 stops the loop and the log names entry 6; later
    // entries would have no slot either.
    if (static_cast<int>(i) >= list->childCount()) {
      engine::Log::Warning("阵容比格子多：第 " + std::to_string(i + 1) + " 个队员没有格子");
      break;
    }
    const int id = squad[i].ID;
    engine::GameObject* slot = list->GetChild(static_cast<int>(i));
    engine::GameObject* card = engine::Instantiate(*Role, slot);
    const game::RoleData* row = StartMgr::csvCtr->GetRoleData(id);
    card->SetName(row ? row->Name : squad[i].Name);
    MakeSquadLook(card, id);
    MakeSquadToggle(card, list);
    PlaceInSlot(card, slot);
    AddSquadCardHandlers(card, id);
  }
}

void UIChouKaPanel::ClearSquadCards() {
  engine::GameObject* list = List.get();
  if (!list) return;
  for (int i = 0; i < list->childCount(); ++i) {
    engine::GameObject* slot = list->GetChild(i);
    // Counting upwards relies on Destroy only queueing the child: the child count stays the same
    // during the loop. Deactivating hides the card until it is really gone.
    for (int c = 0; c < slot->childCount(); ++c) {
      slot->GetChild(c)->SetActive(false);
      engine::Destroy(slot->GetChild(c));
    }
  }
}

// Projects the pointer onto the plane of the card's rectangle using the camera of the press. When
// there is no card or the projection fails, the card stays where it was.
void UIChouKaPanel::DragPos(engine::PointerEventData& pointerEvent) {
  engine::GameObject* card = tempRole.get();
  auto* rect = card ? engine::RectTransform::Of(card) : nullptr;
  engine::Vec3 world;
  if (rect && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                  rect, pointerEvent.position, pointerEvent.pressEventCamera(), world))
    card->transform().SetPosition(world);
}

void UIChouKaPanel::OnBegindrag(engine::PointerEventData& eventData, int id) {
  CurrentSelectRoleData = RecordOf(id);
  // An empty tempRole tells OnDrag and OnEndDrag that no card was lifted, and they pass their
  // events to the scroll view instead.
  tempRole = nullptr;
  if (!CurrentSelectRoleData || CurrentSelectRoleData->RoleNum <= 0) return;
  engine::GameObject* screen = UIChouKa.get();
  // A hold exactly as long as mTime already lifts a card. A shorter one, or a missing screen or
  // template, makes the gesture a scroll of the role list.
  if (StartMgr::currentTime >= StartMgr::mTime && screen && Role) {
    if (StartMgr::Inst) StartMgr::Inst->isTime = false;
    engine::GameObject* card = engine::Instantiate(*Role, screen);
    const game::RoleData* row = StartMgr::csvCtr->GetRoleData(id);
    card->SetName(row ? row->Name : CurrentSelectRoleData->Name);  // as every squad card
    MakeSquadLook(card, id);
    canvasGroup = card->GetOrAddComponent<engine::CanvasGroup>();
    SetCardRaycasts(card, false);
    card->transform().SetAsLastSibling();
    tempRole = card;
    DragPos(eventData);
  } else {
    engine::Log::Info("时间没有大于");
    if (ImgHasBangShouBg) ImgHasBangShouBg->OnBeginDrag(eventData);
  }
}

void UIChouKaPanel::OnDrag(engine::PointerEventData& eventData, int id) {
  if (!tempRole) {
    if (ImgHasBangShouBg) ImgHasBangShouBg->OnDrag(eventData);
    return;
  }
  const UserRoleData* record = RecordOf(id);
  if (!record || record->RoleNum <= 0) return;
  DragPos(eventData);
  SetCardRaycasts(tempRole.get(), false);
}

void UIChouKaPanel::OnEndDrag(engine::PointerEventData& eventData, int id) {
  engine::GameObject* card = tempRole.get();
  if (!card) {
    if (ImgHasBangShouBg) ImgHasBangShouBg->OnEndDrag(eventData);
    return;
  }
  // Cleared before the checks so that no exit leaves a finished drag behind; the local pointer
  // carries the card on.
  tempRole = nullptr;
  engine::GameObject* under = eventData.pointerCurrentRaycast.gameObject.get();
  UserRoleData* record = RecordOf(id);
  if (!under || !record || record->RoleNum <= 0) {
    engine::Destroy(card);
    return;
  }
  if (auto* group = card->GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(true);
  // Unlike a squad card, a list card never swaps: a drop on an occupied slot or on another card is
  // discarded, and since nothing has been counted yet there is nothing to restore.
  if (!under->CompareTag(kSlotTag) || SlotHoldsCard(under)) {
    // Not an empty slot: the drop undoes itself.
    engine::Destroy(card);
    engine::Log::Info("拖拽结束");
    return;
  }
  MusicHelper::GetInstance()->PlayEffect(CommonText::RoleUIDragBg);
  MakeSquadToggle(card, List.get());
  PlaceInSlot(card, under);
  // The squad entry is saved before the reserve shrinks: a crash between the two keeps the copy.
  record->RoleNum -= 1;
  // Takes the record after the decrement. With a reserve of 3, the record saved below holds 2 and
  // the squad gains one, so reserve plus squad is unchanged.
  UserMgr::ChuShiHuaRoleIdList(*record);
  SaveSquadRole(*record);
  RefreshCardCopies(id);
  if (NoviceGuidance::Inst) {
    // The tour's drag step is done.
    UserMgr::SetSetpIndex(6);
    ActionCallBack::NovSetpAction.Invoke();
    if (ImgHasBangShouBg) ImgHasBangShouBg->SetEnabled(true);
  }
  // Attached only after the drop is accepted, so from here on the card follows the NewObj
  // handlers.
  AddSquadCardHandlers(card, id);
  SetCardRaycasts(card, true);
  engine::Log::Info("拖拽结束");
}

void UIChouKaPanel::NewObjBegin(engine::PointerEventData& eventData, engine::GameObject* card) {
  tempRole = card;
  // Remembered before the card leaves its slot, because a swap sends the other card there. The
  // slot is then empty, so dropping the card back on it simply puts it back.
  oldParent = card->parent();
  if (engine::GameObject* canvas = RootCanvas()) card->SetParent(canvas, true);
  card->transform().SetAsLastSibling();
  MakeSquadToggle(card, List.get());
  SetCardRaycasts(card, false);
  DragPos(eventData);
}

void UIChouKaPanel::NewObjDrag(engine::PointerEventData& eventData) {
  if (!tempRole) return;
  DragPos(eventData);
  SetCardRaycasts(tempRole.get(), false);
}

void UIChouKaPanel::NewObjEnd(engine::PointerEventData& eventData, int id) {
  engine::GameObject* card = tempRole.get();
  tempRole = nullptr;
  if (!card) return;
  engine::GameObject* under = eventData.pointerCurrentRaycast.gameObject.get();
  if (!under) {
    RemoveFromSquad(card, id);
    return;
  }
  SetCardRaycasts(card, true);
  if (under->CompareTag(kSlotTag) && !SlotHoldsCard(under)) {
    PlaceInSlot(card, under);
    return;
  }
  // Read before the swap, since PlaceInSlot gives the other card a new parent. A card from slot 1
  // dropped on one in slot 3 sends that one to slot 1 and takes slot 3.
  engine::GameObject* underParent = under->parent();
  // Cards whose parent has the list tag are no swap partners; a drop on them falls through and
  // returns the role to the reserve.
  if (under != card && under->CompareTag(kCardTag) && underParent &&
      !underParent->CompareTag(kListTag)) {
    engine::GameObject* from = oldParent.get();
    if (!from) return;
    PlaceInSlot(under, from);
    PlaceInSlot(card, underParent);
    return;
  }
  RemoveFromSquad(card, id);
}

void UIChouKaPanel::RemoveFromSquad(engine::GameObject* card, int roleId) {
  card->SetActive(false);
  engine::Destroy(card);
  UserRoleData* record = RecordOf(roleId);
  if (!record) {
    // A squad entry whose record is gone: the entry still leaves the squad.
    engine::Log::Warning("阵容中的角色 " + std::to_string(roleId) + " 没有存档记录");
    // No record means no reserve to credit, so just the id is filled in for the removal.
    UserRoleData entry;
    entry.ID = roleId;
    UserMgr::RomveRoleIdList(entry);
    return;
  }
  // The reserve is saved before the squad entry goes: a crash between the two keeps the copy.
  record->RoleNum += 1;
  SaveSquadRole(*record);
  UserMgr::RomveRoleIdList(*record);
  RefreshCardCopies(roleId);
}

}  // namespace game
