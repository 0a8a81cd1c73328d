// The background effects on "CanvasBack": smoke, glow, fire ball, shake, the dark room and the
// potion cover, with the timed sequences that end them.
#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "playback/ActionManager.h"
#include "playback/PathLookup.h"

namespace TemplateStory {

using platform::Log;

namespace {

// Background sends an action id down one of three paths. The potion cover and the shake leave
// early with lookups of their own, while the other ids share one fetch of a child of the back
// canvas and then a second switch. Effects that end by themselves pass references to a coroutine,
// which waits and then switches off those targets that are still set. StopFirstChildParticles
// serves the off side of smoke and glow: it stops the emitter on the first child and leaves the
// effect object itself active.
void StopFirstChildParticles(engine::Object& object, std::string_view operation) {
    if (object.ChildCount() == 0) {
        Log::Error("{}: \"{}\" has no child", operation, object.Path());
        return;
    }
    engine::Object& child = object.Child(0);
    if (auto* particles = child.GetComponent<engine::ParticleSystem>()) {
        particles->Stop();
    } else {
        LogMissingComponent(child, "ParticleSystem", operation);
    }
}

// The child of "CanvasBack" each background effect works on.
std::string_view BackgroundObject(ActionId id) {
    // LightRoom is the id that reaches the default, because Background handles
    // ShowPoitionBackground and Shake before this lookup. A new background id needs its own case
    // here and in Background's second switch, or it would fetch the dark cover and do nothing with
    // it.
    switch (id) {
        case ActionId::Smoke:
            return "Smoke";
        case ActionId::Glow:
            return "Glow";
        case ActionId::FireBall:
            return "Panel_FireBall";
        default:
            return "BlackCoverLight";
    }
}

}  // namespace

engine::Object* ActionManager::BackChild(std::string_view path, std::string_view operation) const {
    engine::Object* back = FindFor(GetEngine(), "CanvasBack", operation);
    return back ? FindChildFor(*back, path, operation) : nullptr;
}

void ActionManager::Background(ActionId id, const std::string& value) {
    const std::string_view name = ActionName(id);
    if (id == ActionId::ShowPoitionBackground) {
        ShowPoitionBackground(value);
        return;
    }
    if (id == ActionId::Shake) {
        auto* panel = ComponentFor<engine::Animator>(GetEngine(), "CanvasBack/Panel", name);
        auto* actors = ComponentFor<engine::Animator>(GetEngine(), "Actors", name);
        // Either animator may be null: the one that was found still shakes, and
        // DisableShakeAnimators makes the same test when it ends the effect.
        for (engine::Animator* animator : {panel, actors}) {
            if (animator) {
                animator->SetEnabled(true);
            }
        }
        StartSequence(DisableShakeAnimators(panel, actors));
        return;
    }
    engine::Object* object = BackChild(BackgroundObject(id), name);
    if (object == nullptr) {
        return;
    }
    switch (id) {
        case ActionId::Smoke:
        case ActionId::Glow:
            if (IsOn(value)) {
                object->SetActive(true);
                break;
            }
            // Smoke ends here with its object still active. Glow is also hidden one second later,
            // even when no particle system was found to stop.
            StopFirstChildParticles(*object, name);
            if (id == ActionId::Glow) {
                StartSequence(DisableGlow(object));
            }
            break;
        case ActionId::FireBall:
            object->SetActive(true);
            StartSequence(DisableFireBall(object));
            break;
        case ActionId::LightRoom:
            // Lit: the cover and its first child go; dark: both come back.
            object->SetActive(!IsOn(value));
            if (object->ChildCount() > 0) {
                object->Child(0).SetActive(!IsOn(value));
            } else {
                Log::Error("LightRoom: \"{}\" has no child", object->Path());
            }
            break;
        default:
            break;
    }
}

void ActionManager::ShowPoitionBackground(const std::string& index) {
    const std::optional<int> colour = platform::ParseInt(index);
    // The range test comes before the cast to size_t, which would turn -1 into a huge index. With
    // three colours "2" passes, while "3", "-1" and text that does not parse are logged and change
    // nothing.
    if (!colour || *colour < 0 || *colour >= static_cast<int>(poitionColors.size())) {
        Log::Error("ShowPoitionBackground: colour \"{}\" is not 0, 1 or 2", index);
        return;
    }
    engine::Object* holder = BackChild("Holder_CoverColour", "ShowPoitionBackground");
    if (holder == nullptr) {
        return;
    }
    // The holder is switched on before its child is checked, so it stays visible even when there
    // is no image to tint.
    holder->SetActive(true);
    if (holder->ChildCount() == 0) {
        Log::Error("ShowPoitionBackground: \"{}\" has no child", holder->Path());
        return;
    }
    engine::Object& cover = holder->Child(0);
    if (auto* picture = cover.GetComponent<engine::Image>()) {
        picture->SetColor(poitionColors[static_cast<std::size_t>(*colour)]);
    } else {
        LogMissingComponent(cover, "Image", "ShowPoitionBackground");
    }
}

engine::Sequence ActionManager::HideLater(engine::Ref<engine::Object> object) {
    // The reference is tested after the wait, not before, because the object's state can change
    // during that second. With FireBall started at 0 s and again at 0.6 s, the first run hides the
    // object at 1 s.
    co_await engine::WaitSeconds(1);
    if (object) {
        object->SetActive(false);
    }
}

engine::Sequence ActionManager::DisableGlow(engine::Ref<engine::Object> glow) {
    co_await HideLater(std::move(glow));
}

engine::Sequence ActionManager::DisableFireBall(engine::Ref<engine::Object> fireBall) {
    co_await HideLater(std::move(fireBall));
}

// The references are taken by value so that the coroutine frame keeps its own copies across the
// two-second wait.
engine::Sequence ActionManager::DisableShakeAnimators(engine::Ref<engine::Animator> panel,
                                                      engine::Ref<engine::Animator> actors) {
    co_await engine::WaitSeconds(2);
    for (engine::Animator* animator : {panel.Get(), actors.Get()}) {
        if (animator) {
            animator->SetEnabled(false);
        }
    }
}
}  // namespace TemplateStory
