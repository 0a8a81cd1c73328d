// Start-up of the story book, the saved cursor, chapter statuses, the player's names and the
// once-only flags. Every write is saved before the call returns (the start-up's all at once).
#include "progress/GlobalVariables.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "story/Parser.h"
#include "testtools/HelpTest.h"

namespace TemplateStory {

namespace {

platform::KeyValueStore& Store() {
    return *platform::Services::Current().store;
}

// While the start-up runs, its writes wait for the one Save at its end: a first launch writes a
// dozen defaults, and each Save is a sync of the store's file.
bool inStartUp = false;

void Save() {
    if (!inStartUp) {
        Store().Save();
    }
}

class StartUpWrites {
public:
    StartUpWrites() { inStartUp = true; }
    ~StartUpWrites() {
        inStartUp = false;
        Store().Save();
    }
    StartUpWrites(const StartUpWrites&) = delete;
    StartUpWrites& operator=(const StartUpWrites&) = delete;
};

void WriteCursor(int chapter, int scene, int item, int answer, int line) {
    platform::KeyValueStore& store = Store();
    store.SetInt("currentChapter", chapter);
    store.SetInt("currentScene", scene);
    store.SetInt("currentStoryItem", item);
    store.SetInt("currentAnswer", answer);
    store.SetInt("currentLine", line);
    Save();
}

// Stores a non-empty value in `field` and under `key`; an empty one is refused (false).
bool SetNamed(std::string& field, const char* key, const std::string& value) {
    if (value.empty()) {
        platform::Log::Error("Invalid Format - prazan string");
        return false;
    }
    field = value;
    Store().SetString(key, value);
    Save();
    return true;
}

// True the first time `key` is asked for on this installation.
bool FirstTime(const char* key) {
    platform::KeyValueStore& store = Store();
    if (store.HasKey(key)) {
        return false;
    }
    store.SetInt(key, 1);
    Save();
    return true;
}

// Takes the saved value of `key` into `field`, or sets `fallback` through `set`.
void Restore(std::string& field, const char* key, void (*set)(const std::string&),
             const std::string& fallback) {
    if (Store().HasKey(key)) {
        field = Store().GetString(key);
    } else {
        set(fallback);
    }
}

}  // namespace

void GlobalVariables::SetStoryBook() {
    StartUpWrites writes;
    storyBook = std::make_unique<StoryBook>();
    Parser::ReadXMLBook();
    Parser::ReadActorNames();
    Parser::ReadEditorCharacter();

    platform::KeyValueStore& store = Store();
    // A new chapter count opens every chapter that follows a finished one, once per count.
    int last = storyBook->numberOfStoryChapter - 1;
    std::string marker = fmt::format("chapter_{}_old", last);
    if (!store.HasKey(marker)) {
        store.SetInt(marker, 1);
        Save();
        for (int index = last; index >= 1; --index) {
            if (store.HasKey(fmt::format("Finished_{}", index))) {
                storyBook->SetChaoterUnlockAtIndex(index);
            }
        }
    }

    if (store.HasKey("currentScene")) {
        storyBook->SetCurrentChapter(store.GetInt("currentChapter"));
        storyBook->SetCurrentScene(store.GetInt("currentScene"));
        storyBook->SetCurrentStoryItem(store.GetInt("currentStoryItem"));
        storyBook->SetCurrentAnswerIndex(store.GetInt("currentAnswer"));
        storyBook->SetCurrentLine(store.GetInt("currentLine"));
    } else {
        ResetStory();
    }

    if (store.HasKey("myname")) {
        strMyName = store.GetString("myname");
        HelpTest::CheckTestOnBtn();
    } else {
        SetMyName("Player");
    }
    Restore(strMyAvatarName, "myAvatarName", SetMyAvatartName, "Avatar");
    Restore(strMyChlothes, "myclothes", SetMyClothes, "SchoolUniform");
    Restore(strWeponBowOnMe, "WeponBowOnMe", SetWeponBowOnMe, store.HasKey("Finished_4") ? "On" : "Off");
    strAnimActor = "none";
}

void GlobalVariables::SaveCurrentProgress() {
    if (!storyBook) {
        return;  // nothing has been read yet, so there is no cursor to keep
    }
    int chapter = storyBook->GetCurrentNumOfChapter();
    int scene = storyBook->GetCurrentNumOfScene();
    int item = storyBook->GetCurrentNumOfStoryItem();
    int line = storyBook->GetCurrentNumOfLine();
    WriteCursor(chapter, scene, item, storyBook->GetCurrentAnswerIndex(), line);
    platform::Log::Info("- {}- {} - {} - {}", chapter, scene, item, line);
}

void GlobalVariables::ResetStory() {
    if (storyBook) {
        storyBook->SetCurrentChapter(0);
        storyBook->SetCurrentScene(0);
        storyBook->SetCurrentStoryItem(0);
        storyBook->SetCurrentAnswerIndex(-1);
        storyBook->SetCurrentLine(0);
    }
    WriteCursor(0, 0, 0, -1, 0);
}

void GlobalVariables::SetChapterStatus(int index, GlobalEnum::ChapterStatus status) {
    Store().SetInt(fmt::format("ChapterStatus_{}", index), static_cast<int>(status));
    Save();
}

int GlobalVariables::GetChapterStatus(int index) {
    // Compiled format: the book asks once for each of its chapters at every entry into the menu.
    return Store().GetInt(fmt::format(FMT_COMPILE("ChapterStatus_{}"), index), -1);
}

void GlobalVariables::SetMyName(const std::string& name) {
    if (SetNamed(strMyName, "myname", name)) {
        HelpTest::CheckTestOnBtn();
    }
}

void GlobalVariables::SetMyAvatartName(const std::string& name) {
    SetNamed(strMyAvatarName, "myAvatarName", name);
}

void GlobalVariables::SetMyClothes(const std::string& clothes) {
    SetNamed(strMyChlothes, "myclothes", clothes);
}

void GlobalVariables::SetWeponBowOnMe(const std::string& active) {
    SetNamed(strWeponBowOnMe, "WeponBowOnMe", active);
}

bool GlobalVariables::ShowStartLanguage() {
    return FirstTime("isAppStarted");
}

bool GlobalVariables::ShowStartSetAvatarName() {
    return FirstTime("isEditorStarted");
}

}  // namespace TemplateStory
