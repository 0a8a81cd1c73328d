#pragma once
// The stage of a story scene: the registry of the scene's actors (panel actors and rigs), showing
// the speaker of each line and closing the others, the speaker's emotion, the speech box's name
// plate, the background's side, the actor camera, dressing the avatar rig at start, and the stage
// effects (extra actor animations, the clock, kiss and flower animations, equipment).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "story/Line.h"

namespace engine {
class Animator;
}

namespace TemplateStory {

class ActorControl;
class MenuManager;
class StoryManager;

class ActorManager final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.ActorManager";

    // Catalogue name -> scene object, in catalogue order; filled at start.
    std::vector<std::pair<std::string, engine::Ref<engine::Object>>> dicActors;
    std::string currentActor = "none";
    std::string backgroundPosition = "Center";
    std::string actor = "none";     // of the pending kiss
    std::string animMode = "none";  // of the pending kiss or the flower
    std::string lastShowActor = "none";
    int animaH = 0, animaMin = 0;
    engine::Ref<MenuManager> _menuManager;
    engine::Ref<engine::Animator> _backgroundAnimator;
    engine::Ref<StoryManager> _storyManager;
    engine::Ref<engine::Object> _actorCamera;

    void Awake() override;
    void Start() override;

    void SetActor(const Line& line);
    void ShowActor(const std::string& name);
    void CloseAll() { ShowActor("none"); }
    void SetStartActorText();
    void SetStartActorMe();
    void CurrentActorStopTalk();
    // The registered object, or null.
    engine::Object* GetActor(std::string_view name) const;
    engine::Object* GetCurrentActor() const { return GetActor(currentActor); }
    // The common speech-box holder, made fully visible and tappable.
    engine::Object* GetActorForTextBox();
    void BackgroundSet(const std::string& name);
    void MoveActor(const std::string& name, float offset);
    void ResetLocalPosition(const std::string& name);
    void ChangeClothes(const std::string& clothes, const std::string& actorName);
    void ChangeHairStyle(const std::string& hair, const std::string& actorName);

    // Stage effects.
    void AnimationActor(engine::Object* target);
    void AnimationActorCurrActor() { AnimationActor(GetCurrentActor()); }
    void AnimationActorStop(engine::Object* target);
    void ClockSet(int hour, int minute);
    void AnimationClock(bool on);
    void FinishAnimationClock();
    void KissAnimation(const std::string& kissActor, const std::string& mode);
    void KissAnimation();
    void CheckFinishChoiceser();
    void ShowCurrentActor(bool show);
    void FlowerAnimation(const std::string& flowerActor, const std::string& mode);
    void FlowerAnimation();
    void SetBowMe(const std::string& value);
    void SetHelmetHiro(const std::string& value);

    static void RegisterMethods(engine::MethodTable& table);

private:
    void SetNamePlate();
    void MoveBackground();
    void ShowHolder(engine::Object& holder);
    void MoveCamera(bool left);
    // The rig component at "Actors/<name>/<name>", or null (logged for `operation`).
    ActorControl* Rig(std::string_view name, std::string_view operation) const;
    // Sets both clock hands; false when the current actor has no clock.
    bool SetClockHands(int hour, int minute);
    engine::Sequence ClockAnimation();

    std::string flowerActor_ = "none";
};

}  // namespace TemplateStory
