/*
 * Fills a scroll list with copies of a hidden template and positions it by the player's progress.
 * Awake finds the template, which has to happen before cards can be added. AddList clears the old
 * cards, adds one per index and raises a flag, and LateUpdate then tells the cards about the
 * language once. ScrollToLast picks a chapter name from the story book, and ScrollToPosition turns
 * it into an offset by adding up card heights.
 */
#include "shell/Scroll.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "platform/Log.h"
#include "progress/GlobalVariables.h"
#include "shell/ScrolItemChapter.h"

namespace TemplateStory {

using platform::Log;
using Status = GlobalEnum::ChapterStatus;

namespace {

constexpr const char* kTemplate = "ButtonEmpty";

// The empty check is needed because all_of is true for an empty range.
bool WholeNumber(std::string_view name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void Scroll::RegisterMethods(engine::MethodTable& table) {
    table.Add("ClearScroll", &Scroll::ClearScroll);
    table.Add("ScrollToLast", &Scroll::ScrollToLast);
    table.Add("ScrollToPosition", &Scroll::ScrollToPosition);
    table.Add("Test", &Scroll::Test);
    table.Add("ClearFlag", &Scroll::ClearFlag);
}

void Scroll::Awake() {
    buttonEmpty = Owner().FindChild(kTemplate);
    if (!buttonEmpty) {
        Log::Error("Scroll: {} has no card template \"{}\"", Owner().Path(), kTemplate);
        return;
    }
    buttonEmpty->SetActive(false);
}

void Scroll::LateUpdate() {
    if (!refreshLaguage) {
        return;
    }
    // Lowered before the messages go out, so a request raised while they are handled gets its own
    // pass in the next frame.
    refreshLaguage = false;
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        engine::Object& child = Owner().Child(i);
        if (child.Name() != kTemplate) {
            child.SendMessage("OnLanguageChange");
        }
    }
}

void Scroll::AddList(const std::string& componentName, const std::vector<int>& items) {
    ClearScroll();
    for (int item : items) {
        AddButton(componentName, item);
    }
    refreshLaguage = true;
    Invoke("ClearFlag", 2);
}

void Scroll::ClearFlag() {
    Log::Info("ClearFlag");
}

void Scroll::ClearScroll() {
    // Counting upwards works because destroyed children stay in place until the end of the frame.
    // For the same reason, old and new cards stand side by side right after a rebuild.
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        engine::Object& child = Owner().Child(i);
        if (child.Name() != kTemplate) {
            Log::Info("DestroyItem");
            GetEngine().Destroy(child);
        }
    }
}

engine::Object* Scroll::AddButton() {
    if (!buttonEmpty) {
        Log::Error("Scroll: {} has no card template \"{}\"", Owner().Path(), kTemplate);
        return nullptr;
    }
    // The copy sits under the content at the template's place and turn, in its scale.
    engine::Object& card = GetEngine().Clone(*buttonEmpty, &Owner());
    // The template is kept inactive, so its copy has to be switched on.
    card.SetActive(true);
    card.SetScale(buttonEmpty->Scale());
    return &card;
}

void Scroll::AddButton(const std::string& componentName, int data) {
    engine::Object* card = AddButton();
    if (card == nullptr) {
        return;
    }
    // The cast gives null both when no component came back and when the component isn't a list
    // card.
    auto* item = dynamic_cast<ScrollItemBase*>(card->AddComponent(componentName));
    if (item == nullptr) {
        Log::Error("Scroll: \"{}\" is not a list card type", componentName);
        return;
    }
    // Must precede the naming below, since DataName reads the index set here. A card for chapter
    // "3" becomes "Card_3".
    item->SetData(data);
    // The clone's own name would be the same for every card.
    card->SetName("Card_" + item->DataName());
}

void Scroll::Test(int num) {
    ClearScroll();
    for (int i = 0; i < num; ++i) {
        AddButton();
    }
}

// Walks the chapters in order and keeps the last name before a Lock or End, stopping at the first
// one that waits. With "1" and "2" open, "3" waiting and "4" locked, it picks "3". Without a book
// the name stays empty and the list doesn't move.
void Scroll::ScrollToLast() {
    tempNameScrollTo.clear();
    if (const StoryBook* book = GlobalVariables::storyBook.get()) {
        for (const StoryChapter& chapter : book->listChapter) {
            if (chapter.state == Status::Lock || chapter.state == Status::End) {
                break;
            }
            tempNameScrollTo = chapter.name;
            if (chapter.state == Status::FreeToUnlock) {
                break;
            }
        }
    }
    ScrollToPosition();
}

void Scroll::ScrollToPosition() {
    Log::Info("ScrollToPosition : {}", tempNameScrollTo);
    // Promotions can be picked too, and a name that isn't all digits leaves the list where it is.
    if (!WholeNumber(tempNameScrollTo)) {
        return;
    }
    float sum = 0;
    float half = 0;
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        engine::Object& child = Owner().Child(i);
        if (auto* card = child.GetComponent<ScrolItemChapter>()) {
            if (card->DataName() == tempNameScrollTo) {
                break;
            }
            sum += child.Height();
            half = child.Height() / 2;
        } else if (child.Name() != kTemplate && child.Height() > 0) {
            sum -= child.Height();
        }
    }
    // Goes down past the cards before the target, less a quarter of the last one's height, so that
    // a strip of it stays in view. Three cards of 200 give sum 600 and half 100, so y is 550. For
    // the first chapter both are 0.
    const float y = sum - 0.5f * half;
    Log::Info("ScrollToPositionY : {}", y);
    Owner().SetAnchoredPosition({Owner().AnchoredPosition().x, y});
}

}  // namespace TemplateStory
