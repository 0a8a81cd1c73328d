/*
 * Runs the shooting interlude of a story scene. Awake looks the scene objects up once and leaves
 * either the boar or the bear running, Fire plays the hit and restarts the shot's particles, and
 * LateUpdate waits for them to end before MiniGameFinished presses Next and hides the game.
 * isFireStarted links Fire to LateUpdate, so the waiting happens only after a shot.
 */
#include "playback/MiniGameInScene.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "playback/PathLookup.h"
#include "sound/SoundManager.h"

namespace TemplateStory {

namespace {

constexpr std::string_view kOperation = "MiniGameInScene";

engine::ParticleSystem* ParticlesAt(const engine::Object& game, std::string_view path) {
    engine::Object* object = FindChildFor(game, path, kOperation);
    if (object == nullptr) {
        return nullptr;
    }
    auto* particles = object->GetComponent<engine::ParticleSystem>();
    if (particles == nullptr) {
        LogMissingComponent(*object, "ParticleSystem", kOperation);
    }
    return particles;
}

void FireTrigger(const engine::Object& object, std::string_view trigger) {
    if (auto* animator = object.GetComponent<engine::Animator>()) {
        animator->SetTrigger(trigger);
    } else {
        LogMissingComponent(object, "Animator", kOperation);
    }
}

}  // namespace

void MiniGameInScene::RegisterMethods(engine::MethodTable& table) {
    table.Add("Fire", &MiniGameInScene::Fire);
    table.Add("MiniGameFinished", &MiniGameInScene::MiniGameFinished);
}

void MiniGameInScene::Awake() {
    const engine::Object& game = Owner();
    if (engine::Object* parent = game.Parent()) {
        if (engine::Object* next = FindChildFor(*parent, "ButtonNext", kOperation)) {
            btnNext = next->GetComponent<engine::Button>();
        }
    }
    boar = FindChildFor(game, "Boar", kOperation);
    bear = FindChildFor(game, "Bear", kOperation);
    particle1 = ParticlesAt(game, "Particle System");
    particle2 = ParticlesAt(game, "Particle System/Particle System");
    const bool isBoar = animalName == "Boar";
    animal = isBoar ? boar : bear;
    // Both animals are set explicitly, so the one not chosen is hidden whatever state the layout
    // left it in.
    for (const auto& [runner, runs] : {std::pair{boar, isBoar}, std::pair{bear, !isBoar}}) {
        if (runner) {
            runner->SetActive(runs);
        }
    }
}

void MiniGameInScene::Fire() {
    if (!animal) {
        return;
    }
    FireTrigger(*animal, "isKilled");
    FireTrigger(Owner(), "isStoped");
    for (engine::ParticleSystem* particles : {particle1.Get(), particle2.Get()}) {
        if (particles) {
            particles->SetEmissionEnabled(true);
            particles->Stop();
            particles->Play();
        }
    }
    isFireStarted = true;
    SoundManager::SoundAction(animalName == "Boar" ? "FireArrow" : "FireBall");
}

void MiniGameInScene::LateUpdate() {
    // Only particle1 is watched; particle2 hangs below it in the scene. Without a particle1 the
    // test holds at once, so the story still moves on in the first LateUpdate after the shot.
    if (isFireStarted && !(particle1 && particle1->IsEmitting())) {
        // Cleared before finishing, so that a later frame cannot press Next a second time for the
        // same shot.
        isFireStarted = false;
        MiniGameFinished();
    }
}

void MiniGameInScene::MiniGameFinished() {
    if (btnNext) {
        btnNext->Press();
    }
    Owner().SetActive(false);
}

}  // namespace TemplateStory
