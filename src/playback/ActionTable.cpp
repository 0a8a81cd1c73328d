/*
 * A constant table is the single source for action names, groups and parameter counts, and the
 * functions here are read-only views of it. Lookup by name scans the rows, whereas lookup by id
 * indexes them directly, which works because row order equals enum order. That order is verified
 * while compiling, so nothing has to be set up before the first call. Results point into static
 * storage and stay valid for the whole run.
 */
#include "playback/ActionTable.h"

#include <array>

namespace TemplateStory {

namespace {

using G = ActionGroup;
using I = ActionId;

// Each row holds the id, the exact script name, the group and the number of parameters the action
// reads. The position matters: ClockSet has enum value 20 and must therefore be row 20. The array
// takes its size from the rows, so adding one needs no count to be changed.
constexpr std::array kActions{
    ActionInfo{I::ShowChoiceser, "ShowChoiceser", G::SceneEffect, 0},
    ActionInfo{I::ShowChapterName, "ShowChapterName", G::SceneEffect, 0},
    ActionInfo{I::FadeIn, "FadeIn", G::SceneEffect, 0},
    ActionInfo{I::PaperAnim, "PaperAnim", G::SceneEffect, 0},
    ActionInfo{I::PhotoAnim, "PhotoAnim", G::SceneEffect, 0},
    ActionInfo{I::FoundItem, "FoundItem", G::SceneEffect, 0},
    ActionInfo{I::FoundItem2, "FoundItem2", G::SceneEffect, 0},
    ActionInfo{I::Unconscios, "Unconscios", G::SceneEffect, 0},
    ActionInfo{I::MomentAnim, "MomentAnim", G::SceneEffect, 0},
    ActionInfo{I::MomentAnimShare, "MomentAnimShare", G::SceneEffect, 0},
    ActionInfo{I::MomentAnimStay, "MomentAnimStay", G::SceneEffect, 1},
    ActionInfo{I::MomentAnimStay1, "MomentAnimStay1", G::SceneEffect, 1},
    ActionInfo{I::MomentAnimStay2, "MomentAnimStay2", G::SceneEffect, 1},
    ActionInfo{I::MomentGrandpa, "MomentGrandpa", G::SceneEffect, 1},
    ActionInfo{I::Particle, "Particle", G::SceneEffect, 1},
    ActionInfo{I::Sentinel, "Sentinel", G::SceneEffect, 1},
    ActionInfo{I::ShowItem, "ShowItem", G::SceneEffect, 1},
    ActionInfo{I::MiniGame, "MiniGame", G::SceneEffect, 1},
    ActionInfo{I::AnimationActor, "AnimationActor", G::Stage, 1},
    ActionInfo{I::AnimationActorStop, "AnimationActorStop", G::Stage, 1},
    ActionInfo{I::ClockSet, "ClockSet", G::Stage, 2},
    ActionInfo{I::ClockAnima, "ClockAnima", G::Stage, 1},
    ActionInfo{I::MoveBackground, "MoveBackground", G::Stage, 1},
    ActionInfo{I::ChangeClothes, "ChangeClothes", G::Stage, 1},
    ActionInfo{I::ChangeClothesOther, "ChangeClothesOther", G::Stage, 2},
    ActionInfo{I::ChangeHairstyle, "ChangeHairstyle", G::Stage, 1},
    ActionInfo{I::ChangeHairstyleOther, "ChangeHairstyleOther", G::Stage, 2},
    ActionInfo{I::SetMeBowWepon, "SetMeBowWepon", G::Stage, 1},
    ActionInfo{I::SetHiroHelmet, "SetHiroHelmet", G::Stage, 1},
    ActionInfo{I::Smoke, "Smoke", G::Background, 1},
    ActionInfo{I::Glow, "Glow", G::Background, 1},
    ActionInfo{I::FireBall, "FireBall", G::Background, 0},
    ActionInfo{I::Shake, "Shake", G::Background, 0},
    ActionInfo{I::LightRoom, "LightRoom", G::Background, 1},
    ActionInfo{I::ShowPoitionBackground, "ShowPoitionBackground", G::Background, 1},
    ActionInfo{I::SoundOn, "SoundOn", G::Sound, 1},
    ActionInfo{I::SoundOff, "SoundOff", G::Sound, 1},
    ActionInfo{I::StopMusic, "StopMusic", G::Sound, 0},
    ActionInfo{I::NextScene, "NextScene", G::Routing, 1},
    ActionInfo{I::Finished, "Finished", G::Routing, 1},
    ActionInfo{I::ShowWings, "ShowWings", G::Routing, 0},
    ActionInfo{I::ShowEditAvatar, "ShowEditAvatar", G::Routing, 0},
    ActionInfo{I::AnalitcStoryItem, "AnalitcStoryItem", G::Bridge, 2},
    ActionInfo{I::LoadFBVideo, "LoadFBVideo", G::Bridge, 1},
    ActionInfo{I::SMSConversation, "SMSConversation", G::Other, 2},
    ActionInfo{I::Piano, "Piano", G::Other, 0},
};

// ActionName relies on it.
constexpr bool InIdOrder() {
    // The loop checks the rows that are present. An id added at the end of the enum needs its row
    // added too, since ActionName would otherwise index past the array.
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        if (static_cast<std::size_t>(kActions[i].id) != i) {
            return false;
        }
    }
    return true;
}
// Swapping the rows of FadeIn (2) and PaperAnim (3), for example, puts id 3 at index 2 and stops
// the build here.
static_assert(InIdOrder(), "the action rows must stay in the order of their ids");

}  // namespace

std::span<const ActionInfo> ActionTable() {
    return kActions;
}

const ActionInfo* FindAction(std::string_view name) {
    // The comparison covers the full length, so "FoundItem" never matches the row of "FoundItem2",
    // and an empty name matches no row and yields null. The returned pointer refers to the table
    // itself and must not be deleted.
    for (const ActionInfo& info : kActions) {
        if (info.name == name) {
            return &info;
        }
    }
    return nullptr;
}

// The index is not range-checked: pass a declared enumerator, not a number cast from outside data.
std::string_view ActionName(ActionId id) {
    return kActions[static_cast<std::size_t>(id)].name;  // the rows are in the ids' order
}

std::string_view ActionGroupName(ActionGroup group) {
    // There is no default case, so compilers that check enum switches can warn when a new group
    // has no label.
    switch (group) {
        case G::SceneEffect:
            return "scene effect";
        case G::Stage:
            return "stage and outfit";
        case G::Background:
            return "background";
        case G::Sound:
            return "sound";
        case G::Routing:
            return "routing and avatar";
        case G::Bridge:
            return "bridge";
        case G::Other:
            return "other";
    }
    // Reached only by a value outside the declared groups; it gives the function a result on that
    // path too.
    return "other";
}

}  // namespace TemplateStory
