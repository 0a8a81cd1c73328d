/*
 * Runs the stage of a scene: it registers the actors present, then for each line brings the
 * speaker forward and closes the rest. Awake gathers the components and Start fills dicActors,
 * which the later lookups by name depend on. SetActor takes a line, has ShowActor move camera,
 * name plate and background, and then sets the speaker's emotion and talk. The speaker is kept in
 * currentActor, while the rig the camera is on is kept in the global actorToShow, where the text
 * "null" stands for none.
 */
#include "actors/ActorManager.h"

#include "actors/ActorControl.h"
#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "playback/PathLookup.h"
#include "playback/StoryManager.h"
#include "playback/TextBox.h"
#include "progress/GlobalVariables.h"
#include "shell/MenuManager.h"

namespace TemplateStory {

using platform::Log;

namespace {

// Gives null both without a story book and for a name it doesn't list, so callers must test the
// result.
const ActorData* Catalogue(std::string_view name) {
    return GlobalVariables::storyBook ? GlobalVariables::storyBook->GetActorData(name) : nullptr;
}

void SetGroupAlpha(engine::Object* object, float alpha) {
    if (auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr) {
        group->SetAlpha(alpha);
    }
}

}  // namespace

void ActorManager::Awake() {
    engine::Engine& engine = GetEngine();
    _menuManager = ComponentFor<MenuManager>(engine, "Canvas", "ActorManager");
    _backgroundAnimator =
        ComponentFor<engine::Animator>(engine, "CanvasBack/Panel/Background", "ActorManager");
    _storyManager = Owner().GetComponent<StoryManager>();
    _actorCamera = FindFor(engine, "Actor Camera", "ActorManager");
    // Global state outlives this component, so a rig left on camera by an earlier scene would
    // otherwise make ShowActor skip the first camera move.
    GlobalVariables::actorToShow = "null";
}

// Registers each catalogue actor found in the scene, trying the panel object "Actor_<name>" before
// the first child of "Actors/<name>". An actor found in neither place gets a warning and stays out
// of dicActors, so its lines later end in SetActor's error branch. CloseAll walks dicActors and so
// has to follow the loop.
void ActorManager::Start() {
    dicActors.clear();
    engine::Engine& engine = GetEngine();
    engine::Object* talk = engine.Find("Canvas/Panel/Talk");
    engine::Object* actors = engine.Find("Actors");
    if (GlobalVariables::storyBook) {
        for (const auto& entry : GlobalVariables::storyBook->dicActorsData) {
            const std::string& name = entry.first;
            engine::Object* found = talk ? talk->FindChild("Actor_" + name) : nullptr;
            if (found == nullptr && actors != nullptr) {
                engine::Object* holder = actors->FindChild(name);
                found = holder && holder->ChildCount() > 0 ? &holder->Child(0) : nullptr;
            }
            if (found) {
                dicActors.emplace_back(name, found);
            } else {
                Log::Warning("Nema ga odgovarajuci actor : _{}_", name);
            }
        }
    }
    CloseAll();
    SetStartActorText();
    SetStartActorMe();
}

// Dresses the avatar rig from the saved settings, except in the character editor scene.
void ActorManager::SetStartActorMe() {
    using Look = ActorControl::Look;
    if (GetEngine().ActiveSceneName() == "EditorCharacter") {
        return;
    }
    engine::Object* me = GetEngine().Find("Actors/Me/Me");
    ActorControl* rig = me ? me->GetComponent<ActorControl>() : nullptr;
    if (rig == nullptr) {
        return;
    }
    // Unless the clothes setting is "Editor", the outfit goes through SetRealClothesActorMe and
    // Look::Outfit is left out of the loop, so that the saved outfit isn't applied over it.
    if (GlobalVariables::strMyChlothes != "Editor") {
        rig->SetRealClothesActorMe("");
        for (Look look :
             {Look::HairStyle, Look::HairColor, Look::SkinColor, Look::Accessory, Look::WingsColor}) {
            rig->ApplyAvatarSetting(look);
        }
        return;
    }
    for (Look look : {Look::HairStyle, Look::SkinColor, Look::WingsColor, Look::HairColor, Look::Outfit,
                      Look::Accessory}) {
        rig->ApplyAvatarSetting(look);
    }
}

void ActorManager::SetStartActorText() {
    engine::Engine& engine = GetEngine();
    if (engine::Object* actors = engine.Find("Actors")) {
        for (std::size_t i = 0; i < actors->ChildCount(); ++i) {
            actors->Child(i).SetLocalPosition({0, 50, 0});
        }
    }
    if (engine::Object* holder = engine.Find("Canvas/Panel/Talk/Actor_Text")) {
        if (_storyManager && _storyManager->_textBox) {
            _storyManager->_textBox->SetPosition(holder);
        }
        ShowHolder(*holder);
    }
}

// Sets all three properties because visibility and input are separate: ShowActor hides a holder
// through its alpha alone and leaves the two input flags as they were.
void ActorManager::ShowHolder(engine::Object& holder) {
    if (auto* group = holder.GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(1);
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
    }
}

engine::Object* ActorManager::GetActor(std::string_view name) const {
    for (const auto& [registered, object] : dicActors) {
        if (registered == name) {
            return object.Get();
        }
    }
    return nullptr;
}

engine::Object* ActorManager::GetActorForTextBox() {
    engine::Object* holder = GetActor("Text");
    if (holder) {
        ShowHolder(*holder);
    }
    return holder;
}

void ActorManager::MoveCamera(bool left) {
    if (auto* animator = _actorCamera ? _actorCamera->GetComponent<engine::Animator>() : nullptr) {
        animator->SetTrigger(left ? "MoveCameraLeft" : "MoveCameraRight");
    } else {
        Log::Error("ActorManager.ShowActor: no animator on \"Actor Camera\"");
    }
}

// Walks the whole registry so that closing the others and opening the speaker happen in one pass.
// A name that matches no entry, as in CloseAll's "none", therefore just closes everybody.
void ActorManager::ShowActor(const std::string& name) {
    TextBox* box = _storyManager ? _storyManager->_textBox.Get() : nullptr;
    engine::Object* holder = _storyManager ? _storyManager->actorText.Get() : nullptr;
    // The speaker is already in view: the box types at once, at full size.
    auto finishBox = [box] {
        if (box) {
            box->AnimScaleFinish();
            box->Owner().SetScale({1, 1, 1});
        }
    };
    // A reference to the global, so assigning to it below changes what the next call sees.
    std::string& onCamera = GlobalVariables::actorToShow;
    for (const auto& [actor, ref] : dicActors) {
        engine::Object* object = ref.Get();
        if (object == nullptr) {
            continue;
        }
        auto* animator = object->GetComponent<engine::Animator>();
        if (actor != name) {
            if (_menuManager && animator) {
                _menuManager->PlayStopSingleAnimaton(animator);
            }
            AnimationActorStop(object);
            continue;
        }
        // A rig is brought into view by the camera, a panel actor by its own opening animation;
        // having an ActorControl decides which.
        if (object->GetComponent<ActorControl>()) {
            SetGroupAlpha(holder, 1);
            if (onCamera != actor) {
                // Worked out before onCamera is overwritten, as it depends on who is leaving. From
                // "null" to "Me" goes left, from "Me" to another rig goes left, and from another
                // rig to "Me" goes right.
                bool left = onCamera == "Me" || (onCamera == "null" && actor == "Me");
                onCamera = actor;
                MoveCamera(left);
            } else {
                finishBox();
            }
            continue;
        }
        const ActorData* data = Catalogue(actor);
        // An actor without catalogue data counts as one that carries its own text, so the common
        // holder is hidden.
        SetGroupAlpha(holder, data && !data->isTextOnMe ? 1 : 0);
        // A panel actor takes over from a rig, so the camera leaves the rig: left if it was on
        // "Me", otherwise right. With "null" there is no rig to leave and no trigger is fired.
        if (onCamera != "null") {
            bool left = onCamera == "Me";
            onCamera = "null";
            MoveCamera(left);
        }
        // Without a menu manager, an animator or a started opening animation there is nothing to
        // wait for, so the box is finished here.
        if (!(_menuManager && animator && _menuManager->PlayOpenSingleAnimaton(animator))) {
            finishBox();
        }
    }
    // Must precede the next two calls, which read the speaker from currentActor.
    currentActor = name;
    SetNamePlate();
    MoveBackground();
}

namespace {

// `position` is stored in backgroundPosition and later compared with the speaker rule's values, so
// it must be spelled exactly "Left", "Center" or "Right".
struct FixedScene {
    std::string_view scene;
    std::string_view position;
    std::string_view trigger;
};

// Scenes whose background moves the same way on every line, whoever speaks.
constexpr FixedScene kFixedScenes[] = {
    {"scene_19", "Left", "goLeftCenter"},   {"scene_102", "Left", "goLeftCenter"},
    {"scene_109", "Left", "goLeftCenter"},  {"scene_112", "Left", "goLeftCenter"},
    {"scene_115", "Left", "goLeftCenter"},  {"scene_116", "Left", "goLeftCenter"},
    {"scene_20", "Center", "goCenter"},     {"scene_45", "Center", "goCenter"},
    {"scene_79", "Center", "goCenter"},     {"scene_89", "Center", "goCenter"},
    {"scene_122", "Center", "goCenter"},    {"scene_21", "Right", "goRightCenter"},
    {"scene_46", "Right", "goRightCenter"}, {"scene_73a", "Right", "goRightCenter"},
    {"scene_75", "Right", "goRightCenter"}, {"scene_77", "Right", "goRightCenter"},
};

}  // namespace

// Chooses the background's side, by scene first and by speaker otherwise.
void ActorManager::MoveBackground() {
    StoryScene* scene = GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentScene() : nullptr;
    const std::string sceneName = scene ? scene->nameScene : std::string();
    // This scene leaves both the background and the remembered position untouched.
    if (sceneName == "scene_104") {
        return;
    }
    auto fire = [this](std::string_view trigger) {
        if (_backgroundAnimator) {
            _backgroundAnimator->SetTrigger(trigger);
        }
    };
    for (const FixedScene& fixed : kFixedScenes) {
        if (fixed.scene == sceneName) {
            // Fires even if the position is unchanged, unlike the speaker rule below. The position
            // is still stored so that the next ordinary scene compares with the right side: after
            // "scene_20" leaves "Center", a line by "Me" fires "goLeftCenter", while one by
            // "Narator" fires nothing.
            fire(fixed.trigger);
            backgroundPosition = fixed.position;
            return;
        }
    }
    // The default for every speaker not named below.
    std::string_view position = "Right", trigger = "goRightCenter";
    if (currentActor == "Me") {
        position = "Left";
        trigger = "goLeftCenter";
    } else if (currentActor == "Narator" || currentActor == "Empty") {
        position = "Center";
        trigger = "goCenter";
    }
    if (backgroundPosition != position) {
        fire(trigger);
    }
    backgroundPosition = position;
}

// Shows the speaker's name on the common text holder, or hides the plate for actors whose text
// isn't on themselves, "Dexter" excepted. An actor without catalogue data keeps the plate visible.
void ActorManager::SetNamePlate() {
    engine::Object* text = GetActor("Text");
    engine::Object* plate = text ? text->FindChild("Name") : nullptr;
    if (plate == nullptr) {
        return;
    }
    const ActorData* data = Catalogue(currentActor);
    if (data && !data->isTextOnMe && currentActor != "Dexter") {
        plate->SetActive(false);
        return;
    }
    plate->SetActive(true);
    // Stays empty if the speaker has no name in the current language, and is still written, so the
    // previous speaker's name doesn't linger.
    std::string shown;
    if (currentActor == "Me") {
        shown = GlobalVariables::strMyName;
    } else if (const auto* names = GlobalVariables::actorNamesByLang.Find(currentActor)) {
        if (const std::string* found = names->Find(GeneralGlobalVariables::strMyLanguage)) {
            shown = *found;
        }
    }
    if (auto* label = plate->GetComponent<engine::Text>()) {
        label->SetText(std::move(shown));
    }
}

// Stages one line: shows the speaker, then applies the emotion by the actor's kind, a rig through
// ActorControl and a picture actor through a sprite.
void ActorManager::SetActor(const Line& line) {
    Log::Debug("ActorManager.SetActor: {}", line.actor);
    engine::Object* object = GetActor(line.actor);
    // Leaving before ShowActor means the previous speaker stays on stage and in currentActor.
    if (object == nullptr) {
        Log::Error("Ne postoji actor : -{}-", line.actor);
        // Nobody will open and start the box: type the line where the box stands, so that the
        // story can go on.
        if (_storyManager && _storyManager->_textBox) {
            _storyManager->_textBox->AnimScaleFinish();
        }
        return;
    }
    ShowActor(line.actor);
    engine::Object* button = GetEngine().Find("Canvas/Panel/Talk/Actor_Narator/Btn");
    // Matches any name containing "Narator". Such a line has no emotion to set, and the button is
    // hidden only when the current item offers choices; the next registered speaker of another
    // name switches it on again.
    if (line.actor.find("Narator") != std::string::npos) {
        StoryItem* item =
            GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentStoryItem() : nullptr;
        if (button && item && item->type == GlobalEnum::StoryItemType::Choices) {
            button->SetActive(false);
        }
        return;
    }
    if (button) {
        button->SetActive(true);
    }
    const ActorData* data = Catalogue(line.actor);
    const std::string_view emotion = GlobalEnum::Name(line.emotion);
    if (data == nullptr) {
        Log::Error("GLUMAC GRESAN: {}", line.actor);
        return;
    }
    if (data->isAnima2D) {
        auto* rig = object->GetComponent<ActorControl>();
        if (rig == nullptr) {
            Log::Error("GLUMAC GRESAN: {}", line.actor);
            return;
        }
        rig->ChangeEmotion(std::string(emotion));
        // A line starting with '#' changes the emotion but starts no talking; an empty line does
        // start it. The empty test comes first because front() on an empty string is undefined.
        if (line.textLine.empty() || line.textLine.front() != '#') {
            rig->Talk(true);
        }
        return;
    }
    engine::Object* picture = object->FindChild("emotion");
    auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) {
        Log::Error("GLUMAC GRESAN: {}", line.actor);
        return;
    }
    if (std::optional<SheetSprite> sprite = GlobalVariables::GetSpriteEmotion(emotion, *data)) {
        // An earlier line without a sprite may have disabled the image, so it is enabled again
        // each time.
        image->SetEnabled(true);
        image->SetSprite(GlobalVariables::projectName + "/Texture/" + data->texture + "/" +
                         sprite->sprite.name);
    } else {
        // Without a sprite for this emotion the image is hidden, so the previous expression isn't
        // left showing.
        image->SetEnabled(false);
    }
}

// Ends the talking that SetActor started. It goes by currentActor, so it must run before another
// speaker is shown. Actors that aren't rigs have no talk to stop and return quietly, while a
// speaker missing from the catalogue or lacking its rig is logged.
void ActorManager::CurrentActorStopTalk() {
    const ActorData* data = Catalogue(currentActor);
    if (data == nullptr) {
        Log::Error("GLUMAC Talk: {}", currentActor);
        return;
    }
    if (!data->isAnima2D) {
        return;
    }
    engine::Object* object = GetActor(currentActor);
    if (auto* rig = object ? object->GetComponent<ActorControl>() : nullptr) {
        rig->Talk(false);
    } else {
        Log::Error("GLUMAC Talk: {}", currentActor);
    }
}

}  // namespace TemplateStory
