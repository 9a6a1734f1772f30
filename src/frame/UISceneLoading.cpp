// SPDX-License-Identifier: MIT
#include "frame/UISceneLoading.h"

#include "frame/StartMgr.h"
#include "frame/UITool.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Image.h"

namespace game {

// Shows the loading screen: OnEnter finds the two images, loads the captions and illustrations and
// starts ShowImages on the main manager. That routine swaps in a random pair again and again and
// has no end of its own, so OnExit has to stop it.
UISceneLoading::UISceneLoading() : BasePanel(std::make_unique<game::UIType>(path)) {}

void UISceneLoading::OnEnter() {
  Box = UITool()->FindChildObject("Box");
  if (Box)
    if (auto* img = Box->FindChild("Image")) LoadingImg = img->GetOrAddComponent<engine::Image>();
  TextImg = UITool()->GetOrAddComponentInChildren<engine::Image>("TextImg");
  auto& cache = engine::Engine::Instance().Service<engine::SpriteCache>();
  if (TextImgList.empty()) TextImgList = TextImgs = cache.LoadAll(TextImgPath);
  if (ImageList.empty()) ImageList = Images = cache.LoadAll(ImagePath);
  if (TextImgList.size() != ImageList.size())
    engine::Log::Warning("加载界面的文字图与插图数量不同: " + std::to_string(TextImgList.size()) +
                         " / " + std::to_string(ImageList.size()));
  if (StartMgr::Inst) StartMgr::Inst->StartCoroutine(ShowImages());
}

engine::Routine UISceneLoading::ShowImages() {
  // One index serves both lists, so the shorter one sets the limit: with 5 captions and 3 pictures
  // only the first 3 pairs are used.
  const int count = static_cast<int>(std::min(TextImgList.size(), ImageList.size()));
  // With either list empty there is no pair to show, and the routine ends before the loop.
  if (count == 0) co_return;
  for (;;) {
    // Each draw is independent of the last, so the same pair can come up twice in a row.
    int i = engine::Random::Range(0, count);
    if (TextImg) TextImg->SetSprite(TextImgList[static_cast<std::size_t>(i)]);
    if (LoadingImg) LoadingImg->SetSprite(ImageList[static_cast<std::size_t>(i)]);
    co_await engine::WaitForSeconds{2.5f};
  }
}

void UISceneLoading::OnExit() {
  BasePanel::OnExit();
  if (StartMgr::Inst) StartMgr::Inst->StopAllCoroutines();
}

}  // namespace game
