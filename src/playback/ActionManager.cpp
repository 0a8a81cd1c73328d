/*
 * Carries out the actions a story line names. DoAction looks the name up in the action table,
 * checks the parameter count and the story player, then switches on the id: scene effects go to
 * the StoryManager on the same object, stage changes to its ActorManager through Stage, and the
 * rest to sounds, global variables, the key-value store or objects found by path. An action that
 * cannot run is generally logged and dropped, so the story goes on. Some results outlive the call,
 * since they are left in GlobalVariables or in the store.
 */
#include "playback/ActionManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "actors/ActorControl.h"
#include "actors/ActorManager.h"
#include "bridge/VantrelCMS.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/Services.h"
#include "playback/PathLookup.h"
#include "playback/PhoneSMSConversation.h"
#include "playback/StoryManager.h"
#include "playback/TextBox.h"
#include "progress/GlobalVariables.h"
#include "sound/SoundManager.h"

namespace TemplateStory {

using platform::Log;

namespace {

std::string Upper(std::string text) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which bytes
    // of non-ASCII text would be where char is signed.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Dereferences the installed pointer unchecked, so a store must be installed before an action that
// uses it runs.
platform::KeyValueStore& Store() {
    return *platform::Services::Current().store;
}

void PressButton(const engine::Engine& engine, std::string_view path, std::string_view operation) {
    if (auto* button = ComponentFor<engine::Button>(engine, path, operation)) {
        button->Press();
    }
}

}  // namespace

// The strings are separate from the C++ names: renaming a method does not change the name it is
// registered under.
void ActionManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("StartPiano", &ActionManager::StartPiano);
    table.Add("ShowEditAvatar", &ActionManager::ShowEditAvatar);
    table.Add("ChangeClothes", &ActionManager::ChangeClothes);
}

// Both components are looked up on this object. Either may be absent, so the code below tests them
// where it uses them.
void ActionManager::Start() {
    _actorManager = Owner().GetComponent<ActorManager>();
    _storyManager = Owner().GetComponent<StoryManager>();
}

// The order of the checks matters: the name is resolved first, because the parameter count and the
// group both come from its table entry. A line without an action is normal and logged as
// information, an unknown name as an error.
void ActionManager::DoAction(const ActionStory& action) {
    if (!action.function || action.function->empty()) {
        Log::Info("Nema akcije za ovaj deo price!!!");
        return;
    }
    const std::string& name = *action.function;
    const ActionInfo* info = FindAction(name);
    if (info == nullptr) {
        Log::Error("Ne postoji HANDLER za funkciju : {}", name);
        return;
    }
    const std::vector<std::string>& p = action.listParameter;
    // A chat switched off needs no sender: it is done before the parameters are counted.
    if (info->id == ActionId::SMSConversation && (p.empty() || Upper(p[0]) == "OFF")) {
        return;
    }
    // This check makes the p[0] and p[1] reads below valid, so a table entry must ask for at least
    // as many parameters as its case reads: SMSConversation reads two and needs a count of 2 or
    // more. Extra parameters are accepted and ignored.
    if (p.size() < static_cast<std::size_t>(info->parameters)) {
        Log::Error("{}: {} parameters needed, {} given", name, info->parameters, p.size());
        return;
    }
    StoryManager* story = _storyManager.Get();
    // The cases that call `story` do not test it again. An action handled through it must
    // therefore be in the SceneEffect group, or a missing player would be dereferenced.
    if (info->group == ActionGroup::SceneEffect && story == nullptr) {
        Log::Error("{}: no story player on \"{}\"", name, Owner().Path());
        return;
    }
    switch (info->id) {
        case ActionId::ShowChoiceser:
            story->ShowChoiceser();
            break;
        case ActionId::ShowChapterName:
            story->ShowChapterName();
            break;
        case ActionId::FadeIn:
            story->FadeInAnimation();
            break;
        case ActionId::PaperAnim:
            story->PaperAnimation();
            break;
        case ActionId::PhotoAnim:
            story->PhotoAnimation();
            break;
        case ActionId::FoundItem:
            story->FoundItem();
            break;
        case ActionId::FoundItem2:
            story->FoundItem2();
            break;
        case ActionId::Unconscios:
            story->UnconsciousAnimation();
            break;
        case ActionId::MomentAnim:
            story->MomentAnimation();
            break;
        case ActionId::MomentAnimShare:
            story->MomentAnimationShare();
            break;
        case ActionId::MomentAnimStay:
            story->MomentAnimationStay(p[0]);
            break;
        case ActionId::MomentAnimStay1:
            story->MomentAnimationStay1(p[0]);
            break;
        case ActionId::MomentAnimStay2:
            story->MomentAnimationStay2(p[0]);
            break;
        case ActionId::MomentGrandpa:
            story->MomentGrandpa(p[0]);
            break;
        case ActionId::Particle:
            story->ParticleOn(p[0]);
            break;
        case ActionId::Sentinel:
            story->Sentinel(p[0]);
            break;
        case ActionId::ShowItem:
            story->ShowItem(p[0]);
            break;
        case ActionId::MiniGame:
            story->MiniGame(p[0]);
            SoundManager::SoundAction("MainTheme");
            break;
        case ActionId::AnimationActor:
        case ActionId::AnimationActorStop:
        case ActionId::ClockSet:
        case ActionId::ClockAnima:
        case ActionId::MoveBackground:
        case ActionId::ChangeClothes:
        case ActionId::ChangeClothesOther:
        case ActionId::ChangeHairstyle:
        case ActionId::ChangeHairstyleOther:
        case ActionId::SetMeBowWepon:
        case ActionId::SetHiroHelmet:
            Stage(info->id, p);
            break;
        case ActionId::Smoke:
        case ActionId::Glow:
        case ActionId::FireBall:
        case ActionId::Shake:
        case ActionId::LightRoom:
        case ActionId::ShowPoitionBackground:
            // An empty list becomes an empty string here, so these actions can be written without
            // a parameter if their table entry allows it.
            Background(info->id, p.empty() ? std::string() : p[0]);
            break;
        case ActionId::SoundOn:
            SoundManager::SoundAction(p[0]);
            break;
        case ActionId::SoundOff:
            SoundManager::SoundStopAction(p[0]);
            break;
        case ActionId::StopMusic:
            StopMusic();
            break;
        case ActionId::NextScene:
            GlobalVariables::SetNextScene(p[0]);
            break;
        case ActionId::Finished:
            GlobalVariables::SetFinished(p[0]);
            break;
        // Nothing is drawn here; the action only leaves a flag in the store.
        case ActionId::ShowWings:
            Store().SetInt("HasWings", 1);
            break;
        case ActionId::ShowEditAvatar:
            ShowEditAvatar();
            break;
        case ActionId::AnalitcStoryItem:
        case ActionId::LoadFBVideo:
            Analytics(info->id, p);
            break;
        case ActionId::SMSConversation:
            StartSmsConversation(p[0], p[1]);
            break;
        case ActionId::Piano:
            StartPiano();
            break;
    }
}

