#pragma once
// A chapter card of the chapter list (and the end menu's next-chapter card): thumbnail, localized
// title and one of five looks by the chapter's status; a waiting chapter counts down on its own.
#include <string>
#include <string_view>

#include "engine/core/Sequence.h"
#include "shell/ScrollItem.h"
#include "story/StoryChapter.h"

namespace TemplateStory {

class NotificationLogic;

class ScrolItemChapter final : public ScrollItem<StoryChapter> {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.ScrolItemChapter";

    float refreshrate = 60;  // seconds between two countdown steps; 1 in the last hour
    int dataIndex = -1;      // the chapter's index in the story book

    StoryChapter* data() const override;
    std::string DataName() const override;

    void SetData(int index) override;
    // Redraws the card by the chapter's status.
    void OnStatusChange();
    void OnClick() override;
    // One countdown step: the remaining time and the bar, the unlock when the time is up.
    void SetDurationTime();
    void OnLanguageChange() override {}
    void RefreshUnlockItemData() override {}

    static void RegisterMethods(engine::MethodTable& table);

private:
    engine::Sequence RefreshUnlockTime();
    // The chapter name as a number; none (and an error naming the chapter) when it is not one.
    std::optional<int> Number(const StoryChapter& chapter) const;
    // The bridge's timers; null, with an error naming the chapter, when there are none.
    NotificationLogic* Timers(const StoryChapter& chapter) const;
    void Promote(const StoryChapter& chapter);
};

}  // namespace TemplateStory
