#pragma once
// A second label that mirrors the speech box's text every frame (the speaker's own bubble).
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace TemplateStory {

class StoryManager;

class TextBoxShadow final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.TextBoxShadow";

    engine::Ref<engine::Text> myText;
    engine::Ref<StoryManager> _storyManager;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace TemplateStory