// Relies on DoAction having checked the parameter count. AnimationActor, MoveBackground and
// ClockSet are dealt with before the stage is required, because they handle its absence themselves
// and the first two do part of their work without it.
void ActionManager::Stage(ActionId id, const std::vector<std::string>& p) {
    if (id == ActionId::AnimationActor || id == ActionId::AnimationActorStop) {
        AnimationActor(p[0]);
        if (id == ActionId::AnimationActorStop && _actorManager) {
            _actorManager->AnimationActorCurrActor();  // the request is used up: only its log line
        }
        return;
    }
    if (id == ActionId::ChangeClothes) {
        ChangeClothes(p[0]);
        return;
    }
    if (id == ActionId::MoveBackground) {
        MoveBackground(p[0]);
        return;
    }
    if (id == ActionId::ClockSet) {
        ClockSet(p[0], p[1]);
        return;
    }
    ActorManager* stage = _actorManager.Get();
    if (stage == nullptr) {
        Log::Error("{}: no stage on \"{}\"", ActionName(id), Owner().Path());
        return;
    }
    switch (id) {
        case ActionId::ClockAnima:
            stage->AnimationClock(IsOn(p[0]));
            break;
        case ActionId::ChangeClothesOther:
            ChangeClothesOther(p[0], p[1]);
            break;
        case ActionId::ChangeHairstyle:
            // The one-parameter form is the two-parameter one with the actor fixed to "Me".
            stage->ChangeHairStyle(p[0], "Me");
            break;
        case ActionId::ChangeHairstyleOther:
            stage->ChangeHairStyle(p[0], p[1]);
            break;
        case ActionId::SetMeBowWepon:
            stage->SetBowMe(p[0]);
            break;
        case ActionId::SetHiroHelmet:
            stage->SetHelmetHiro(p[0]);
            break;
        // An id that DoAction sends here without a case of its own ends up here and is dropped
        // without a log line.
        default:
            break;
    }
}

// The animation name travels through the global, as the stage call takes no argument, so it has to
// be set first. It stays set when there is no stage.
void ActionManager::AnimationActor(const std::string& animation) {
    GlobalVariables::strAnimActor = animation;
    if (_actorManager) {
        _actorManager->AnimationActorCurrActor();
    } else {
        Log::Error("AnimationActor: no stage on \"{}\"", Owner().Path());
    }
}

