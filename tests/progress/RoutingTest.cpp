/*
 * Checks how the story picks the next scene, the first scene of a chapter and the progress it
 * stores. Each test builds chapters in Book(), puts branch strings in Store() and then asks
 * GlobalVariables, which works from both. Scenes are given as indexes into the chapter's list, not
 * as names. Book() and Store() keep their contents between calls, so the table-driven tests empty
 * both before each row.
 */
#include <gtest/gtest.h>

#include "progress/GlobalVariables.h"
#include "support/SceneFixture.h"

namespace {

using namespace TemplateStory;

class RoutingTest : public testsupport::SceneFixture {
protected:
    // A chapter of `count` scenes named scene_<first>, scene_<first + 1>, ...; `named` replaces
    // the names of the first ones.
    StoryChapter& Chapter(int count, std::vector<std::string> named = {}) {
        // Filler names continue at the index after the given ones: six names and a count of 8 add
        // scene_106 and scene_107.
        for (int i = static_cast<int>(named.size()); i < count; ++i) {
            named.push_back("scene_" + std::to_string(100 + i));
        }
        return AddChapter(named);
    }
    int NextFrom(int scene) {
        Book().SetCurrentScene(scene);
        return GlobalVariables::GetNextScene();
    }
};

TEST_F(RoutingTest, NextSceneFollowsListOrderOrTheStoredBranch) {
    Chapter(8, {"scene_20", "scene_21", "scene_21b", "scene_22", "scene_23a", "scene_23b"});
    EXPECT_EQ(NextFrom(4), 5);

    // The key holds the current scene's full name, the value the target's name without scene_: 23a
    // leads to scene_23a at index 4, 23b to index 5.
    Store().SetString("NextScene_scene_22", "23a");
    EXPECT_EQ(NextFrom(3), 4);
    Store().SetString("NextScene_scene_22", "23b");
    EXPECT_EQ(NextFrom(3), 5);
    // A value naming no scene of this chapter ends the chapter.
    Store().SetString("NextScene_scene_22", "77");
    EXPECT_EQ(NextFrom(3), 8);
    // A Check without a table row falls back to list order.
    Store().SetString("NextScene_scene_22", "Check");
    EXPECT_EQ(NextFrom(3), 4);
}

TEST_F(RoutingTest, CheckUsesTheEarlierBranch) {
    struct Case {
        std::string scene, earlierKey, earlierValue;
        int expected;
    };
    // The scene under test sits at index 2, so 3 means plain list order and 1 a step back. Fillers
    // end at scene_111 and share no name with a row's scene.
    const Case cases[] = {
        {"scene_29", "NextScene_scene_22", "23a", 6},
        {"scene_29", "NextScene_scene_22", "23b", 7},
        {"scene_29", "", "", 3},
        {"scene_60", "NextScene_scene_58", "59a", 4},
        {"scene_93", "NextScene_scene_71", "72b", 6},
        {"scene_97", "NextScene_scene_71", "72a", 10},
        {"scene_113", "NextScene_scene_71", "72a", 7},
        {"scene_116", "NextScene_scene_71", "72a", 1},
        {"scene_128", "NextScene_scene_125", "x", 6},
        {"scene_137", "NextScene_scene_125", "126a", 5},
        {"scene_143", "NextScene_scene_125", "126a", 1},
    };
    for (const Case& c : cases) {
        Book().listChapter.clear();
        // Without this the third row, which stores no earlier branch, would still find 23b from
        // the second.
        Store().DeleteAll();
        Chapter(12, {"scene_0", "scene_1", c.scene});
        Store().SetString("NextScene_" + c.scene, "Check");
        if (!c.earlierKey.empty()) {
            Store().SetString(c.earlierKey, c.earlierValue);
        }
        EXPECT_EQ(NextFrom(2), c.expected) << c.scene << " " << c.earlierValue;
    }
}

TEST_F(RoutingTest, StartSceneSkipsTheFirstSceneAfterCertainBranches) {
    struct Case {
        std::string chapter, key, value;
        int expected;
    };
    // The chapter's name counts as well as the branch: 72b under scene_71 gives 1 in chapters 11
    // and 15 but 0 in chapter 12.
    const Case cases[] = {
        {"6", "NextScene_scene_29", "30b", 1},  {"6", "NextScene_scene_29", "30a", 0},
        {"8", "NextScene_scene_48", "49b", 1},  {"11", "NextScene_scene_71", "72b", 1},
        {"11", "NextScene_scene_71", "72a", 0}, {"15", "NextScene_scene_71", "72b", 1},
        {"12", "NextScene_scene_71", "72b", 0}, {"11", "", "", 0},
    };
    for (const Case& c : cases) {
        Book().listChapter.clear();
        Store().DeleteAll();
        Chapter(3).name = c.chapter;
        if (!c.key.empty()) {
            Store().SetString(c.key, c.value);
        }
        EXPECT_EQ(GlobalVariables::GetStartScene(), c.expected) << c.chapter << " " << c.value;
    }
    // The loop leaves one chapter, so index 5 names none and the start is 0.
    Book().SetCurrentChapter(5);
    EXPECT_EQ(GlobalVariables::GetStartScene(), 0);
}

TEST_F(RoutingTest, BranchAndFinishedKeysAreWrittenAtOnce) {
    Chapter(3, {"scene_0", "scene_22"});
    Book().SetCurrentScene(1);
    GlobalVariables::SetNextScene("23a");
    EXPECT_EQ(Store().GetString("NextScene_scene_22"), "23a");
    GlobalVariables::SetFinished("4");
    EXPECT_EQ(Store().GetString("Finished_4"), "End");

    // Without a current scene there is nothing to key the branch by.
    Book().SetCurrentScene(9);
    GlobalVariables::SetNextScene("24");
    // The two entries are the branch and the finished mark from above; a key made without a scene
    // name would be a third.
    EXPECT_EQ(Store().Entries().size(), 2u);
}

TEST_F(RoutingTest, OpeningAChapterMovesTheCursorUnlessItIsAlreadyThere) {
    for (int i = 0; i < 3; ++i) {
        Chapter(2);
    }
    Book().SetCurrentChapter(2);
    Book().SetCurrentScene(1);
    GlobalVariables::SetChapterStory(2);
    EXPECT_EQ(Book().GetCurrentNumOfScene(), 1);
    EXPECT_FALSE(Store().HasKey("currentChapter"));

    // Each part of the cursor is off its reset value here (the scene is still 1), so the checks
    // below can see the reset.
    Book().SetCurrentChapter(0);
    Book().SetCurrentStoryItem(3);
    Book().SetCurrentAnswerIndex(1);
    GlobalVariables::SetChapterStory(2);
    EXPECT_EQ(Book().GetCurrentNumOfChapter(), 2);
    EXPECT_EQ(Book().GetCurrentNumOfScene(), 0);
    EXPECT_EQ(Book().GetCurrentNumOfStoryItem(), 0);
    EXPECT_EQ(Book().GetCurrentAnswerIndex(), -1);
    // The default of -5 is none of the expected values, so a missing key cannot pass for a stored
    // one.
    EXPECT_EQ(Store().GetInt("currentChapter", -5), 2);
    EXPECT_EQ(Store().GetInt("currentScene", -5), 0);
    EXPECT_EQ(Store().GetInt("currentAnswer", -5), -1);
}

}  // namespace
