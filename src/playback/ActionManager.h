#pragma once
// Carries out the scripted actions of lines and answers, selected by their exact name in the
// action table.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "platform/Color.h"
#include "playback/ActionTable.h"
#include "story/ActionStory.h"

namespace engine {
class Animator;
}

namespace TemplateStory {

class ActorManager;
class StoryManager;

class ActionManager final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.ActionManager";

    engine::Ref<ActorManager> _actorManager;
    engine::Ref<StoryManager> _storyManager;
    // The potion covers, by the index the scripts write: pink, light blue, green.
    std::array<platform::Color, 3> poitionColors{platform::Color{1, 0, 185.0f / 255, 1},
                                                 platform::Color{0, 192.0f / 255, 1, 1},
                                                 platform::Color{0, 1, 118.0f / 255, 1}};

    void Start() override;
    // An unnamed action, an unknown name or missing parameters are logged and skipped.
    void DoAction(const ActionStory& action);

    // The named outfits also change the stored avatar, so that they outlast the scene.
    void ChangeClothes(const std::string& outfit);
    void ChangeClothesOther(const std::string& outfit, const std::string& actorName);
    void AnimationActor(const std::string& animation);
    void StartSmsConversation(const std::string& actor, const std::string& sender);
    void StartPiano();
    // Sends the player to the avatar editor the first time, and on to the next line the second.
    void ShowEditAvatar();

    static void RegisterMethods(engine::MethodTable& table);

private:
    void Background(ActionId id, const std::string& value);
    void Outfit(ActionId id, const std::vector<std::string>& p);
    void ClockSet(const std::string& hour, const std::string& minute);
    void ShowPoitionBackground(const std::string& index);
    void MoveBackground(const std::string& position);
    void StopMusic();
    void Analytics(ActionId id, const std::vector<std::string>& p);
    engine::Object* BackChild(std::string_view path, std::string_view operation) const;
    // Each start is its own run: an earlier one still switches its object off on time.
    engine::Sequence HideLater(engine::Ref<engine::Object> object);
    engine::Sequence DisableGlow(engine::Ref<engine::Object> glow);
    engine::Sequence DisableFireBall(engine::Ref<engine::Object> fireBall);
    engine::Sequence DisableShakeAnimators(engine::Ref<engine::Animator> panel,
                                           engine::Ref<engine::Animator> actors);
};

}  // namespace TemplateStory
