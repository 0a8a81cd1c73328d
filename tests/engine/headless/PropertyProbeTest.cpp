// `expect-prop`: each property read as the runner compares it.
#include "engine/headless/PropertyProbe.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/headless/RunScript.h"
#include "engine/media/SpriteMeshRenderer.h"
#include "engine/media/SpritePictures.h"
#include "engine/ui/Image.h"

namespace {

// Sets up objects with known state and asks CheckProperty whether a property matches a text; an
// empty answer means it holds, otherwise the answer is the message for the user. The other tests
// give ReadRunScript a few lines and look at the commands and errors it returns. Together they
// cover a check from its script line to its verdict.
TEST(PropertyProbeTest, ReadsEachPropertyWithinItsTolerance) {
    engine::Engine engine;
    engine::Object& object = engine.CreateObject("Hand", nullptr);
    auto& image = object.AddComponent<engine::Image>();
    // Off by 0.004, which the position check lets pass against 50; the row with 50.1 is off by
    // 0.096 and fails.
    object.SetLocalPosition({0, 50.004f, 0});
    // -840 + 3 * 360 = 240, and 240 - 360 = -120, so both spellings in the table name the same
    // angle.
    object.SetRotation(-840);
    // In hex the levels are f1, c2 and a0. The row ending in a2ff is two levels off in blue, which
    // is already too far for a tint.
    image.SetColor({241 / 255.0f, 194 / 255.0f, 160 / 255.0f, 1});
    struct Case {
        const char* property;
        const char* expected;
        bool holds;
    };
    for (const Case& c :
         {Case{"sprite", "none", true}, Case{"tint", "#f1c2a0ff", true}, Case{"tint", "#f1c2a2ff", false},
          Case{"position", "0,50,0", true}, Case{"position", "0,50.1,0", false},
          Case{"rotation", "240", true}, Case{"rotation", "-120", true}, Case{"mesh", "none", false},
          Case{"weight:Talk", "1", false}, Case{"colour", "red", false}}) {
        // Compares verdicts, not wording. Properties this object cannot answer, such as `colour`,
        // must give a message instead of passing quietly.
        EXPECT_EQ(engine::CheckProperty(object, c.property, c.expected).empty(), c.holds)
            << c.property << " " << c.expected << ": "
            << engine::CheckProperty(object, c.property, c.expected);
    }
    // Only the last part of the path is compared, so a script can name the sprite without its
    // folders.
    image.SetSprite("TemplateStory/Texture/actor_granny/Granny_Joy");
    EXPECT_EQ(engine::CheckProperty(object, "sprite", "Granny_Joy"), "");
    // A disabled image shows nothing, so its sprite reads as none although it is still set.
    image.SetEnabled(false);
    EXPECT_EQ(engine::CheckProperty(object, "sprite", "Granny_Joy"),
              "expected \"Hand\" sprite to be Granny_Joy, it is none");
}

TEST(PropertyProbeTest, TheScriptLineTakesAPathAPropertyAndAValue) {
    // The second line lacks a value, so it yields an error and no command. In the third, the #
    // that opens the colour belongs to the value, while the later one, after a space, starts a
    // comment.
    engine::RunScript script = engine::ReadRunScript(
        "expect-prop Actors/Me/Me weight:Talk 1\nexpect-prop A b\nexpect-prop A tint #ff0000ff # red\n",
        "t.run");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[1].text, "#ff0000ff");
    EXPECT_EQ(script.commands[0].property, "weight:Talk");
    EXPECT_EQ(script.commands[0].text, "1");
    EXPECT_EQ(script.errors,
              std::vector<std::string>{"t.run:2: expect-prop: takes an object path, a property and a value"});
}

}  // namespace

namespace {

TEST(PropertyProbeTest, PixelReadsThePictureAnImageShowsWithinTwoLevels) {
    engine::Engine engine;
    engine::Object& object = engine.CreateObject("Moment", nullptr);
    auto& image = object.AddComponent<engine::Image>();
    EXPECT_EQ(engine::CheckProperty(object, "pixel:0,0", "#000000ff"),
              "expected pixel:0,0 of \"Moment\", which has an Image without a sprite");
    platform::Picture picture(2, 1, {1, 1, 1, 1});
    // The levels are c6, 86, 5a and about 80. Against c8845a80 red and green differ by two and
    // pass; against c9865a80 red differs by three and fails. Column 2 lies outside this picture,
    // which is two pixels wide.
    picture.SetPixel(1, 0, {198 / 255.0f, 134 / 255.0f, 90 / 255.0f, 0.5f});
    image.SetSprite(engine::SpritePictures::Of(engine).Add(picture, "Moment1"));
    struct Case {
        const char* property;
        const char* expected;
        bool holds;
    };
    for (const Case& c : {Case{"pixel:0,0", "#ffffffff", true}, Case{"pixel:1,0", "#c8845a80", true},
                          Case{"pixel:1,0", "#c9865a80", false}, Case{"pixel:2,0", "#ffffffff", false},
                          Case{"pixel:x", "#ffffffff", false}}) {
        EXPECT_EQ(engine::CheckProperty(object, c.property, c.expected).empty(), c.holds)
            << c.property << " " << c.expected << ": "
            << engine::CheckProperty(object, c.property, c.expected);
    }
    EXPECT_EQ(engine::CheckProperty(object, "sprite", "Moment1"), "");
}

TEST(PropertyProbeTest, SwipeTakesAPathAndAWay) {
    engine::RunScript script = engine::ReadRunScript(
        "swipe Canvas/List next\nswipe Canvas/List previous\nswipe Canvas/List up\n", "t.run");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].path, "Canvas/List");
    // Here next is -1 and previous is 1; the unknown way on the third line becomes an error and
    // leaves no command.
    EXPECT_EQ(script.commands[0].direction, -1);
    EXPECT_EQ(script.commands[1].direction, 1);
    EXPECT_EQ(script.errors,
              std::vector<std::string>{"t.run:3: swipe: takes an object path and next or previous"});
}

}  // namespace
