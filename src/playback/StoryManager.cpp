/*
 * Plays a scene by moving the story book's cursor and showing what it points at. Start reads the
 * scene and schedules StartStory, which hands the current line to Show; Next does the same after
 * advancing. Show passes a line to the speech box, the actors and the actions, opens an answer
 * panel at a question, or ends the scene when no items are left. Answered records the choice in
 * the book and returns to StartStory. The end methods climb from scene to chapter to story, and
 * LateUpdate lets the speech box ride with the answer panel.
 */
#include "playback/StoryManager.h"

#include <fmt/format.h>

#include "actors/ActorManager.h"
#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "playback/ActionManager.h"
#include "playback/PathLookup.h"
#include "playback/ScenaControler.h"
#include "playback/SpeechText.h"
#include "playback/TextBox.h"
#include "progress/GlobalVariables.h"
#include "shell/MenuManager.h"

namespace TemplateStory {

using platform::Log;
using Type = GlobalEnum::StoryItemType;

namespace {

constexpr std::size_t kAnswerButtons = 4;
constexpr float kQuestionBoxWidth = 580;
// Anchored height at which the black cover is parked while no question is open; OpenPanel brings
// it back to 0.
constexpr float kCoverOutOfView = 3000;

engine::Animator* AnimatorOf(const engine::Ref<engine::Object>& object) {
    return object ? object->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void StoryManager::RegisterSettings(engine::SettingTable& table) {
    table.Add("choiceser", &StoryManager::choiceser);
    table.Add("choiceserQuest", &StoryManager::choiceserQuest);
    table.Add("listBtnAnswers", &StoryManager::listBtnAnswers);
    table.Add("listBtnAnswersQuest", &StoryManager::listBtnAnswersQuest);
}

void StoryManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("StartStory", &StoryManager::StartStory);
    table.Add("ResetStory", &StoryManager::ResetStory);
    table.Add("ShowChoiceser", &StoryManager::ShowChoiceser);
    table.Add("ShowChoiceserQuests", &StoryManager::ShowChoiceserQuests);
    table.Add("ChoseAnswer", &StoryManager::ChoseAnswer);
    table.Add("ChoseAnswerQuest", &StoryManager::ChoseAnswerQuest);
    table.Add("ConfirmChoseAnswer", &StoryManager::ConfirmChoseAnswer);
    // The cast picks the overload without arguments, which opens the answers one by one; the
    // overload taking an index is not registered here.
    table.Add("AnswerAnimation", static_cast<void (StoryManager::*)()>(&StoryManager::AnswerAnimation));
    table.Add("ShowChapterName", &StoryManager::ShowChapterName);
    RegisterEffects(table);
}

void StoryManager::Awake() {
    engine::Engine& engine = GetEngine();
    _menuManager = ComponentFor<MenuManager>(engine, "Canvas", "StoryManager");
    _actorManager = Owner().GetComponent<ActorManager>();
    _actionManager = Owner().GetComponent<ActionManager>();
    if (engine::Object* talk = FindFor(engine, "Talk", "StoryManager")) {
        actorText = FindChildFor(*talk, "Actor_Text", "StoryManager");
        _blackCoverChoiceser = FindChildFor(*talk, "BlackCoverChoiceser", "StoryManager");
    }
    // choiceser is a setting from the layout, so the holder can be looked up only when the scene
    // provides that panel.
    if (choiceser) {
        choiceserTextHolder = FindChildFor(*choiceser, "TextHolder/PositionTexBox", "StoryManager");
    }
}

void StoryManager::Start() {
    StoryBook* book = Book("StoryManager");
    if (book == nullptr) {
        return;  // nothing to play: the scene idles
    }
    book->ReadCurrentScene();
    // Scheduled by name, so the string must match the entry in RegisterMethods. The scene has to
    // be read before StartStory asks for its current line.
    Invoke("StartStory", 0.5);
}

StoryBook* StoryManager::Book(std::string_view operation) const {
    StoryBook* book = GlobalVariables::storyBook.get();
    if (book == nullptr) {
        Log::Error("{}: no story book is loaded", operation);
    }
    return book;
}

// Looked up at each use rather than kept, since it is needed only when the scene ends.
ScenaControler* StoryManager::Controller(std::string_view operation) const {
    return ComponentFor<ScenaControler>(GetEngine(), "Canvas", operation);
}

void StoryManager::StartStory() {
    if (StoryBook* book = Book("StartStory")) {
        // The current line may be null, for instance when the cursor stands on a question; Show
        // sorts that out.
        Show(book->GetCurrentLine());
    }
}

void StoryManager::ResetStory() {
    GlobalVariables::ResetStory();
    StartStory();
}

void StoryManager::Next() {
    if (StoryBook* book = Book("Next")) {
        Show(book->GetNextLine());
    }
}

// Moves the cursor to the next item of the scene; false means there was none left.
bool StoryManager::PassItem(StoryBook& book) {
    return book.GetNextStoryItem() != nullptr;
}

void StoryManager::Show(const Line* line) {
    StoryBook* book = Book("Show");
    if (book == nullptr) {
        return;
    }
    // Items (and responses) without a line at the cursor are passed over in the same step.
    while (line == nullptr) {
        // A question has no line at the cursor either, so its type is tested before the cursor
        // moves on; otherwise the question would be passed over like a finished item.
        switch (book->GetCurrentType()) {
            case Type::Choices:
                ShowChoiceser();
                return;
            case Type::ChoicesQuest:
                ShowChoiceserQuests();
                return;
            default:
                break;
        }
        Log::Info("dosli smo do kraja, treba preci na sledeci StoryItem");
        if (!PassItem(*book)) {
            EndOfScene();
            return;
        }
        // May be null again, for example when the new item is a question; the loop then examines
        // that item's type.
        line = book->GetCurrentLine();
    }
    // The actions may move the cursor; the line shown stays as it was.
    Line shown = *line;
    if (_textBox) {
        _textBox->_line = shown;
    }
    if (_actorManager) {
        _actorManager->SetActor(shown);
    }
    if (_actionManager) {
        // The loop walks the copy's own action list, so an action that moves the cursor cannot
        // disturb it. Actions run after the actor has been set for the line.
        for (const ActionStory& action : shown.actions) {
            _actionManager->DoAction(action);
        }
    }
    // The story text itself marks the end and must match exactly. Without Next the player cannot
    // go past this line.
    if (shown.textLine == "THE END !!!") {
        SetNextShown(false);
    }
}

void StoryManager::ShowChoiceser() {
    // With false as the last value, OpenPanel narrows the speech box to 580 and makes the actor
    // text transparent; the quest panel passes true and leaves both as they are.
    OpenPanel({choiceser, listBtnAnswers, false});
}

void StoryManager::ShowChoiceserQuests() {
    OpenPanel({choiceserQuest, listBtnAnswersQuest, true});
}

void StoryManager::OpenPanel(const Panel& panel) {
    StoryBook* book = Book("ShowChoiceser");
    if (book == nullptr) {
        return;
    }
    // A pointer into the book's current item; null means that the item is not a question, and the
    // panel stays closed.
    std::vector<Answer>* answers = book->GetListAnswer();
    if (answers == nullptr) {
        Log::Error("ShowChoiceser: item {} of the scene is not a question", book->GetCurrentNumOfStoryItem());
        return;
    }
    if (answers->empty()) {
        // Nothing could ever be chosen: go on with the next item rather than stop the story.
        StoryScene* scene = book->GetCurrentScene();
        Log::Error("ShowChoiceser: the question of item {} in {} has no answers",
                   book->GetCurrentNumOfStoryItem(), scene ? scene->nameScene : "?");
        // Show may meet another question and come back into OpenPanel, so several questions
        // without answers in a row are passed one after another until a line, a usable question or
        // the end of the scene is reached.
        if (PassItem(*book)) {
            Show(book->GetCurrentLine());
        } else {
            EndOfScene();
        }
        return;
    }
    if (engine::Animator* animator = AnimatorOf(panel.object); animator && _menuManager) {
        _menuManager->PlayOpenSingleAnimaton(animator);
    }
    // Next stays hidden while the panel is open, so that only choosing an answer can continue the
    // story; Answered shows it again.
    SetNextShown(false);
    const Line* question = book->GetCurrentQuestion();
    if (_textBox) {
        // Drops the previous story line, so the box holds only the question's text. A question
        // without a line leaves the box empty.
        _textBox->_line.reset();
        _textBox->SetText(question ? question->textLine : std::string());
    }
    if (_actorManager) {
        if (question) {
            _actorManager->SetActor(*question);
        }
        // Comes after SetActor, so that it is the question's own actor who stops talking.
        _actorManager->CurrentActorStopTalk();
    }
    if (_textBox && !panel.keepsBoxLook) {
        engine::Object& box = _textBox->Owner();
        // Only the width changes; the current height is passed back in.
        box.SetSize(kQuestionBoxWidth, box.Height());
    }
    MoveBlackCover(0);
    if (!panel.keepsBoxLook) {
        SetHolderAlpha(0);
    }
    FillAnswers(panel.buttons, *answers);
}

void StoryManager::FillAnswers(const std::vector<engine::Ref<engine::Object>>& buttons,
                               const std::vector<Answer>& answers) {
    if (buttons.size() < kAnswerButtons) {
        Log::Error("ShowChoiceser: the panel has {} answer buttons, {} expected", buttons.size(),
                   kAnswerButtons);
    }
    // Stops at the shorter of the expected count and the panel's list. With two answers, buttons 0
    // and 1 are shown with their texts, while 2 and 3 are hidden and relabelled "Answer2" and
    // "Answer3", so no text from an earlier question stays on them.
    for (std::size_t index = 0; index < kAnswerButtons && index < buttons.size(); ++index) {
        engine::Object* button = buttons[index].Get();
        if (button == nullptr) {
            continue;
        }
        std::string label = "Answer" + std::to_string(index);
        button->SetActive(index < answers.size());
        if (index < answers.size()) {
            label = answers[index].textAnswer;
            if (IsRightToLeft()) {
                label = ShapeRightToLeft(std::move(label));
            }
            label = ReplaceNames(std::move(label));
        }
        if (engine::Object* text = FindChildFor(*button, "Text", "ShowChoiceser")) {
            if (auto* component = text->GetComponent<engine::Text>()) {
                component->SetText(std::move(label));
            }
        }
    }
}

void StoryManager::ChoseAnswer(engine::Object* button) {
    // The parent's name decides only which panel is closed; the position of the answer is looked
    // up in listBtnAnswers in both cases.
    bool quest = button && button->Parent() && button->Parent()->Name() == "ChoiceserQuest";
    Answered(listBtnAnswers, button, quest ? choiceserQuest : choiceser);
}

void StoryManager::ChoseAnswerQuest(engine::Object* button) {
    Answered(listBtnAnswersQuest, button, choiceserQuest);
}

void StoryManager::Answered(const std::vector<engine::Ref<engine::Object>>& buttons, engine::Object* button,
                            const engine::Ref<engine::Object>& panel) {
    StoryBook* book = Book("ChoseAnswer");
    if (book == nullptr) {
        return;
    }
    std::vector<ActionStory> actions;
    // The answer number is the button's position in the list, the same order in which FillAnswers
    // labels the buttons: the third button gives SetAnswer(2). A null or unknown button records
    // nothing and yields no actions.
    for (std::size_t position = 0; button && position < buttons.size(); ++position) {
        if (buttons[position] == button) {
            actions = book->SetAnswer(static_cast<int>(position));
            break;
        }
    }
    if (_textBox) {
        // Without a slide in this scene there is no parent to go back to: the box stays where it is.
        if (oldChoiceserParent) {
            // Undoes what LateUpdate did during the slide. The box has to leave the panel before
            // the closing animation starts, or it would be carried along with it.
            engine::Object& box = _textBox->Owner();
            box.SetParent(oldChoiceserParent.Get(), false);
            box.SetAnchoredPosition({0, 0});
        }
        _textBox->SetText({});
    }
    // From here on the steps reverse those of OpenPanel: cover away, actor text visible, panel
    // closed, Next back.
    MoveBlackCover(kCoverOutOfView);
    SetHolderAlpha(1);
    if (engine::Animator* animator = AnimatorOf(panel); animator && _menuManager) {
        _menuManager->PlayStopSingleAnimaton(animator);
    }
    SetNextShown(true);
    // The line is read afresh now that the answer is recorded. The answer's own actions wait until
    // that line has been shown, after the line's actions.
    StartStory();
    if (_actionManager) {
        for (const ActionStory& action : actions) {
            _actionManager->DoAction(action);
        }
    }
}

// Records no answer itself: it clears the cover, brings Next back, shows the line at the cursor
// and then resets the position of "Me".
void StoryManager::ConfirmChoseAnswer() {
    MoveBlackCover(kCoverOutOfView);
    SetHolderAlpha(0);
    SetNextShown(true);
    StartStory();
    if (_actorManager) {
        _actorManager->ResetLocalPosition("Me");
    }
}

void StoryManager::AnswerAnimation(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= listBtnAnswers.size()) {
        Log::Error("AnswerAnimation: no answer button {}", index);
        return;
    }
    OpenAnswer(listBtnAnswers[index]);
}

void StoryManager::OpenAnswer(const engine::Ref<engine::Object>& button) {
    // Buttons that FillAnswers hid are left alone, so no animation is started on an inactive
    // object.
    if (button && button->ActiveInHierarchy() && _menuManager) {
        if (engine::Animator* animator = AnimatorOf(button)) {
            _menuManager->PlayOpenSingleAnimaton(animator);
        }
    }
}

void StoryManager::AnswerAnimation() {
    StartSequence(AnswersOneByOne());
}

engine::Sequence StoryManager::AnswersOneByOne() {
    // Gives the panel one frame before the loop starts to ask which buttons are active.
    co_await engine::NextFrame();
    for (std::size_t index = 0; index < listBtnAnswers.size(); ++index) {
        // Only active buttons cost a wait: with two of four shown, they open about 0.5 and 1
        // second after the start.
        if (listBtnAnswers[index] && listBtnAnswers[index]->ActiveInHierarchy()) {
            co_await engine::WaitSeconds(0.5);
            // OpenAnswer tests the button again, since it may have been hidden during the wait.
            OpenAnswer(listBtnAnswers[index]);
        }
    }
}

void StoryManager::LateUpdate() {
    // The phase of the panel's slide: zero or less means none, 1 lets the box join the rising
    // panel, and a higher value waits for the box to come back down.
    const int slide = GlobalVariables::isChoserAnima;
    if (slide <= 0 || !_textBox) {
        return;
    }
    engine::Object& box = _textBox->Owner();
    // Recorded once per slide, before the box is moved. Recording again after the box has joined
    // the panel would store the panel's holder as the place to return to.
    if (!isSetOldValue) {
        oldChoiceserTextHolder = box.WorldPosition();
        oldChoiceserParent = box.Parent();
        isSetOldValue = true;
    }
    const float y = box.WorldPosition().y;
    // With the box at height 200 and the holder rising from 50, nothing happens at 150; once the
    // holder reaches 200 the box becomes its child.
    if (slide == 1) {
        // The panel's holder has come up to the box: from now on the box rides with the panel.
        if (choiceserTextHolder && y <= choiceserTextHolder->WorldPosition().y) {
            box.SetParent(choiceserTextHolder.Get());
            engine::Vec3 local = box.LocalPosition();
            // Pins the box 10 units above the holder's origin and keeps the other two coordinates.
            box.SetLocalPosition({local.x, 10, local.z});
        }
    } else if (y <= oldChoiceserTextHolder.y) {
        // The box is back at its recorded height or below, so the next slide may record afresh.
        // The old parent is kept, as Answered may still need it.
        isSetOldValue = false;
    }
}

void StoryManager::EndOfScene() {
    Log::Info("dosli smo do kraja, treba preci na sledecu scenu");
    // Next is hidden first, so the player cannot advance again while the cover closes.
    SetNextShown(false);
    if (actorText) {
        actorText->SetActive(false);
    }
    if (_actorManager) {
        _actorManager->CloseAll();
    }
    StoryBook* book = Book("EndOfScene");
    if (book == nullptr) {
        return;
    }
    // GetNextScene also moves the cursor, which is why ScenaControler can later load the book's
    // current scene. Null means the chapter has no further scene.
    if (book->GetNextScene() != nullptr) {
        if (ScenaControler* controller = Controller("EndOfScene")) {
            controller->GoToNextScene();
        }
    } else {
        EndOfChapter();
    }
}

void StoryManager::EndOfChapter() {
    Log::Info("dosli smo do kraja chaptera, treba preci na sledeci");
    StoryBook* book = Book("EndOfChapter");
    if (book == nullptr) {
        return;
    }
    // The cursor moves on here too, before the end menu opens, because the end menu reads the
    // number of the upcoming chapter from it.
    if (book->GetNextChapter() != nullptr) {
        if (ScenaControler* controller = Controller("EndOfChapter")) {
            controller->GoToEndMenu();
        }
    } else {
        EndOfStory();
    }
}

void StoryManager::EndOfStory() {
    Log::Info("dosli smo do kraja price, treba preci na sledecu aplikaciju");
    ScenaControler* controller = Controller("EndOfStory");
    // Outside the main menu the end of the story leads to the end menu, just like the end of a
    // chapter. Only in the main menu is the story reset and begun again.
    if (GetEngine().ActiveSceneName() != "MainMenu") {
        if (controller) {
            controller->GoToEndMenu();
        }
        return;
    }
    // The reset must come before GoToNextScene, which loads whatever scene the cursor points at.
    GlobalVariables::ResetStory();
    if (controller) {
        controller->GoToNextScene();
    }
}

void StoryManager::ShowChapterName() {
    engine::Engine& engine = GetEngine();
    if (engine::Object* prolog = FindFor(engine, "Canvas/Panel/Talk/BackgroundProlog", "ShowChapterName")) {
        prolog->SetActive(true);
    }
    engine::Object* name = FindFor(engine, "Canvas/Panel/Talk/ChapterName", "ShowChapterName");
    StoryBook* book = Book("ShowChapterName");
    // Tested after both lookups, so that one call logs both misses; the prolog background is
    // already shown by then.
    if (name == nullptr || book == nullptr) {
        return;
    }
    name->SetActive(true);
    const StoryChapter* chapter = book->GetCurrentChapter();
    // Null without a chapter as well as for a language that has no title. The label is then
    // emptied, so it does not keep the layout's text.
    const std::string* title =
        chapter ? chapter->dicNameLanguages.Find(GeneralGlobalVariables::strMyLanguage) : nullptr;
    if (chapter && !title) {
        Log::Error("ShowChapterName: chapter {} has no title for the language {}", chapter->name,
                   GeneralGlobalVariables::strMyLanguage);
    }
    if (engine::Object* label = FindChildFor(*name, "Holder/Text", "ShowChapterName")) {
        if (auto* text = label->GetComponent<engine::Text>()) {
            text->SetText(title ? *title : std::string());
        }
    }
}

// Changes only the transparency of the actor text; the object stays active, unlike in EndOfScene,
// which switches it off.
void StoryManager::SetHolderAlpha(float alpha) {
    if (actorText) {
        if (auto* group = actorText->GetComponent<engine::CanvasGroup>()) {
            group->SetAlpha(alpha);
        }
    }
}

void StoryManager::MoveBlackCover(float y) {
    if (_blackCoverChoiceser) {
        _blackCoverChoiceser->SetAnchoredPosition({0, y});
    }
}

// Does nothing in a scene without a speech box; a missing button is handled by SetShown.
void StoryManager::SetNextShown(bool shown) {
    if (_textBox) {
        SetShown(_textBox->btnNext, shown);
    }
}

}  // namespace TemplateStory
