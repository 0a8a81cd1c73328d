#pragma once
// Every scripted action the dispatcher handles: its id, its name in the scene files, its group and
// the parameters it needs. The dispatcher switches on the id it finds here, and the content
// checker reads the same table, so the two can never disagree.
#include <cstdint>
#include <span>
#include <string_view>

namespace TemplateStory {

enum class ActionGroup : std::uint8_t { SceneEffect, Stage, Background, Sound, Routing, Bridge, Other };

enum class ActionId : std::uint8_t {
    ShowChoiceser,
    ShowChapterName,
    FadeIn,
    PaperAnim,
    PhotoAnim,
    FoundItem,
    FoundItem2,
    Unconscios,
    MomentAnim,
    MomentAnimShare,
    MomentAnimStay,
    MomentAnimStay1,
    MomentAnimStay2,
    MomentGrandpa,
    Particle,
    Sentinel,
    ShowItem,
    MiniGame,
    AnimationActor,
    AnimationActorStop,
    ClockSet,
    ClockAnima,
    MoveBackground,
    ChangeClothes,
    ChangeClothesOther,
    ChangeHairstyle,
    ChangeHairstyleOther,
    SetMeBowWepon,
    SetHiroHelmet,
    Smoke,
    Glow,
    FireBall,
    Shake,
    LightRoom,
    ShowPoitionBackground,
    SoundOn,
    SoundOff,
    StopMusic,
    NextScene,
    Finished,
    ShowWings,
    ShowEditAvatar,
    AnalitcStoryItem,
    LoadFBVideo,
    SMSConversation,
    Piano,
};

struct ActionInfo {
    ActionId id;
    std::string_view name;
    ActionGroup group;
    int parameters;  // how many the action reads
};

// A switch parameter of an action or a scene effect: exactly "On" is on, anything else off.
inline bool IsOn(std::string_view value) {
    return value == "On";
}

std::span<const ActionInfo> ActionTable();
// The row of an exact, case-sensitive name; none for a name the dispatcher does not handle.
const ActionInfo* FindAction(std::string_view name);
std::string_view ActionName(ActionId id);
std::string_view ActionGroupName(ActionGroup group);

}  // namespace TemplateStory
