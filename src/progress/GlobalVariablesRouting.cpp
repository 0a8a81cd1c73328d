/*
 * Decides which scene of a chapter comes next from the branches the player has taken. SetNextScene
 * stores a branch under the current scene's name, and GetNextScene later reads it back and turns
 * it into a position in the chapter's scene list. Two tables cover choices that take effect later:
 * kCheckRoutes within GetNextScene, kSkippedStarts at the start of a chapter. The branch keys
 * outlive a change of chapter, which is what lets a later chapter depend on them.
 */
#include <array>
#include <string_view>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

namespace {

platform::KeyValueStore& Store() {
    return *platform::Services::Current().store;
}

// Scenes that leave their successor to a choice made several scenes earlier (the route value
// "Check"): the earlier scene's stored branch picks one of two positions in the chapter.
struct CheckRoute {
    std::string_view scene;
    std::string_view earlierScene;
    std::string_view value;
    // Both are zero-based positions in the chapter's scene list, so adding or removing a scene
    // before them means changing the table too.
    int ifEqual;
    int otherwise;
};

constexpr std::array<CheckRoute, 9> kCheckRoutes{{
    {"scene_29", "scene_22", "23a", 6, 7},
    {"scene_60", "scene_58", "59a", 4, 5},
    {"scene_93", "scene_71", "72a", 5, 6},
    {"scene_97", "scene_71", "72a", 10, 11},
    {"scene_113", "scene_71", "72a", 7, 8},
    {"scene_116", "scene_71", "72a", 1, 2},
    {"scene_128", "scene_125", "126a", 5, 6},
    {"scene_137", "scene_125", "126a", 5, 6},
    {"scene_143", "scene_125", "126a", 1, 2},
}};

// Chapters whose first scene is skipped when an earlier branch went a certain way.
struct SkippedStart {
    std::string_view chapter;
    std::string_view earlierScene;
    std::string_view value;
};

constexpr std::array<SkippedStart, 4> kSkippedStarts{{
    {"6", "scene_29", "30b"},
    {"8", "scene_48", "49b"},
    {"11", "scene_71", "72b"},
    {"15", "scene_71", "72b"},
}};

// "scene_29" gives "NextScene_scene_29". Aplikacija::RefreshMoments builds the same key by hand,
// so the two must change together.
std::string BranchKey(std::string_view sceneName) {
    return "NextScene_" + std::string(sceneName);
}

// A scene with no stored branch matches no value.
bool BranchIs(std::string_view sceneName, std::string_view value) {
    std::string key = BranchKey(sceneName);
    return Store().HasKey(key) && Store().GetString(key) == value;
}

}  // namespace

void GlobalVariables::SetNextScene(const std::string& toScene) {
    StoryScene* scene = storyBook ? storyBook->GetCurrentScene() : nullptr;
    if (scene == nullptr) {
        platform::Log::Error("NextScene_{}: no current scene to store the branch for", toScene);
        return;
    }
    // The key comes from the scene the cursor is on, so the branch has to be stored before the
    // cursor moves on.
    Store().SetString(BranchKey(scene->nameScene), toScene);
    Store().Save();
}

void GlobalVariables::SetFinished(const std::string& chapNumber) {
    // Start-up asks only whether this key exists, not what it holds.
    Store().SetString("Finished_" + chapNumber, "End");
    Store().Save();
}

void GlobalVariables::SetChapterStory(int index) {
    // Choosing the current chapter again keeps the place reached in it. The book must be loaded
    // before this call.
    if (index == storyBook->GetCurrentNumOfChapter()) {
        return;
    }
    // The reset puts the chapter back to 0, so the new index has to be set after it and then saved
    // again.
    ResetStory();
    storyBook->SetCurrentChapter(index);
    SaveCurrentProgress();
}

// Returns a position without moving the cursor; the book must be loaded. The result can lie one
// past the last scene, either from current + 1 or from a branch that names no scene of this
// chapter.
int GlobalVariables::GetNextScene() {
    const int current = storyBook->GetCurrentNumOfScene();
    StoryScene* scene = storyBook->GetCurrentScene();
    if (scene == nullptr) {
        return current;  // already past the end, where a damaged save may have put it
    }
    const std::string key = BranchKey(scene->nameScene);
    if (!Store().HasKey(key)) {
        return current + 1;
    }
    const std::string value = Store().GetString(key);
    if (value == "Check") {
        for (const CheckRoute& route : kCheckRoutes) {
            if (route.scene == scene->nameScene) {
                std::string earlierKey = BranchKey(route.earlierScene);
                if (!Store().HasKey(earlierKey)) {
                    return current + 1;
                }
                // For "scene_29" the branch stored at "scene_22" decides: "23a" leads to position
                // 6, anything else to 7.
                return Store().GetString(earlierKey) == route.value ? route.ifEqual : route.otherwise;
            }
        }
        return current + 1;
    }
    const auto& scenes = storyBook->GetCurrentChapter()->listStoryScene;
    // A plain branch value such as "23a" stands for the scene named "scene_23a".
    const std::string target = "scene_" + value;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].nameScene == target) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(scenes.size());
}

int GlobalVariables::GetStartScene() {
    const StoryChapter* chapter = storyBook ? storyBook->GetCurrentChapter() : nullptr;
    if (chapter == nullptr) {
        return 0;
    }
    for (const SkippedStart& start : kSkippedStarts) {
        // In chapter "6", "30b" stored at "scene_29" gives position 1; without it the chapter
        // starts at 0.
        if (start.chapter == chapter->name && BranchIs(start.earlierScene, start.value)) {
            return 1;
        }
    }
    return 0;
}

}  // namespace TemplateStory
