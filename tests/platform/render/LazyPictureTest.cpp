// SPDX-License-Identifier: MIT
#include "RenderTestBase.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteCache.h"

namespace dusk::test {
namespace {

using engine::Sprite;

class LazyPicture : public RenderTestBase {};

TEST_F(LazyPicture, LoadingReadsTheSizeAndTheFirstDrawDecodes) {
  auto& cache = engine().Service<engine::SpriteCache>();
  auto all = cache.LoadAll("EngineTest");
  ASSERT_EQ(all.size(), 3u);
  Sprite arrow = Sprite::Load("EngineTest/Arrow");
  EXPECT_EQ(arrow.width(), 64);
  EXPECT_EQ(arrow.height(), 32);
  EXPECT_EQ(arrow.data()->pixels, nullptr);  // nothing rasterised yet
  ASSERT_NE(arrow.pixels(), nullptr);
  EXPECT_EQ(arrow.pixels()->width(), 64);
}

// Every picture of the game: the size its header gives is the size it decodes to, so nothing
// moves or changes size when a picture is first drawn.
TEST_F(LazyPicture, EveryPicturesHeaderSizeIsItsDecodedSize) {
  auto names = engine::Resources::ListAll("", {".svg", ".png"});
  ASSERT_GT(names.size(), 100u);
  int checked = 0;
  for (const auto& name : names) {
    auto file = engine::Resources::Resolve(name, {".svg", ".png"});
    ASSERT_TRUE(file) << name;
    int w = 0, h = 0;
    if (!engine::SpriteCache::ReadPictureSize(*file, w, h)) continue;  // decoded at load
    Sprite s = Sprite::Load(name);
    ASSERT_TRUE(s.pixels()) << name;
    EXPECT_EQ(s.pixels()->width(), w) << name;
    EXPECT_EQ(s.pixels()->height(), h) << name;
    ++checked;
  }
  EXPECT_GT(checked, static_cast<int>(names.size()) * 9 / 10);
}

}  // namespace
}  // namespace dusk::test
