// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RegisterUiComponents.h"
#include "support/EngineFixture.h"

namespace dusk::test {

/// A headless engine with the render and UI components registered and a small offscreen target.
class RenderTestBase : public EngineFixture {
 protected:
  struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
      return os << "(" << c.r << "," << c.g << "," << c.b << ")";
    }
  };
  /// Colour channels within 2 of each other.
  static bool Near(Rgb a, Rgb b) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= 2 && d(a.g, b.g) <= 2 && d(a.b, b.b) <= 2;
  }

  static constexpr int kW = 320, kH = 180;
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterRenderComponents(engine().registry());
    engine::RegisterUiComponents(engine().registry());
    ASSERT_TRUE(render().OpenOffscreen(kW, kH));
  }
  engine::RenderSystem& render() { return engine().Service<engine::RenderSystem>(); }
  /// Draws a frame and reads the colour at (x, y) counted from the top left.
  Rgb PixelAfterFrame(int x, int yFromTop) {
    render().RenderFrame();
    return Pixel(x, yFromTop);
  }
  Rgb Pixel(int x, int yFromTop) {
    std::uint32_t p = render().backend()->PixelAt(x, yFromTop);
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff)};
  }
  engine::GameObject* Spawn(const std::string& templateName) {
    auto t = engine::Resources::LoadTemplate(templateName);
    return t ? engine::Instantiate(*t) : nullptr;
  }
};

}  // namespace dusk::test
