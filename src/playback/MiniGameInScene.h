#pragma once
// The shooting mini game inside a story scene: a boar or a bear runs, the player fires, and once the
// shot's particles have died away the story goes on to the next line.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class ParticleSystem;
}  // namespace engine

namespace TemplateStory {

class MiniGameInScene final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.MiniGameInScene";

    // "Boar", or anything else for the bear; written before the game is first shown.
    static inline std::string animalName = "Boar";

    engine::Ref<engine::Button> btnNext;  // the speech box's Next, a sibling of the game
    engine::Ref<engine::Object> boar;
    engine::Ref<engine::Object> bear;
    engine::Ref<engine::Object> animal;  // the one that runs
    engine::Ref<engine::ParticleSystem> particle1;
    engine::Ref<engine::ParticleSystem> particle2;
    bool isFireStarted = false;

    // The animal is chosen once, when the game is first shown in the scene.
    void Awake() override;
    void LateUpdate() override;

    void Fire();
    void MiniGameFinished();

    static void RegisterMethods(engine::MethodTable& table);
};

}  // namespace TemplateStory
