#pragma once
// The hooks that animations call by name at chosen frames: each is a one-line bridge to the story
// player, the speech box, the stage, the scene controller or the sound manager.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace TemplateStory {

class ActorManager;
class ScenaControler;
class StoryManager;
class TextBox;

class AnimationEventController final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.AnimationEventController";

    engine::Ref<ScenaControler> _scenaControler;
    engine::Ref<StoryManager> _storyManager;  // story scenes only
    engine::Ref<ActorManager> _actorManager;  // story scenes only

    void Start() override;

    void GoToNextScene();
    void ActorFinishLeftToRigh();
    void ActorFinishRightToLeft();
    void CameraOutActor();
    void CameraOnActor() {}
    void ChoiserAnima(int flag);
    void AnswerShow(int index);
    void ChoiceserFinish();
    void SetActiveCurrentActor(int isShow);
    void KissAnimationFinish();
    void NextLine();
    void PrologFinished();
    void ShowOriginalMoment();
    void PlayPrasakSound();
    void PlayVrtlogVetraSound();
    void PlayFireBallSound();
    void SoundOn(std::string name);

    static void RegisterMethods(engine::MethodTable& table);

private:
    void Resolve();
    // The parts a hook needs; null (logged with the hook's name) outside story scenes.
    StoryManager* Story(std::string_view hook);
    ActorManager* Stage(std::string_view hook);
    TextBox* Box(std::string_view hook);
    void PressNext(std::string_view hook);

    bool resolved_ = false;
};

}  // namespace TemplateStory
