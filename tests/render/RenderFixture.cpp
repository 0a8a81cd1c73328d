/*
 * Turns XML fragments into a drawn scene and counts pixels in it. The constructor installs
 * services that point at the fixture's own resources, and the destructor puts the earlier ones
 * back. Build must run before the pixel probes, which read the frame it draws.
 */
#include "render/RenderFixture.h"

#include <cstdlib>

#include "engine/layout/LayoutLoader.h"
#include "platform/XmlDocument.h"
#include "support/Paths.h"

namespace rendertest {

RenderFixture::RenderFixture() : resources(testsupport::Fixture("fixtures/render/content")) {
    frame = std::make_unique<engine::OffscreenFrame>(resources);
    platform::Services services;
    services.resources = &resources;  // sprite meshes load through it
    platform::Services::Install(services);
}

RenderFixture::~RenderFixture() {
    // The member initialiser filled this before the constructor body installed anything.
    platform::Services::Install(previous);
}

void RenderFixture::Build(const std::string& objects, const std::string& roots) {
    auto document = platform::XmlDocument::Parse(
        "<Layout>\n<Object name=\"Main Camera\"><Component type=\"Camera\" "
        "background=\"#102030\"/></Object>\n"
        "<Object name=\"Canvas\" width=\"1080\" height=\"1920\"><Component type=\"Canvas\"/>\n" +
            objects + "\n</Object>\n" + roots + "\n</Layout>",
        "Render.xml");
    // A failed ASSERT returns from Build only; the calling test goes on, without a drawn scene.
    ASSERT_TRUE(document);
    ASSERT_EQ(engine::LayoutLoader(resources).Build(engine, *document), 0);
    Draw();
}

int RenderFixture::Near(std::uint32_t color, int x, int y, int width, int height) const {
    int count = 0;
    for (int j = y; j < y + height; ++j) {
        for (int i = x; i < x + width; ++i) {
            const std::uint32_t p = Pixel(i, j);
            int distance = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                distance += std::abs(static_cast<int>((p >> shift) & 0xff) -
                                     static_cast<int>((color >> shift) & 0xff));
            }
            // The differences of the three colour channels are added up: 0x0f1010 is 47 away from
            // black and counts, 0x101010 is 48 away and does not.
            count += distance < 48;
        }
    }
    return count;
}

int RenderFixture::Ink(int x, int y, int width, int height) const {
    return width * height - Near(kBackground, x, y, width, height);
}

}  // namespace rendertest
