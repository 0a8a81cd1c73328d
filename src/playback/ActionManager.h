#pragma once
// Carries out the scripted actions of lines and answers, selected by their exact name in the
// action table.
#include "engine/core/Component.h"
#include "story/ActionStory.h"

namespace TemplateStory {

class ActorManager;
class StoryManager;

class ActionManager final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.ActionManager";

    engine::Ref<ActorManager> _actorManager;
    engine::Ref<StoryManager> _storyManager;

    void Start() override;
    // An unnamed action, an unknown name or missing parameters are logged and skipped.
    void DoAction(const ActionStory& action);
};

}  // namespace TemplateStory
