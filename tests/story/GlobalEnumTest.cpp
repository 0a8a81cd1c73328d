/*
 * Checks the mapping between enum names and numbers in both directions: GetEnumType turns a name
 * into an integer, and Name turns a value back into text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "story/GlobalEnum.h"

namespace {

using TemplateStory::GlobalEnum;

TEST(GlobalEnumTest, NamesMapToTheirValues) {
    EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::ActorEmotion>("Surprise"), 3);
    EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::StoryItemType>("Narator"), 0);
    EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::StoryItemType>("TheEnd"), 5);
    EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::ChapterStatus>("Promotion"), 4);
    EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::HairType>("Loose"), 4);
    EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::ActorType>("Other"), 2);
    EXPECT_EQ(GlobalEnum::Name(GlobalEnum::ChapterStatus::FreeToUnlock), "FreeToUnlock");
    // The last ChapterStatus is 4, so 5 has no name and yields empty text.
    EXPECT_EQ(GlobalEnum::Name(static_cast<GlobalEnum::ChapterStatus>(5)), "");
}

// Matching is exact: a different case, an empty name and a trailing space all fail. The failure
// value depends on the enum, 6 for ActorEmotion but 3 for ActorType, so callers cannot compare
// with one fixed number.
TEST(GlobalEnumTest, UnknownNameGivesOnePastTheLastValueAndLogs) {
    platform::LogCapture log;
    EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::ActorEmotion>("surprise"), 6);
    EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::StoryItemType>(""), 6);
    EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::ChapterStatus>("lock"), 5);
    EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::HairType>("Wavy"), 5);
    EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::ActorType>("Me "), 3);
    EXPECT_EQ(log.Texts(platform::LogChannel::Error),
              (std::vector<std::string>{"GetEnumType :surprise_", "GetEnumType :_", "GetEnumType :lock_",
                                        "GetEnumType :Wavy_", "GetEnumType :Me _"}));
}

}  // namespace
