/*
 * Resolves the saved cursor to a chapter, scene, item and line, and moves it through the story.
 * Each lookup builds on the one above it, so an index out of range at a higher level gives null at
 * the lower ones too. A scene has no items until ReadCurrentScene has parsed it, so that call
 * comes before item and line lookups. Moving one level resets the positions below it, and the
 * chosen answer is shared with Choices through the global book.
 */
#include <limits>
#include <string>

#include "platform/Log.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "story/StoryBook.h"

namespace TemplateStory {

using platform::Log;
using Type = GlobalEnum::StoryItemType;

namespace {

// Saved cursors come from the store, so any int can arrive here.
bool InRange(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// One position on. A damaged save's largest int is already past every end and stays there
// instead of overflowing.
int StepOn(int index) {
    return index < std::numeric_limits<int>::max() ? index + 1 : index;
}

// Items of both types are cast to Choices in this file, so a type added here must be stored as
// that class.
bool IsChoice(const StoryItem& item) {
    return item.type == Type::Choices || item.type == Type::ChoicesQuest;
}

}  // namespace

StoryChapter* StoryBook::GetCurrentChapter() {
    if (!InRange(currentChapter, listChapter.size())) {
        Log::Error("currentChapter < listChapter.Count");
        return nullptr;
    }
    return &listChapter[currentChapter];
}

StoryScene* StoryBook::GetCurrentScene() {
    StoryChapter* chapter = GetCurrentChapter();
    if (chapter == nullptr) {
        return nullptr;
    }
    CheckStartScene();
    if (!InRange(currentScene, chapter->listStoryScene.size())) {
        Log::Error("currentScene >= listStoryScene.Count");
        return nullptr;
    }
    return &chapter->listStoryScene[currentScene];
}

// Scene 0 stands for the chapter's start and is replaced by the real start scene. GetCurrentScene
// calls this, so even a plain lookup can change currentScene.
void StoryBook::CheckStartScene() {
    if (currentScene == 0) {
        currentScene = GlobalVariables::GetStartScene();
    }
}

StoryItem* StoryBook::GetCurrentStoryItem() {
    StoryScene* scene = GetCurrentScene();
    if (scene == nullptr) {
        return nullptr;
    }
    if (!InRange(currentStoryItem, scene->listStoryItems.size())) {
        Log::Info("currentStoryItem >= tempScene.listStoryItems.Count");
        return nullptr;
    }
    return scene->listStoryItems[currentStoryItem].get();
}

// An answered choice reports Response instead of its own type. The test may itself restore a saved
// answer, so asking for the type can change the choice.
GlobalEnum::StoryItemType StoryBook::GetCurrentType() {
    StoryItem* item = GetCurrentStoryItem();
    if (item == nullptr) {
        return Type::TheEnd;
    }
    if (IsChoice(*item) && static_cast<Choices*>(item)->GetAnswerSelected() != nullptr) {
        return Type::Response;
    }
    return item->type;
}

const Line* StoryBook::GetCurrentLine() {
    Log::Info("currentStoryItem: {}", currentStoryItem);
    Log::Info("currentLine: {}", currentLine);
    StoryItem* item = GetCurrentStoryItem();
    if (item == nullptr) {
        return nullptr;
    }
    if (IsChoice(*item)) {
        auto* choice = static_cast<Choices*>(item);
        // Once an answer is chosen, currentLine counts inside its response. Before that, the
        // question is the choice's single line, at position 0.
        if (choice->GetAnswerSelected() != nullptr) {
            Response* response = choice->GetResponse();
            if (response == nullptr || !InRange(currentLine, response->listLines.size())) {
                return nullptr;
            }
            return &response->listLines[currentLine];
        }
        return currentLine == 0 && choice->question ? &*choice->question : nullptr;
    }
    // A plain block drops the saved answer index, or the next choice would take it as its own
    // answer. It is cleared in the global book because GetAnswerSelected reads it there.
    if (GlobalVariables::storyBook) {
        GlobalVariables::storyBook->SetCurrentAnswerIndex(-1);
    }
    const auto& lines = static_cast<StoryLine*>(item)->listLines;
    return InRange(currentLine, lines.size()) ? &lines[currentLine] : nullptr;
}

std::vector<Answer>* StoryBook::GetListAnswer() {
    StoryItem* item = GetCurrentStoryItem();
    return item != nullptr && IsChoice(*item) ? &static_cast<Choices*>(item)->listAnswers : nullptr;
}

// Gives the question whatever currentLine is and even after an answer, unlike GetCurrentLine.
const Line* StoryBook::GetCurrentQuestion() {
    StoryItem* item = GetCurrentStoryItem();
    if (item == nullptr || !IsChoice(*item)) {
        return nullptr;
    }
    const auto& question = static_cast<Choices*>(item)->question;
    return question ? &*question : nullptr;
}

// With 3 chapters, index 3 is kept, as GetNextChapter leaves it after the last one, while 4 or -1
// resets the story. The index is read again after the reset.
int StoryBook::GetCurrentNumOfChapter() {
    // A negative index can only come from a damaged save; it is treated like one past the end.
    if (currentChapter > static_cast<int>(listChapter.size()) || currentChapter < 0) {
        GlobalVariables::ResetStory();
    }
    return currentChapter;
}

// Steps even when no line follows: from the last of 3 lines the cursor goes to 3 and the result is
// null. GetNextStoryItem then sets it back to 0.
const Line* StoryBook::GetNextLine() {
    currentLine = StepOn(currentLine);
    return GetCurrentLine();
}

StoryItem* StoryBook::GetNextStoryItem() {
    currentLine = 0;
    // Must be cleared before the lookup of the new item, so that a following choice does not start
    // out answered.
    currentAnswerIndex = -1;
    currentStoryItem = StepOn(currentStoryItem);
    return GetCurrentStoryItem();
}

StoryScene* StoryBook::GetNextScene() {
    currentStoryItem = 0;
    currentLine = 0;
    currentAnswerIndex = -1;
    // The next scene is not simply the following index; GlobalVariables decides it. The caller
    // still has to parse that scene before its items can be found.
    currentScene = GlobalVariables::GetNextScene();
    return GetCurrentScene();
}

StoryChapter* StoryBook::GetNextChapter() {
    // Leaves the start scene to be filled in by the next GetCurrentScene.
    currentScene = 0;
    currentStoryItem = 0;
    currentLine = 0;
    currentAnswerIndex = -1;
    currentChapter = StepOn(currentChapter);
    return GetCurrentChapter();
}

// A rejected index leaves the cursor untouched and returns no actions. The actions are returned as
// a copy, so they outlive the scene's records if running them moves to another scene.
std::vector<ActionStory> StoryBook::SetAnswer(int index) {
    StoryItem* item = GetCurrentStoryItem();
    if (item == nullptr || !IsChoice(*item)) {
        return {};
    }
    auto* choice = static_cast<Choices*>(item);
    if (!InRange(index, choice->listAnswers.size())) {
        return {};
    }
    currentLine = 0;
    currentAnswerIndex = index;
    choice->SetAnswer(index);
    return choice->listAnswers[index].actions;
}

void StoryBook::ReadCurrentScene() {
    StoryScene* scene = GetCurrentScene();
    if (scene == nullptr) {
        Log::Error("THE END OF STORY!!!!");
        return;
    }
    // Only the scene being played keeps its records, so a long session holds one scene's worth;
    // a scene entered again is parsed again from the same file. Kept by position, which stays
    // true if chapters are added.
    if ((parsedChapter_ != currentChapter || parsedScene_ != currentScene) &&
        InRange(parsedChapter_, listChapter.size()) &&
        InRange(parsedScene_, listChapter[parsedChapter_].listStoryScene.size())) {
        // Destroys the old items, so pointers to its lines, answers or items must not be kept
        // across this call.
        listChapter[parsedChapter_].listStoryScene[parsedScene_].listStoryItems.clear();
    }
    parsedChapter_ = currentChapter;
    parsedScene_ = currentScene;
    Parser::ReadXMLScene(*scene);
}

void StoryBook::ClearAllStoryItems() {
    for (StoryChapter& chapter : listChapter) {
        for (StoryScene& scene : chapter.listStoryScene) {
            scene.listStoryItems.clear();
        }
    }
    // Nothing is parsed any more, so the remembered position is dropped with the records.
    parsedChapter_ = parsedScene_ = -1;
}

// Changes the chapter in memory and the stored status together; an index out of range changes
// neither.
void StoryBook::SetChapterStatus(int index, GlobalEnum::ChapterStatus status) {
    if (!InRange(index, listChapter.size())) {
        return;
    }
    listChapter[index].state = status;
    GlobalVariables::SetChapterStatus(index, status);
}

void StoryBook::SetChaoterUnlockAtIndex(int index) {
    SetChapterStatus(index, GlobalEnum::ChapterStatus::Unlock);
}

// Finds the chapter by address, so a copy matches nothing. The search starts at 1 and leaves the
// first chapter as it is.
void StoryBook::SetChaoterUnlock(const StoryChapter& chapter) {
    for (std::size_t i = 1; i < listChapter.size(); ++i) {
        if (&listChapter[i] == &chapter) {
            SetChapterStatus(static_cast<int>(i), GlobalEnum::ChapterStatus::Unlock);
            return;
        }
    }
}

// Only a locked chapter changes, so one with any other status is not set back to Unlock.
void StoryBook::SetChapterFreeToUnlock(int index) {
    if (InRange(index, listChapter.size()) && listChapter[index].state == GlobalEnum::ChapterStatus::Lock) {
        SetChapterStatus(index, GlobalEnum::ChapterStatus::Unlock);
    }
}

}  // namespace TemplateStory
