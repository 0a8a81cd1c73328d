#pragma once
// A scene built from an inline layout and drawn offscreen at the reference resolution (one canvas
// unit is one pixel, the canvas's centre is at 540, 960), with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/OffscreenFrame.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"

namespace rendertest {

constexpr std::uint32_t kBackground = 0x102030;

class RenderFixture : public ::testing::Test {
public:
    RenderFixture();
    ~RenderFixture() override;

    // Builds a camera with the background colour, a canvas holding `objects` and the root objects
    // `roots`, then draws.
    void Build(const std::string& objects, const std::string& roots = "");
    void Draw() { frame->Draw(engine); }
    std::uint32_t Pixel(int x, int y) const { return frame->Pixel(x, y); }
    // How many pixels of the rectangle are not the background / are near `color`.
    int Ink(int x, int y, int width, int height) const;
    int Near(std::uint32_t color, int x, int y, int width, int height) const;

    platform::LogCapture log{platform::LogChannel::Warning};
    platform::Resources resources;
    platform::Services previous = platform::Services::Current();
    engine::Engine engine;
    std::unique_ptr<engine::OffscreenFrame> frame;
};

}  // namespace rendertest
