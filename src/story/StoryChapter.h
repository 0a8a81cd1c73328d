#pragma once
// A chapter card and its scenes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "story/GlobalEnum.h"
#include "story/OrderedMap.h"
#include "story/StoryItem.h"

namespace TemplateStory {

struct StoryScene {
    StoryScene() = default;
    // The book reader's: the names in place from the start.
    StoryScene(const std::string& chapter, std::string_view scene) : nameChapter(chapter), nameScene(scene) {}

    std::string nameChapter = "0";
    std::string nameScene = "scene";  // "scene_" + number + optional letter; also the file's name
    std::vector<std::unique_ptr<StoryItem>> listStoryItems;  // empty until the scene is parsed
    bool isLast = false;                                     // one of the chapter's closing scenes
    bool isFirst = false;                                    // opens the chapter
};

struct StoryChapter {
    std::vector<StoryScene> listStoryScene;
    OrderedMap<std::string> dicNameLanguages;  // language code -> title
    std::string name = "0";  // 1-based number for playable chapters; a free word for promotions
    GlobalEnum::ChapterStatus state = GlobalEnum::ChapterStatus::Lock;
    std::string linkios;
    std::string linkgp;
};

}  // namespace TemplateStory
