// SPDX-License-Identifier: MIT
#include "RenderTestBase.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace dusk::test {
namespace {

using engine::GameObject;
using engine::Log;
using engine::Sprite;
using engine::SpriteRenderer;

// Checks how sprites and materials are found by name, and what happens when a name leads nowhere.
// Sprites are loaded directly, through the cache's folder listing and through templates, and the
// results are compared by name, size and identity. A failed load gives an empty value and a log
// line instead of stopping the test, so the failure cases clear the log first and then search it.
class SpriteTest : public RenderTestBase {};

TEST_F(SpriteTest, LoadsSvgAndPngByResourceNameOnce) {
  Sprite svg = Sprite::Load("EngineTest/Arrow");
  ASSERT_TRUE(svg);
  EXPECT_EQ(svg.name(), "EngineTest/Arrow");
  EXPECT_EQ(svg.width(), 64);
  EXPECT_EQ(svg.height(), 32);
  // 64 px make 0.64 world units, so a unit is 100 px.
  EXPECT_FLOAT_EQ(svg.worldSize().x, 0.64f);
  Sprite png = Sprite::Load("EngineTest/RedBlue4x2");
  ASSERT_TRUE(png);
  EXPECT_EQ(png.width(), 4);
  EXPECT_EQ(png.height(), 2);
  // The cache hands out the same picture again.
  EXPECT_EQ(Sprite::Load("EngineTest/Arrow"), svg);
  auto all = engine().Service<engine::SpriteCache>().LoadAll("EngineTest");
  EXPECT_EQ(all.size(), 3u);
}

TEST_F(SpriteTest, AMissingPictureIsLoggedOnceByNameAndDrawsNothing) {
  // Earlier lines must go, since the count below takes in each line that holds the name.
  Log::Clear();
  EXPECT_FALSE(Sprite::Load("UITexture/Nowhere/404"));
  // The second request must fail as well but add no line, so that a picture asked for repeatedly
  // does not flood the log.
  EXPECT_FALSE(Sprite::Load("UITexture/Nowhere/404"));
  int errors = 0;
  for (const auto& line : Log::Lines())
    if (line.find("UITexture/Nowhere/404") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  // Names that leave the asset folder are refused, never opened.
  EXPECT_FALSE(Sprite::Load("../secrets"));
  EXPECT_TRUE(Log::Contains("refused"));

  auto* go = GameObject::Create("ghost");
  // A renderer with an empty sprite must get through a frame; the centre pixel, where both objects
  // sit, stays black.
  go->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Load("UITexture/Nowhere/404"));
  go->AddComponent<engine::Camera>();
  EXPECT_EQ(PixelAfterFrame(kW / 2, kH / 2), (Rgb{0, 0, 0}));
}

TEST_F(SpriteTest, TemplatesNameSpritesAndClonesKeepThem) {
  std::string error;
  auto t = engine::Template::Parse(R"({"root": {"name": "s", "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": "EngineTest/Arrow", "sortingOrder": 3,
                                            "color": [1, 0.5, 0, 1], "flipX": true}}]}})",
                                   "test", error);
  ASSERT_TRUE(t) << error;
  GameObject* go = engine::Instantiate(*t);
  auto* sr = go->GetComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_EQ(sr->sprite().name(), "EngineTest/Arrow");
  EXPECT_EQ(sr->sortingOrder(), 3);
  EXPECT_TRUE(sr->flipX());
  EXPECT_EQ(sr->color(), (engine::Color{1, 0.5f, 0, 1}));
  // Given a live object and not a template, Instantiate copies it; the copy must hold an equal
  // sprite and the same sorting order.
  GameObject* copy = engine::Instantiate(go);
  auto* csr = copy->GetComponent<SpriteRenderer>();
  EXPECT_EQ(csr->sprite(), sr->sprite());
  EXPECT_EQ(csr->sortingOrder(), 3);

  Log::Clear();
  auto bad = engine::Template::Parse(R"({"root": {"name": "b", "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": "EngineTest/Missing"}}]}})",
                                     "bad", error);
  // A missing sprite does not spoil the template: the object and its renderer are still made, with
  // the sprite left empty and its name logged.
  GameObject* b = engine::Instantiate(*bad);
  EXPECT_FALSE(b->GetComponent<SpriteRenderer>()->sprite());
  EXPECT_TRUE(Log::Contains("EngineTest/Missing"));
}

TEST_F(SpriteTest, MaterialsLoadByNameAndGreyNeedsNoFile) {
  EXPECT_TRUE(engine::Material::Grey().grey());
  // The name gives a grey material just as the direct call does, whereas an unknown name gives an
  // empty one and is logged.
  EXPECT_TRUE(engine::Material::Load("Grey").grey());
  Log::Clear();
  EXPECT_FALSE(engine::Material::Load("EngineTest/NoSuchMaterial"));
  EXPECT_TRUE(Log::Contains("EngineTest/NoSuchMaterial"));
}

}  // namespace
}  // namespace dusk::test
