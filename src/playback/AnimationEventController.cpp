/*
 * Named hooks are registered in a method table, and each turns a call into a step of the story,
 * the stage, the speech box, scene routing or sound. Hooks that need the story player or the stage
 * go through Story, Stage or Box, which run the one-time lookup first and return null after
 * logging what is absent. The lookup results are kept in members and shared by later hooks.
 * Progress values such as the next scene and the actor to show come from GlobalVariables, so they
 * must be set before the hook that reads them runs.
 */
#include "playback/AnimationEventController.h"

#include <fmt/format.h>

#include "actors/ActorManager.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/Log.h"
#include "playback/PathLookup.h"
#include "playback/ScenaControler.h"
#include "playback/StoryManager.h"
#include "playback/TextBox.h"
#include "progress/GlobalVariables.h"
#include "sound/SoundManager.h"

namespace TemplateStory {

using platform::Log;

void AnimationEventController::RegisterMethods(engine::MethodTable& table) {
    using C = AnimationEventController;
    // The strings are the names callers look up, so renaming a C++ method does not rename its
    // hook. Keep a string's spelling, odd or not, unless whatever calls it changes too.
    table.Add("GoToNextScene", &C::GoToNextScene);
    table.Add("ActorFinishLeftToRigh", &C::ActorFinishLeftToRigh);
    table.Add("ActorFinishRightToLeft", &C::ActorFinishRightToLeft);
    table.Add("CameraOutActor", &C::CameraOutActor);
    table.Add("CameraOnActor", &C::CameraOnActor);
    table.Add("ChoiserAnima", &C::ChoiserAnima);
    table.Add("AnswerShow", &C::AnswerShow);
    table.Add("ChoiceserFinish", &C::ChoiceserFinish);
    table.Add("SetActiveCurrentActor", &C::SetActiveCurrentActor);
    table.Add("KissAnimationFinish", &C::KissAnimationFinish);
    table.Add("NextLine", &C::NextLine);
    table.Add("PrologFinished", &C::PrologFinished);
    table.Add("ShowOriginalMoment", &C::ShowOriginalMoment);
    table.Add("PlayPrasakSound", &C::PlayPrasakSound);
    table.Add("PlayVrtlogVetraSound", &C::PlayVrtlogVetraSound);
    table.Add("PlayFireBallSound", &C::PlayFireBallSound);
    table.Add("SoundOn", &C::SoundOn);
}

void AnimationEventController::Start() {
    Resolve();
}

// A hook can fire in the frame its object is first activated, before Start: the lookups happen then.
void AnimationEventController::Resolve() {
    if (resolved_) {
        return;
    }
    // Set before the lookups, so they are tried once: a reference that stays empty is not searched
    // for again, and the hooks that need it log an error on each call.
    resolved_ = true;
    engine::Engine& engine = GetEngine();
    // This lookup precedes the scene test because GoToNextScene needs the controller in the menu
    // and editor scenes as well.
    _scenaControler = ComponentFor<ScenaControler>(engine, "Canvas", "AnimationEventController");
    const std::string& scene = engine.ActiveSceneName();
    // In these three scenes the story player and the stage stay unset, so Story, Stage and Box
    // return null there.
    if (scene == "MainMenu" || scene == "EndMenu" || scene == "EditorCharacter") {
        return;
    }
    if (engine::Object* app = FindFor(engine, "Aplikacija", "AnimationEventController")) {
        _storyManager = app->GetComponent<StoryManager>();
        _actorManager = app->GetComponent<ActorManager>();
    }
}

StoryManager* AnimationEventController::Story(std::string_view hook) {
    Resolve();
    if (!_storyManager) {
        Log::Error("{} on \"{}\": no story player on \"Aplikacija\"", hook, Owner().Path());
    }
    return _storyManager.Get();
}

ActorManager* AnimationEventController::Stage(std::string_view hook) {
    Resolve();
    if (!_actorManager) {
        Log::Error("{} on \"{}\": no stage on \"Aplikacija\"", hook, Owner().Path());
    }
    return _actorManager.Get();
}

TextBox* AnimationEventController::Box(std::string_view hook) {
    StoryManager* story = Story(hook);
    // Story has already logged a missing player, so this message is kept for a player without a
    // speech box.
    if (story && !story->_textBox) {
        Log::Error("{} on \"{}\": the scene has no speech box", hook, Owner().Path());
    }
    return story ? story->_textBox.Get() : nullptr;
}

void AnimationEventController::GoToNextScene() {
    Resolve();
    if (!_scenaControler) {
        Log::Error("GoToNextScene on \"{}\": no scene controller on \"Canvas\"", Owner().Path());
        return;
    }
    // Any value other than 1, 2 or 3 goes home, so 0 and 7 both end there.
    switch (GlobalVariables::isNextScene) {
        case 3:
            _scenaControler->GoToEditorCharacterAfterAnim();
            break;
        case 2:
            _scenaControler->GoToEndMenuAfterAnim();
            break;
        case 1:
            _scenaControler->GoToNextSceneAfterAnima();
            break;
        default:
            _scenaControler->GoToHomeAfterAnim();
            break;
    }
}

void AnimationEventController::ActorFinishLeftToRigh() {
    const std::string& name = Owner().Name();
    if (name == "Choiceser") {
        return;
    }
    // The two finish hooks mirror each other. Here Actor_Me has arrived and the box is placed on
    // it, while other actors are only logged. In ActorFinishRightToLeft it is Actor_Me that is
    // logged, and the others finish the box's scaling.
    if (name != "Actor_Me") {
        Log::Info("-+-{} izlazi sa scene", name);
    } else if (TextBox* box = Box("ActorFinishLeftToRigh")) {
        box->SetPosition(&Owner());
    }
}

void AnimationEventController::ActorFinishRightToLeft() {
    const std::string& name = Owner().Name();
    if (name == "Choiceser") {
        return;
    }
    if (name == "Actor_Me") {
        Log::Info("-+-{} izlazi sa scene", name);
    } else if (TextBox* box = Box("ActorFinishRightToLeft")) {
        box->AnimScaleFinish();
    }
}

void AnimationEventController::CameraOutActor() {
    engine::Engine& engine = GetEngine();
    engine::Object* actors = FindFor(engine, "Actors", "CameraOutActor");
    if (actors == nullptr) {
        return;
    }
    engine::Object* shown = nullptr;
    for (std::size_t i = 0; i < actors->ChildCount(); ++i) {
        engine::Object& holder = actors->Child(i);
        // Each holder is first moved to y 50, then the chosen one returns to 0. With holders A, B
        // and C and B to show, the result is 50, 0, 50; with no match they all stay at 50 and the
        // speech box is left alone.
        holder.SetLocalPosition({0, 50, 0});
        // Only the first holder with the name is taken; a second one of the same name stays at 50.
        if (!shown && holder.Name() == GlobalVariables::actorToShow) {
            shown = &holder;
        }
    }
    if (shown == nullptr) {
        return;
    }
    shown->SetLocalPosition({0, 0, 0});
    engine::Object* holder = FindFor(engine, "Canvas/Panel/Talk/Actor_Text", "CameraOutActor");
    TextBox* box = Box("CameraOutActor");
    if (holder == nullptr || box == nullptr) {
        return;
    }
    box->SetPosition(holder);
    // The canvas group is optional: without it the box has still been placed, and only the fade
    // and input settings are skipped.
    if (auto* group = holder->GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(1);
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
    }
}

void AnimationEventController::ChoiserAnima(int flag) {
    GlobalVariables::isChoserAnima = flag;
}

void AnimationEventController::AnswerShow(int index) {
    if (StoryManager* story = Story("AnswerShow")) {
        story->AnswerAnimation(index);
    }
}

void AnimationEventController::ChoiceserFinish() {
    if (ActorManager* stage = Stage("ChoiceserFinish")) {
        stage->CheckFinishChoiceser();
    }
}

void AnimationEventController::SetActiveCurrentActor(int isShow) {
    if (ActorManager* stage = Stage("SetActiveCurrentActor")) {
        // Exactly 1 shows the actor; 0, 2 or a negative number hides it.
        stage->ShowCurrentActor(isShow == 1);
    }
}

void AnimationEventController::KissAnimationFinish() {
    if (TextBox* box = Box("KissAnimationFinish")) {
        box->Next();
    }
}

void AnimationEventController::PressNext(std::string_view hook) {
    // Both callers go through the button itself, so without a Button at this path the story does
    // not advance from here.
    if (auto* next = ComponentFor<engine::Button>(GetEngine(), "Canvas/Panel/Talk/ButtonNext", hook)) {
        next->Press();
    }
}

void AnimationEventController::NextLine() {
    PressNext("NextLine");
}

void AnimationEventController::PrologFinished() {
    engine::Engine& engine = GetEngine();
    // Both covers are hidden before the press, and a missing one prevents neither hiding the other
    // nor the press that follows.
    for (const char* path : {"Canvas/Panel/Talk/BackgroundProlog", "Canvas/Panel/Talk/ChapterName"}) {
        if (engine::Object* object = FindFor(engine, path, "PrologFinished")) {
            object->SetActive(false);
        }
    }
    PressNext("PrologFinished");
}

void AnimationEventController::ShowOriginalMoment() {
    // One lookup guards both calls, so without a story player neither moment is switched and no
    // half-finished swap is left.
    if (StoryManager* story = Story("ShowOriginalMoment")) {
        story->MomentAnimationStay("On");
        story->MomentAnimationStay1("Off");
    }
}

void AnimationEventController::PlayPrasakSound() {
    // The sound hooks skip Resolve and call SoundManager directly, so they do not depend on the
    // story player or the stage being found.
    SoundManager::SoundAction("Prasak");
}

void AnimationEventController::PlayVrtlogVetraSound() {
    SoundManager::SoundAction("VrtlogVetra");
}

void AnimationEventController::PlayFireBallSound() {
    SoundManager::SoundAction("FireBall");
}

void AnimationEventController::SoundOn(std::string name) {
    // The name is passed on unchecked, unlike the fixed names of the three hooks above.
    SoundManager::SoundAction(name);
}

}  // namespace TemplateStory
