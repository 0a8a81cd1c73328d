#pragma once
// Builds the chapter list on the content object of its scroll view, beside Scroll, and holds the
// chapter thumbnails by sprite name ("chapter_" + chapter name) for every chapter card.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingTable.h"
#include "shell/Scroll.h"

namespace TemplateStory {

class ScrollManager final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.ScrollManager";

    std::vector<std::string> spriteChapterThumb;  // sprite paths; the last segment is the name
    // Sprite name -> sprite path, built when the main menu's list starts up.
    static inline std::map<std::string, std::string> dicSpriteChapterThumb;
    engine::Ref<Scroll> scroll;

    void Awake() override;
    // Builds the list named `name` (only "Chapter" is known), then scrolls to the current chapter.
    void OpenScroll(std::string name);
    // Replaces a pending delayed build with one in timeForScrollRefresh seconds.
    void OpenScrollAfter(std::string name);

    static void RegisterMethods(engine::MethodTable& table);
    static void RegisterSettings(engine::SettingTable& table);

private:
    engine::Sequence Settle();
    engine::Sequence OpenAfter(std::string name);
};

}  // namespace TemplateStory
