/*
 * Two runs steered by environment variables, each ending in a saved picture, with next to no
 * assertions. The first enters a level, optionally holds two movement keys, then prints the log
 * and the hero's position before its screenshot. The second sets up its own camera, stands five
 * role templates side by side and plays one clip on all of them. With no variable set, both fall
 * back to the defaults written beside each getenv.
 */
#include "LevelPlayerFixture.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
namespace dusk::test {
TEST_F(LevelPlayer, Scratch) {
  const char* mode = getenv("H10_MODE");
  int idx = getenv("H10_IDX") ? atoi(getenv("H10_IDX")) : 3;
  auto m = game::StartGameMoShi::ChuangGuan;
  if (mode && std::string(mode) == "endless") m = game::StartGameMoShi::WuJing;
  if (mode && std::string(mode) == "tutorial") m = game::StartGameMoShi::JiaoCheng;
  EnterLevel(m, idx);
  // Keys do nothing while the loading panel is up, so the walk may start only after it has gone.
  StepSeconds(3.5);
  if (getenv("H10_WALK")) {
    input().InjectKeyDown(engine::KeyCode::D);
    input().InjectKeyDown(engine::KeyCode::W);
  }
  // The keys are not released, so the hero is still being driven when its position is printed.
  StepSeconds(2.5);
  for (auto& l : engine::Log::Lines())
    if (l.find("[info]") == std::string::npos) printf("%s\n", l.c_str());
  printf("hero %f %f stack %zu\n", HeroAt().x, HeroAt().y, stack().Count());
  engine().Service<engine::RenderSystem>().SaveScreenshot(getenv("H10_OUT") ? getenv("H10_OUT")
                                                                            : "/tmp/h10.png");
}
}  // namespace dusk::test
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
namespace dusk::test {
class Heroes : public EngineFixture {};
TEST_F(Heroes, Scratch) {
  engine().Service<engine::RenderSystem>().OpenOffscreen();
  auto* cam = engine::GameObject::Create("Cam");
  cam->SetTag("MainCamera");
  auto* c = cam->AddComponent<engine::Camera>();
  c->SetOrthographicSize(1.6f);
  c->SetBackgroundColor({0.5f, 0.55f, 0.5f, 1});
  cam->transform().SetPosition({0, 0.6f, -10});
  const char* anim = getenv("H10_ANIM") ? getenv("H10_ANIM") : "stand";
  for (int i = 0; i < 5; ++i) {
    auto t = engine::Resources::LoadTemplate("Role/Player/" + std::to_string(10001 + i));
    ASSERT_TRUE(t);
    auto* go = engine::Instantiate(*t);
    // Spaced 1.2 apart and centred on the camera: x runs -2.4, -1.2, 0, 1.2, 2.4.
    go->transform().SetPosition({-2.4f + 1.2f * i, 0, 0});
    auto* a = go->FindPath("Body")->GetComponent<engine::SkeletonAnimation>();
    // Template 10004 (i = 3) is asked for "dle" in place of "die"; the other four get the name as
    // given.
    a->SetAnimation(0, i == 3 && std::string(anim) == "die" ? "dle" : anim, true);
    if (getenv("H10_RIGHT")) go->FindPath("Body")->transform().SetLocalEulerAngles({0, 180, 0});
  }
  StepSeconds(getenv("H10_T") ? atof(getenv("H10_T")) : 0.1);
  engine().Service<engine::RenderSystem>().SaveScreenshot("/tmp/h10_heroes.png");
}
}  // namespace dusk::test
