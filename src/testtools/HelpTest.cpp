/*
 * Lets a tester pick a chapter, shows that chapter's scenes as numbered buttons and turns a press
 * into a new story position. The selection is the static chapNum, shared by all instances and kept
 * across scene changes: Awake gives it its first value, SetChapNum steps it, and the label and
 * scene buttons are then redrawn from it. A scene press writes the position to the story book in
 * memory and to the key-value store, then sizes the row of item buttons. An item press overwrites
 * just the item, so it has to follow the scene press, which resets the item to 0.
 */
#include "testtools/HelpTest.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/media/SpritePictures.h"
#include "engine/ui/Text.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"
#include "shell/SceneLookup.h"
#include "testtools/TesterNames.h"

namespace TemplateStory {

namespace {

using platform::Log;

constexpr std::string_view kPanel = "Canvas/MainMenu/";

// This count is kept apart from the length of listChapter, so an index below it still needs the
// check in TestChapter. No story book counts as zero chapters.
int PlayableChapters() {
    return GlobalVariables::storyBook ? GlobalVariables::storyBook->numberOfStoryChapter : 0;
}

// The chapter the panel works on, when the book has it.
StoryChapter* TestChapter() {
    StoryBook* book = GlobalVariables::storyBook.get();
    // chapNum stays -1 until Awake has run with a playable chapter, so both ends are checked
    // before indexing. The pointer returned refers into listChapter: use it at once and do not
    // keep it across a change of the book.
    if (book == nullptr || HelpTest::chapNum < 0 ||
        HelpTest::chapNum >= static_cast<int>(book->listChapter.size())) {
        return nullptr;
    }
    return &book->listChapter[HelpTest::chapNum];
}

std::string_view WithoutPrefix(std::string_view scene) {
    constexpr std::string_view kPrefix = "scene_";
    // "scene_16" gives "16"; a name without the prefix comes back whole. The result is a view of
    // the caller's characters and must not outlive them.
    return scene.starts_with(kPrefix) ? scene.substr(kPrefix.size()) : scene;
}

// The number a panel button is named after; none (an error) for another name.
std::optional<int> ButtonNumber(std::string_view operation, const engine::Object* button) {
    std::optional<int> number = button != nullptr ? platform::ParseInt(button->Name()) : std::nullopt;
    // Zero is accepted because the panel's buttons are numbered from 0.
    if (!number || *number < 0) {
        Log::Error("HelpTest.{}: \"{}\" is not a numbered button", operation,
                   button != nullptr ? button->Path() : std::string("(none)"));
        return std::nullopt;
    }
    return number;
}

platform::KeyValueStore* Store() {
    return platform::Services::Current().store;
}

// Needs a story book; both callers make sure of it first, SetNextSceneParam by way of TestChapter.
// Item, answer and line are positions inside the scene being left, so they are reset along with
// the move. The store gets the same five values as the book, to keep the two in step.
void WriteCursor(int chapter, int scene) {
    StoryBook& book = *GlobalVariables::storyBook;
    book.SetCurrentChapter(chapter);
    book.SetCurrentScene(scene);
    book.SetCurrentStoryItem(0);
    book.SetCurrentAnswerIndex(-1);
    book.SetCurrentLine(0);
    // Without a store the jump still holds in memory. One Save after the five writes flushes them
    // together.
    if (platform::KeyValueStore* store = Store()) {
        store->SetInt("currentChapter", chapter);
        store->SetInt("currentScene", scene);
        store->SetInt("currentStoryItem", 0);
        store->SetInt("currentAnswer", -1);
        store->SetInt("currentLine", 0);
        store->Save();
    }
}

}  // namespace

const std::map<std::string, int, std::less<>>& HelpTest::dicsShowStoryItem() {
    // Keys are the text left by WithoutPrefix, not scene indices: "scene_22" is found as "22" and
    // gets six item buttons, 0 to 5. The transparent std::less<> lets callers search with a
    // string_view without building a string.
    static const std::map<std::string, int, std::less<>> items{{"9", 5}, {"16", 5}, {"22", 6}};
    return items;
}

void HelpTest::CheckTestOnBtn() {
    engine::Engine* engine = SceneLookup::Current();
    if (engine::Object* button = engine != nullptr ? engine->Find("Canvas/MainMenu/TestON") : nullptr) {
        // The setting is read again on each call, and a name that does not match hides the switch
        // as well as a match showing it, so call this after the player's name changes.
        button->SetActive(TesterNames::Matches(GlobalVariables::strMyName, TesterNames::Current().panelName));
    }
}

void HelpTest::Awake() {
    int playable = PlayableChapters();
    if (playable <= 0) {
        Log::Error("HelpTest: no playable chapter; the test panel stays empty");
        return;
    }
    // -1 means that no chapter has been chosen yet. The last playable one is taken, so 7 playable
    // chapters give index 6; a later Awake finds the earlier choice and keeps it.
    if (chapNum == -1) {
        chapNum = playable - 1;
    }
    // The chapter is settled in any scene, but the widgets are looked up in the main menu alone.
    if (GetEngine().ActiveSceneName() != "MainMenu") {
        return;
    }
    if (engine::Object* selector = GetEngine().Find(std::string(kPanel) + "TestChapter")) {
        chapBtn = selector->GetComponent<engine::Button>();
    }
    ShowChapterLabel();
    RefereshTestBtnName();
}

void HelpTest::ShowChapterLabel() {
    engine::Object* selector = chapBtn ? &chapBtn->Owner() : nullptr;
    if (selector == nullptr || selector->ChildCount() == 0) {
        return;
    }
    if (engine::Text* label = selector->Child(0).GetComponent<engine::Text>()) {
        // chapNum counts from 0 and the label from 1: index 6 reads "Chapter 7".
        label->SetText(fmt::format("Chapter {}", chapNum + 1));
    }
}

void HelpTest::SetChapNum() {
    int playable = PlayableChapters();
    if (playable <= 0) {
        Log::Error("HelpTest.SetChapNum: no playable chapter");
        return;
    }
    // Wraps after the last chapter: with 7 playable, 6 becomes (6 + 1) % 7 = 0. The check above
    // also keeps the modulo from dividing by zero.
    chapNum = (chapNum + 1) % playable;
    ShowChapterLabel();
    RefereshTestBtnName();
}

void HelpTest::RefereshTestBtnName() {
    StoryChapter* chapter = TestChapter();
    for (int i = 0; i < kButtons; ++i) {
        engine::Object* button = GetEngine().Find(fmt::format("{}TestCoshka/{}", kPanel, i));
        if (button == nullptr) {
            continue;
        }
        // True only when the chapter exists and has a scene i, so the code after the early
        // continue may use both. With no chapter, every button found is hidden.
        bool shown = chapter != nullptr && i < static_cast<int>(chapter->listStoryScene.size());
        button->SetActive(shown);
        if (!shown) {
            continue;
        }
        std::string_view number = WithoutPrefix(chapter->listStoryScene[i].nameScene);
        if (engine::Object* text = button->FindChild("Text")) {
            if (engine::Text* label = text->GetComponent<engine::Text>()) {
                label->SetText(std::string(number));
            }
        }
        bool items = dicsShowStoryItem().contains(number);
        if (engine::Button* control = button->GetComponent<engine::Button>()) {
            // Listeners 1 and 2 serve scenes without item shortcuts and listener 3 those with
            // them, so "scene_9" leaves 3 on and turns 1 and 2 off. The numbers are positions in
            // the button's listener list, so reordering that list changes what is switched here.
            control->OnClick().SetPersistentEnabled(1, !items);
            control->OnClick().SetPersistentEnabled(2, !items);
            control->OnClick().SetPersistentEnabled(3, items);
        }
    }
}

void HelpTest::SetNextSceneParam(engine::Object* button) {
    std::optional<int> scene = ButtonNumber("SetNextSceneParam", button);
    if (!scene || TestChapter() == nullptr) {
        // ButtonNumber has already logged an unusable name, so only the missing chapter is
        // reported here.
        if (scene) {
            Log::Error("HelpTest.SetNextSceneParam: no test chapter");
        }
        return;
    }
    WriteCursor(chapNum, *scene);
    RefereshTestStoryItemBtn(*scene);
}

void HelpTest::RefereshTestStoryItemBtn(int scene) {
    StoryChapter* chapter = TestChapter();
    if (chapter == nullptr || scene < 0 || scene >= static_cast<int>(chapter->listStoryScene.size())) {
        return;
    }
    const auto& items = dicsShowStoryItem();
    auto found = items.find(WithoutPrefix(chapter->listStoryScene[scene].nameScene));
    if (found == items.end()) {
        return;
    }
    for (int i = 0; i < kButtons; ++i) {
        if (engine::Object* button = GetEngine().Find(fmt::format("{}TestCoshkaItems/{}", kPanel, i))) {
            // A count of 5 shows buttons 0 to 4 and hides 5 to 17. A scene outside the table
            // returned earlier and leaves the row as it was.
            button->SetActive(i < found->second);
        }
    }
}

void HelpTest::SetNextStoryItemIndex(engine::Object* button) {
    std::optional<int> item = ButtonNumber("SetNextStoryItemIndex", button);
    if (!item || !GlobalVariables::storyBook) {
        return;
    }
    GlobalVariables::storyBook->SetCurrentStoryItem(*item);
    if (platform::KeyValueStore* store = Store()) {
        store->SetInt("currentStoryItem", *item);  // written with the next flush
    }
}

void HelpTest::SetNextSceneIndex(int index) {
    if (!GlobalVariables::storyBook) {
        Log::Error("HelpTest.SetNextSceneIndex: no story book");
        return;
    }
    // Works on chapter index 0, whatever chapter the panel has selected.
    WriteCursor(0, index);
}

void HelpTest::ResetSavedData() {
    if (platform::KeyValueStore* store = Store()) {
        // Clears the whole store, not just the cursor keys. The story book in memory is not
        // touched here.
        store->DeleteAll();
        store->Save();
    }
}

void HelpTest::SaveScreenShoot() {
    const platform::Services& services = platform::Services::Current();
    engine::Engine* engine = SceneLookup::Current();
    std::optional<platform::Picture> screen =
        engine != nullptr ? engine::SpritePictures::Of(*engine).CaptureScreen() : std::nullopt;
    if (!screen || services.dataFolder.empty() || services.clock == nullptr) {
        Log::Error("HelpTest.SaveScreenShoot: no screen to capture");
        return;
    }
    platform::TimePoint now = services.clock->Now();
    // Adding the offset in force now turns the instant into local wall time, so the calendar split
    // below gives local fields.
    auto local = std::chrono::floor<std::chrono::seconds>(now) +
                 std::chrono::seconds(services.clock->UtcOffsetSeconds(now));
    auto days = std::chrono::floor<std::chrono::days>(local);
    std::chrono::year_month_day date(days);
    std::chrono::hh_mm_ss<std::chrono::seconds> clock(local - days);
    // Fields are not zero-padded: 09:07:03 ends the name in "_9_7_3", so names do not sort by
    // time. Two captures within one second get the same name.
    std::string name = fmt::format("scr_{}_{}_{}_{}_{}_{}.png", static_cast<int>(date.year()),
                                   static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                                   clock.hours().count(), clock.minutes().count(), clock.seconds().count());
    std::filesystem::path folder = services.dataFolder / "DataSave";
    std::error_code ignored;
    // The error code overload keeps a failure from throwing; whether the picture was written is
    // judged by SavePng alone.
    std::filesystem::create_directories(folder, ignored);
    if (screen->SavePng(folder / name)) {
        Log::Info("--- TakeScreenShot : {}", name);
    }
}

void HelpTest::RegisterMethods(engine::MethodTable& table) {
    table.Add("SetChapNum", &HelpTest::SetChapNum);
    table.Add("RefereshTestBtnName", &HelpTest::RefereshTestBtnName);
    table.Add("SetNextSceneParam", &HelpTest::SetNextSceneParam);
    table.Add("SetNextStoryItemIndex", &HelpTest::SetNextStoryItemIndex);
    table.Add("SetNextSceneIndex", &HelpTest::SetNextSceneIndex);
    // ResetSavedData and SaveScreenShoot are static, so their member wrappers are registered
    // instead, under the plain names.
    table.Add("ResetSavedData", &HelpTest::ResetSavedDataMessage);
    table.Add("SaveScreenShoot", &HelpTest::SaveScreenShootMessage);
}

}  // namespace TemplateStory
