#pragma once
// The stage of a story scene: the registry of the scene's actors, showing the speaker of each line
// and closing the others, and the speech box's name plate.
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

class MenuManager;
class StoryManager;

class ActorManager final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.ActorManager";

    // Catalogue name -> scene object, in catalogue order; filled at start.
    std::vector<std::pair<std::string, engine::Ref<engine::Object>>> dicActors;
    std::string currentActor = "none";
    std::string backgroundPosition = "Center";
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
    void CurrentActorStopTalk();
    // The registered object, or null.
    engine::Object* GetActor(std::string_view name) const;
    engine::Object* GetCurrentActor() const { return GetActor(currentActor); }
    // The common speech-box holder, made fully visible and tappable.
    engine::Object* GetActorForTextBox();

    // Not carried out yet: each logs one debug line.
    void ResetLocalPosition(const std::string& name);
    void CheckFinishChoiceser();
    void ShowCurrentActor(bool show);
    void AnimationActorStop(engine::Object* actor);

private:
    void SetNamePlate();
    void ShowHolder(engine::Object& holder);
    void MoveCamera(bool left);
};

}  // namespace TemplateStory