void ActionManager::ClockSet(const std::string& hour, const std::string& minute) {
    const std::optional<int> h = platform::ParseInt(hour);
    const std::optional<int> m = platform::ParseInt(minute);
    // Both values must parse before the clock is touched: "7" with "x" changes nothing, and the
    // error shows both.
    if (!h || !m) {
        Log::Error("ClockSet: \"{}\" and \"{}\" must be whole numbers", hour, minute);
        return;
    }
    if (_actorManager) {
        _actorManager->ClockSet(*h, *m);
    }
}

// The position is written only to the tag of CanvasBack; BackgroundSet receives an empty string
// instead. The two steps are independent, so a missing CanvasBack does not keep the stage from
// being called.
void ActionManager::MoveBackground(const std::string& position) {
    if (engine::Object* back = FindFor(GetEngine(), "CanvasBack", "MoveBackground")) {
        back->SetTag(position);
    }
    if (_actorManager) {
        _actorManager->BackgroundSet("");
    }
}

void ActionManager::ChangeClothesOther(const std::string& outfit, const std::string& actorName) {
    if (_actorManager) {
        _actorManager->ChangeClothes(outfit, actorName);
    }
}

// Stops the AudioSource on "Canvas" directly, whereas the SoundOff action goes through
// SoundManager.
void ActionManager::StopMusic() {
    if (auto* music = ComponentFor<engine::AudioSource>(GetEngine(), "Canvas", "StopMusic")) {
        music->Stop();
    }
}

void ActionManager::Analytics(ActionId id, const std::vector<std::string>& p) {
    VantrelCMS* bridge = VantrelCMS::Instance();
    if (bridge == nullptr) {
        Log::Error("{}: no bridge object \"VantrelCMS\"", ActionName(id));
        return;
    }
    if (id == ActionId::AnalitcStoryItem) {
        // The fields are joined with bars: "Scene3" and "Key" give
        // "StortyItem|scene|Scene3|item|Key".
        bridge->FlurryEvent("StortyItem|scene|" + p[0] + "|item|" + p[1]);
    } else {
        bridge->LoadFbVideo(p[0]);
    }
}

void ActionManager::StartPiano() {
    // Looks under this object, unlike the path lookups elsewhere that start from the engine.
    if (engine::Object* piano = FindChildFor(Owner(), "Piano", "StartPiano")) {
        piano->SetActive(true);
    }
}

// Alternates between two buttons from call to call. Without the key it presses ButtonEditor and
// sets the key; with it, it presses ButtonNext and deletes the key. Only the key's presence
// counts, not its value, and it flips even when the button was not found.
void ActionManager::ShowEditAvatar() {
    const engine::Engine& engine = GetEngine();
    platform::KeyValueStore& store = Store();
    if (!store.HasKey("ShowEditAvatar")) {
        PressButton(engine, "Canvas/Panel/ButtonEditor", "ShowEditAvatar");
        store.SetInt("ShowEditAvatar", 1);
    } else {
        PressButton(engine, "Canvas/Panel/Talk/ButtonNext", "ShowEditAvatar");
        store.DeleteKey("ShowEditAvatar");
    }
    // Saved in both branches, so that the next call picks the right button even after a restart.
    store.Save();
}

void ActionManager::StartSmsConversation(const std::string& actor, const std::string& sender) {
    // DoAction already drops "OFF", but an empty actor name with a sender gets past it and stops
    // here.
    if (actor.empty() || Upper(actor) == "OFF") {
        return;
    }
    // The actor's name is used as written, upper case serving only the comparison above: "Ana"
    // looks for "Canvas/Panel/Talk/Actor_Ana".
    auto* chat = ComponentFor<PhoneSMSConversation>(GetEngine(), "Canvas/Panel/Talk/Actor_" + actor,
                                                    "SMSConversation");
    if (chat == nullptr) {
        return;
    }
    chat->mainActor = actor;
    // A missing story player is treated like a missing text box, so both end in the error below.
    // By then the chat already has its mainActor.
    const TextBox* box = _storyManager ? _storyManager->_textBox.Get() : nullptr;
    if (box == nullptr || !box->_line) {
        Log::Error("SMSConversation: no line is shown to add to the chat");
        return;
    }
    // The text as the speech box showed it: placeholders filled, wrapped, shaped where needed.
    chat->SetText(TextBox::FormatLine(box->_line->textLine), sender);
}

}  // namespace TemplateStory
