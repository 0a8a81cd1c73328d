/*
 * Builds the chapter list through the Scroll on the same object and indexes the thumbnails that
 * the cards look up. Awake has to run before OpenScroll, as it sets both up. OpenScrollAfter
 * delays the same build, and a newer request replaces one that still waits.
 */
#include "shell/ScrollManager.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"
#include "platform/Log.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

using platform::Log;

namespace {

constexpr const char* kBuildAfter = "OpenScrollAfter";

}  // namespace

void ScrollManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("OpenScroll", &ScrollManager::OpenScroll);
    table.Add("OpenScrollAfter", &ScrollManager::OpenScrollAfter);
}

void ScrollManager::RegisterSettings(engine::SettingTable& table) {
    table.Add("spriteChapterThumb", &ScrollManager::spriteChapterThumb);
}

void ScrollManager::Awake() {
    scroll = Owner().GetComponent<Scroll>();
    // The map is static and outlives this object, so entries from an earlier run are dropped
    // first.
    dicSpriteChapterThumb.clear();
    for (const std::string& path : spriteChapterThumb) {
        // "ui/chapter_3" gives "chapter_3". Without a slash, npos + 1 wraps to 0 and the whole
        // path is the name.
        std::string name = path.substr(path.find_last_of('/') + 1);
        // emplace keeps the first entry, so a repeated name doesn't replace its path.
        if (!dicSpriteChapterThumb.emplace(name, path).second) {
            Log::Error("ScrollManager: the thumbnail name \"{}\" is given twice", name);
        }
    }
}

void ScrollManager::OpenScroll(std::string name) {
    if (!scroll) {
        Log::Error("ScrollManager: no Scroll on {}", Owner().Path());
        return;
    }
    if (name == "Chapter") {
        std::vector<int> chapters;
        // Without a book the index list stays empty, and AddList just clears the cards.
        if (const StoryBook* book = GlobalVariables::storyBook.get()) {
            for (std::size_t i = 0; i < book->listChapter.size(); ++i) {
                chapters.push_back(static_cast<int>(i));
            }
        }
        scroll->AddList("TemplateStory.ScrolItemChapter", chapters);
    } else {
        Log::Error("Pozvana je kategorija sa razlicitim imenom: - {}", name);
    }
    engine::Object* view = Owner().Parent();
    if (auto* rect = view ? view->GetComponent<engine::ScrollRect>() : nullptr) {
        rect->SetVerticalNormalizedPosition(0);
    } else {
        Log::Error("ScrollManager: no ScrollRect on the parent of {}", Owner().Path());
    }
    // The list is scrolled twice: at once below, and again three frames later when the heights can
    // be relied on.
    StartSequence(Settle());
    scroll->ScrollToLast();
}

engine::Sequence ScrollManager::Settle() {
    // The cards the rebuild destroyed are gone, and the layout has settled, only after this frame.
    for (int frame = 0; frame < 3; ++frame) {
        co_await engine::NextFrame();
    }
    // The Scroll may have gone during the wait, so it is tested again.
    if (scroll) {
        scroll->ScrollToLast();
    }
}

void ScrollManager::OpenScrollAfter(std::string name) {
    StopSequence(kBuildAfter);
    StartSequence(kBuildAfter, OpenAfter(std::move(name)));
}

engine::Sequence ScrollManager::OpenAfter(std::string name) {
    co_await engine::WaitSeconds(GeneralGlobalVariables::timeForScrollRefresh);
    OpenScroll(std::move(name));
}

}  // namespace TemplateStory
