/*
 * Feeds action strings to ActionStory and compares the function name, parameter list and error log
 * with literal expectations. The piece before the first underscore becomes the function and the
 * later pieces become parameters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "story/ActionStory.h"

namespace {

using TemplateStory::ActionStory;

TEST(ActionStoryTest, SplitsAtEveryUnderscore) {
    struct Case {
        const char* text;
        std::optional<std::string> function;
        std::vector<std::string> parameters;
        std::vector<std::string> errors;
    };
    // Empty pieces are kept: "A__B" gives the parameters "" and "B". Only the empty text leaves
    // function without a value, while "_X" sets it to an empty string.
    const Case cases[] = {
        {"ClockSet_10_30", "ClockSet", {"10", "30"}, {}},
        {"Finished_3", "Finished", {"3"}, {}},
        {"FadeIn", "FadeIn", {}, {"Action bez parametara: FadeIn"}},
        {"A__B", "A", {"", "B"}, {}},
        {"_X", "", {"X"}, {}},
        {"Trail_", "Trail", {""}, {}},
        {"", std::nullopt, {}, {"Action prazana string."}},
    };
    for (const Case& c : cases) {
        // Declared before the action and inside the loop, so each case sees only the errors of its
        // own constructor.
        platform::LogCapture log;
        ActionStory action(c.text);
        EXPECT_EQ(action.function, c.function) << c.text;
        EXPECT_EQ(action.listParameter, c.parameters) << c.text;
        EXPECT_EQ(log.Texts(platform::LogChannel::Error), c.errors) << c.text;
    }
}

TEST(ActionStoryTest, WithoutAnErrorSinkTheActionIsTheSame) {
    ActionStory bare("FadeIn");
    EXPECT_EQ(bare.function, "FadeIn");
    EXPECT_TRUE(bare.listParameter.empty());
    EXPECT_FALSE(ActionStory("").function.has_value());
}

TEST(ActionStoryTest, SetActionAppendsToTheParameters) {
    ActionStory action("Move_1");
    // The function is replaced, but "1" from the constructor stays in front of the new parameters.
    action.SetAction("Jump_2_3");
    EXPECT_EQ(action.function, "Jump");
    EXPECT_EQ(action.listParameter, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_FALSE(ActionStory().function.has_value());
}

}  // namespace
