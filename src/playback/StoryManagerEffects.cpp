// The story player's scene effects.
#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "platform/Log.h"
#include "playback/ActionTable.h"
#include "playback/MiniGameInScene.h"
#include "playback/PathLookup.h"
#include "playback/StoryManager.h"

namespace TemplateStory {

namespace {

// A name passed to TalkObject is appended directly to this prefix, so the closing slash is needed:
// "Moment" becomes "Canvas/Panel/Talk/Moment".
constexpr std::string_view kTalk = "Canvas/Panel/Talk/";

}  // namespace

// The strings are the keys the methods are registered under. Renaming a C++ method does not change
// its key, and a changed key breaks whoever still calls by the old one.
void StoryManager::RegisterEffects(engine::MethodTable& table) {
    using S = StoryManager;
    table.Add("BallAnimation", &S::BallAnimation);
    table.Add("BallSetActive", &S::BallSetActive);
    table.Add("PaperAnimation", &S::PaperAnimation);
    table.Add("PhotoAnimation", &S::PhotoAnimation);
    table.Add("FoundItem", &S::FoundItem);
    table.Add("FoundItem2", &S::FoundItem2);
    table.Add("UnconsciousAnimation", &S::UnconsciousAnimation);
    table.Add("FadeInAnimation", &S::FadeInAnimation);
    table.Add("MomentAnimation", &S::MomentAnimation);
    table.Add("MomentAnimationShare", &S::MomentAnimationShare);
    table.Add("MomentAnimationStay", &S::MomentAnimationStay);
    table.Add("MomentAnimationStay1", &S::MomentAnimationStay1);
    table.Add("MomentAnimationStay2", &S::MomentAnimationStay2);
    table.Add("MomentGrandpa", &S::MomentGrandpa);
    table.Add("ParticleOn", &S::ParticleOn);
    table.Add("MiniGame", &S::MiniGame);
    table.Add("Sentinel", &S::Sentinel);
    table.Add("ShowItem", &S::ShowItem);
}

// `operation` is the name of the calling effect, passed on so that a failed lookup can be traced
// to the effect that asked for it.
engine::Object* StoryManager::TalkObject(std::string_view name, std::string_view operation) const {
    return FindFor(GetEngine(), fmt::format("{}{}", kTalk, name), operation);
}

// A missing object ends the effect here and the story goes on without it.
void StoryManager::Activate(std::string_view name, std::string_view operation) const {
    if (engine::Object* object = TalkObject(name, operation)) {
        object->SetActive(true);
    }
}

// Sets the state both ways, unlike Activate: "On" shows the object, while "on", "true" or an empty
// text hides it.
void StoryManager::SetShownIfOn(std::string_view name, const std::string& value,
                                std::string_view operation) const {
    if (engine::Object* object = TalkObject(name, operation)) {
        object->SetActive(IsOn(value));
    }
}

// The exact text "Fly" fires "Fly"; every other text, an empty one included, fires "Catch". The
// trigger goes to the child "Ball", whereas BallSetActive switches its parent "BasketballMoving".
void StoryManager::BallAnimation(const std::string& trigger) {
    if (engine::Object* ball = TalkObject("BasketballMoving/Ball", "BallAnimation")) {
        if (auto* animator = ball->GetComponent<engine::Animator>()) {
            animator->SetTrigger(trigger == "Fly" ? "Fly" : "Catch");
        } else {
            LogMissingComponent(*ball, "Animator", "BallAnimation");
        }
    }
}

void StoryManager::BallSetActive(const std::string& value) {
    SetShownIfOn("BasketballMoving", value, "BallSetActive");
}

void StoryManager::PaperAnimation() {
    Activate("PaperFlaying", "PaperAnimation");
}

void StoryManager::PhotoAnimation() {
    Activate("FoundPhoto", "PhotoAnimation");
}

void StoryManager::FoundItem() {
    Activate("FoundItem", "FoundItem");
}

void StoryManager::FoundItem2() {
    Activate("FoundItem2", "FoundItem2");
}

void StoryManager::UnconsciousAnimation() {
    Activate("Unconscious", "UnconsciousAnimation");
}

void StoryManager::FadeInAnimation() {
    Activate("FadeIn", "FadeInAnimation");
}

void StoryManager::MomentAnimation() {
    Activate("Moment", "MomentAnimation");
}

void StoryManager::MomentAnimationShare() {
    Activate("MomentShare", "MomentAnimationShare");
}

// The three Stay effects each have an object of their own, so switching one leaves the other two
// as they are.
void StoryManager::MomentAnimationStay(const std::string& value) {
    SetShownIfOn("MomentStay", value, "MomentAnimationStay");
}

void StoryManager::MomentAnimationStay1(const std::string& value) {
    SetShownIfOn("MomentStay1", value, "MomentAnimationStay1");
}

void StoryManager::MomentAnimationStay2(const std::string& value) {
    SetShownIfOn("MomentStay2", value, "MomentAnimationStay2");
}

// Leaves the object's active state alone: the value only sets the animator's "IsOpen" flag, and
// the animator has to turn that into something visible.
void StoryManager::MomentGrandpa(const std::string& value) {
    if (engine::Object* moment = TalkObject("MomentGrandpa", "MomentGrandpa")) {
        if (auto* animator = moment->GetComponent<engine::Animator>()) {
            animator->SetBool("IsOpen", IsOn(value));
        } else {
            LogMissingComponent(*moment, "Animator", "MomentGrandpa");
        }
    }
}

void StoryManager::ParticleOn(const std::string& value) {
    engine::Object* holder = TalkObject("Particle", "ParticleOn");
    if (holder == nullptr) {
        return;
    }
    // The holder is activated before its particle system is started. "Off" does not deactivate it
    // again; switching off goes through the particle system alone.
    if (IsOn(value)) {
        holder->SetActive(true);
    }
    // The effect may sit on the object itself or anywhere below it.
    auto* particles = holder->GetComponentInChildren<engine::ParticleSystem>(true);
    if (particles == nullptr) {
        LogMissingComponent(*holder, "ParticleSystem", "ParticleOn");
        return;
    }
    particles->SetEmissionEnabled(IsOn(value));
    if (IsOn(value)) {
        particles->Play();
    } else {
        particles->Stop();
    }
}

void StoryManager::MiniGame(const std::string& animal) {
    // Set before the object is shown, so that code run by the activation already finds the new
    // animal. It is a static value and keeps the animal even when the object is not found.
    MiniGameInScene::animalName = animal;
    Activate("MiniGame", "MiniGame");
}

void StoryManager::Sentinel(const std::string& value) {
    // These objects belong to the background and not to the talk panel, hence full paths instead
    // of TalkObject. Each is looked up separately, so a missing one does not stop the other from
    // being switched.
    for (const char* path :
         {"CanvasBack/Panel/Background/Image1/Sentinel1", "CanvasBack/Panel/Background/Image1/Sentinel2"}) {
        if (engine::Object* sentinel = FindFor(GetEngine(), path, "Sentinel")) {
            sentinel->SetActive(IsOn(value));
        }
    }
}

// The value is the on/off switch, not the name of an item: any text but "On" hides the object.
void StoryManager::ShowItem(const std::string& value) {
    SetShownIfOn("ShowItem", value, "ShowItem");
}

}  // namespace TemplateStory
