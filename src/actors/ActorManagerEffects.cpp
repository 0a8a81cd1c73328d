// The stage's effects and the operations actions reach it by: extra actor animations, the clock,
// kiss and flower animations, hiding the stage for a full-screen animation, moving and re-dressing
// actors, the background tag and equipment.
#include <algorithm>

#include "actors/ActorControl.h"
#include "actors/ActorManager.h"
#include "engine/animation/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "platform/Log.h"
#include "playback/StoryManager.h"
#include "playback/TextBox.h"
#include "progress/GlobalVariables.h"
#include "shell/MenuManager.h"

namespace TemplateStory {

using platform::Log;

namespace {

// ClockSet and AnimationClock stop the clock by this name and AnimationClock starts it by the same
// one, so the sequence has to keep a single shared key.
constexpr const char* kClockAnimation = "AnimationClock";
// Ends in a slash because object names are appended to it directly, as in
// "Canvas/Panel/Talk/Me_Steven".
constexpr const char* kTalk = "Canvas/Panel/Talk/";

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

// The rig sits on a child that repeats the actor's name, so "Me" is looked up at "Actors/Me/Me". A
// missing object and an object without a rig both give null after one log entry; `operation` only
// names the caller in that entry, so callers need just a null test.
ActorControl* ActorManager::Rig(std::string_view name, std::string_view operation) const {
    const std::string path = "Actors/" + std::string(name) + "/" + std::string(name);
    engine::Object* object = GetEngine().Find(path);
    auto* rig = object ? object->GetComponent<ActorControl>() : nullptr;
    if (rig == nullptr) {
        Log::Error("ActorManager.{}: no rig at \"{}\"", operation, path);
    }
    return rig;
}

// The tag on "CanvasBack" alone decides where the background goes; `name` appears only in the
// error text. Without that object the tag is empty, which ends in the same error branch as an
// unknown tag.
void ActorManager::BackgroundSet(const std::string& name) {
    engine::Object* back = GetEngine().Find("CanvasBack");
    const std::string tag = back ? back->Tag() : std::string();
    std::string_view state, trigger;
    if (tag == "Center") {
        state = "Center";
        trigger = "goCenter";
    } else if (tag == "Left") {
        // State and trigger must be set as a pair: the state is what the animator is tested
        // against, the trigger is what leads there. Their word order differs, so "Left" means
        // state "CenterToLeft" but trigger "goLeftCenter".
        state = "CenterToLeft";
        trigger = "goLeftCenter";
    } else if (tag == "Right") {
        state = "CenterToRight";
        trigger = "goRightCenter";
    } else {
        Log::Error("BackgroundSet - invalid TAG : {}", name);
        return;
    }
    // A background already in the wanted state gets no trigger, so repeating the call for the same
    // tag does not ask for the move again.
    if (_backgroundAnimator && !_backgroundAnimator->IsInState(0, state)) {
        _backgroundAnimator->SetTrigger(trigger);
    }
}

// The offset is added to the present local x, so calls accumulate: two calls with 50 move the
// actor by 100. The other coordinates stay as they are.
void ActorManager::MoveActor(const std::string& name, float offset) {
    engine::Object* object = GetActor(name);
    if (object == nullptr) {
        Log::Error("ActorManager.MoveActor: \"{}\" is not on the stage", name);
        return;
    }
    engine::Vec3 position = object->LocalPosition();
    position.x += offset;
    object->SetLocalPosition(position);
}

void ActorManager::ResetLocalPosition(const std::string& name) {
    engine::Object* object = GetActor(name);
    auto* rig = object ? object->GetComponent<ActorControl>() : nullptr;
    if (rig == nullptr) {
        Log::Error("ActorManager.ResetLocalPosition: \"{}\" is not a rig on the stage", name);
        return;
    }
    rig->ResetLocalPosition();
}

// Applies to the player's own actor alone; a call for another name returns without a log entry.
// The outfit is stored even when no rig is found, so the setting does not depend on the actor
// being loaded.
void ActorManager::ChangeClothes(const std::string& clothes, const std::string& actorName) {
    if (actorName != "Me") {
        return;
    }
    if (ActorControl* rig = Rig("Me", "ChangeClothes")) {
        rig->SetRealClothesActorMe(clothes);
    }
    GlobalVariables::SetMyClothes(clothes);
}

void ActorManager::ChangeHairStyle(const std::string& hair, const std::string& /*actorName*/) {
    Log::Info("Menjam hairstyle, promeniti sprite : {}", hair);
    GlobalEnum::GetEnumType<GlobalEnum::HairType>(hair);
}

// Plays the one extra animation waiting in GlobalVariables::strAnimActor. Request and target name
// must fit together: "SMSopen" on "Actor_Ana" matches no branch and ends in the error. The scarf
// requests are the exception, since they find Layla through GetActor and work with a null target.
void ActorManager::AnimationActor(engine::Object* target) {
    // Held by reference so that the assignment at the end clears the global itself, not a copy.
    std::string& request = GlobalVariables::strAnimActor;
    if (request == "none") {
        Log::Info("Neman dodatnih animacija.");
        return;
    }
    Log::Debug("+++++++++++Pustamo animaciju : {}", request);
    const std::string name = target ? target->Name() : std::string("none");
    bool done = false;
    auto child = [&](std::string_view path) { return target ? target->FindChild(path) : nullptr; };
    if ((request == "SMSnotif" || request == "SMSopen") && Contains(name, "SMS")) {
        engine::Object* phone = child("Phone");
        if (auto* animator = phone ? phone->GetComponent<engine::Animator>() : nullptr) {
            animator->SetTrigger(request == "SMSnotif" ? "notification" : "open");
            done = true;
        }
    } else if (request == "Phone" && Contains(name, "Phone")) {
        engine::Object* phone = child("Phone");
        // Both the animator and the menu manager are needed, because the manager plays the
        // opening; if either is missing, `done` stays false and the request is logged as failed.
        if (auto* animator = phone ? phone->GetComponent<engine::Animator>() : nullptr;
            animator && _menuManager) {
            _menuManager->PlayOpenSingleAnimaton(animator);
            done = true;
        }
    } else if (request == "LaylaMaramaOn" || request == "LaylaMaramaOff") {
        engine::Object* layla = GetActor("Layla");
        engine::Object* scarf = layla ? layla->FindChild("AnimaHolder/Layla/Sprites/LaylaScarf") : nullptr;
        if (auto* renderer = scarf ? scarf->GetComponent<engine::Graphic>() : nullptr) {
            renderer->SetEnabled(request == "LaylaMaramaOn");
            done = true;
        }
    } else if (request == "Money" && name == "Actor_Ana") {
        engine::Object* money = child("Money");
        if (auto* particles = money ? money->GetComponent<engine::ParticleSystem>() : nullptr) {
            // Stopped first so that a burst still running begins afresh.
            particles->Stop();
            particles->Play();
            done = true;
        }
    }
    if (!done) {
        Log::Error("Neodgovarajuci format funkcije : {} - za Glumca: {}", request, name);
    }
    // Cleared after failure as well as success, so a request is tried once and cannot carry over
    // to the next actor.
    request = "none";
}

// Finds the animated part from the target's name and has the menu manager stop it. "Phone" may
// occur anywhere in the name, while the other names must match exactly. An actor with no such part
// is an ordinary case and returns silently.
void ActorManager::AnimationActorStop(engine::Object* target) {
    if (target == nullptr) {
        return;
    }
    const std::string& name = target->Name();
    std::string_view path;
    if (name == "Actor_Narator_Clock") {
        path = "HolderTexBox/Image/Shadow/Clock";
    } else if (Contains(name, "Phone")) {
        path = "Phone";
    } else if (name == "Actor_Me") {
        path = "HolderTexBox/Cloud";
    } else if (name == "Actor_Narator_SchoolBell") {
        path = "HolderTexBox/Image/Shadow";
    } else {
        return;
    }
    engine::Object* part = target->FindChild(path);
    auto* animator = part ? part->GetComponent<engine::Animator>() : nullptr;
    if (animator && _menuManager) {
        _menuManager->PlayStopSingleAnimaton(animator);
    }
}

// Returns false when there is no clock to turn, which ClockSet and ClockAnimation take as the
// signal to end the sequence. Only a missing current actor is logged; an actor without a clock is
// expected once the story has moved on.
bool ActorManager::SetClockHands(int hour, int minute) {
    engine::Object* current = GetCurrentActor();
    engine::Object* clock = current ? current->FindChild("HolderTexBox/Image/Shadow/Clock") : nullptr;
    if (clock == nullptr) {
        if (current == nullptr) {
            Log::Error("ActorManager.ClockSet: no current actor (\"{}\") to show a clock", currentActor);
        }
        return false;
    }
    // Minutes count towards the hour hand so that it creeps between the numbers. At 3:30 this
    // gives 3.5, so the small hand is set to 360 - 105 = 255 degrees and the big one to 360 - 180
    // = 180. Hours need no wrapping: 15 gives -90, the same direction as the 270 of 3 o'clock.
    const float hours = static_cast<float>(hour) + static_cast<float>(minute) / 60.0f;
    if (engine::Object* small = clock->FindChild("mala")) {
        small->SetRotation(360.0f - 30.0f * hours);
    }
    if (engine::Object* big = clock->FindChild("velika")) {
        big->SetRotation(360.0f - 6.0f * static_cast<float>(minute));
    }
    return true;
}

void ActorManager::ClockSet(int hour, int minute) {
    if (!SetClockHands(hour, minute)) {
        StopSequence(kClockAnimation);
    }
}

// Switching on and switching off both stop the old sequence and return the counters to zero, so
// switching on twice restarts the clock from 0:00 instead of running two sequences on the same
// counters.
void ActorManager::AnimationClock(bool on) {
    animaH = 0;
    animaMin = 0;
    StopSequence(kClockAnimation);
    if (on) {
        StartSequence(kClockAnimation, ClockAnimation());
    }
}

// Sweeps the clock from 0:00 to 40:00 in one-minute steps. That is 40 * 60 = 2400 steps of at
// least 0.005 seconds, so at least 12 seconds, and the hands come to rest at 4 o'clock. The time
// lives in the members animaH and animaMin, which AnimationClock resets before starting this.
engine::Sequence ActorManager::ClockAnimation() {
    if (!SetClockHands(animaH, animaMin)) {
        co_return;
    }
    co_await engine::NextFrame();
    while (animaH < 40) {
        // Carries into the hour before the hands are drawn, so 0:59 is followed by 1:00 and minute
        // 60 is never shown.
        if (++animaMin == 60) {
            ++animaH;
            animaMin = 0;
        }
        // Checked at each step because the current actor can change during the wait; the sequence
        // then ends by itself.
        if (!SetClockHands(animaH, animaMin)) {
            co_return;
        }
        co_await engine::WaitSeconds(0.005);
    }
}

// Moves the cover to y 2000 and leaves it active. The clock sequence is not touched here, and a
// missing cover is accepted silently.
void ActorManager::FinishAnimationClock() {
    if (engine::Object* cover = GetEngine().Find(std::string(kTalk) + "BlackCoverChoiceser")) {
        cover->SetAnchoredPosition({0, 2000});
    }
}

// Stores the request and acts at once only for "Move", which brings the object up. Another mode
// waits until the parameterless overload runs, either by its registered name or from
// CheckFinishChoiceser.
void ActorManager::KissAnimation(const std::string& kissActor, const std::string& mode) {
    actor = kissActor;
    animMode = mode;
    if (mode == "Move") {
        KissAnimation();
    }
}

// Works entirely from the stored `actor` and `animMode`. "Move" activates the object, while the
// other known modes set the animator's "mode" number, so "Slap" sets 2. An unknown mode returns
// before the sibling order is changed.
void ActorManager::KissAnimation() {
    engine::Object* kiss = GetEngine().Find(std::string(kTalk) + "Me_" + actor);
    if (kiss == nullptr) {
        Log::Error("ActorManager.KissAnimation: no \"{}Me_{}\"", kTalk, actor);
        return;
    }
    constexpr std::pair<std::string_view, int> kModes[] = {{"Kiss", 1}, {"Slap", 2}, {"Push", 3}};
    if (animMode == "Move") {
        kiss->SetActive(true);
    } else {
        const auto* found = std::find_if(std::begin(kModes), std::end(kModes),
                                         [&](const auto& mode) { return mode.first == animMode; });
        if (found == std::end(kModes)) {
            return;
        }
        if (auto* animator = kiss->GetComponent<engine::Animator>()) {
            animator->SetInteger("mode", found->second);
        }
    }
    kiss->SetAsLastSibling();
}

// Runs a waiting kiss request once. The fields are cleared after the call because KissAnimation
// reads them, and both being "none" means that nothing is waiting.
void ActorManager::CheckFinishChoiceser() {
    if (actor == "none" && animMode == "none") {
        return;
    }
    KissAnimation();
    actor = "none";
    animMode = "none";
}

// The flower keeps its actor in a field of its own, while `animMode` is shared with the kiss
// methods. Unlike a kiss, a flower is shown at once whatever the mode.
void ActorManager::FlowerAnimation(const std::string& flowerActor, const std::string& mode) {
    flowerActor_ = flowerActor;
    animMode = mode;
    FlowerAnimation();
}

void ActorManager::FlowerAnimation() {
    engine::Object* flower = GetEngine().Find(std::string(kTalk) + "Flower_" + flowerActor_);
    if (flower == nullptr) {
        Log::Error("ActorManager.FlowerAnimation: no \"{}Flower_{}\"", kTalk, flowerActor_);
        return;
    }
    flower->SetActive(true);
    flower->SetAsLastSibling();
}

// Meant to be called in pairs: hiding remembers the current actor, and showing brings that same
// actor back. Both directions empty the text box, so no old line is left when the stage returns.
void ActorManager::ShowCurrentActor(bool show) {
    TextBox* box = _storyManager ? _storyManager->_textBox.Get() : nullptr;
    engine::Object* holder = GetActorForTextBox();
    if (!show) {
        // Saved before CloseAll, while the name of the actor on stage is still at hand.
        lastShowActor = currentActor;
        engine::Object* dock = holder ? holder->FindChild("HolderTexBox/PositionTexBox") : nullptr;
        if (box && dock) {
            // The box is moved to the actor's dock and then zeroed, so it sits exactly on its new
            // parent. Without a box or a dock this step is skipped and the stage is still closed.
            box->Owner().SetParent(dock, false);
            box->Owner().SetAsLastSibling();
            box->Owner().SetAnchoredPosition({0, 0});
            box->SetText("");
        }
        CloseAll();
        return;
    }
    Log::Info("{} - {}", currentActor, lastShowActor);
    ShowActor(lastShowActor);
    if (box) {
        box->SetPosition(holder);
        box->SetText("");
    }
    engine::Engine& engine = GetEngine();
    // Only the first object found is handled, in the order Steven, Michael, Pedro. The kiss
    // objects go behind their siblings but stay active; the flower is switched off.
    if (engine::Object* steven = engine.Find(std::string(kTalk) + "Me_Steven")) {
        steven->SetAsFirstSibling();
    } else if (engine::Object* michael = engine.Find(std::string(kTalk) + "Me_Michael")) {
        michael->SetAsFirstSibling();
    } else if (engine::Object* pedro = engine.Find(std::string(kTalk) + "Flower_Pedro")) {
        pedro->SetActive(false);
    }
}

// The value goes to the rig unchanged; when there is no rig, Rig has already logged it under this
// method's name.
void ActorManager::SetBowMe(const std::string& value) {
    if (ActorControl* rig = Rig("Me", "SetBowMe")) {
        rig->SetMeBowWepon(value);
    }
}

void ActorManager::SetHelmetHiro(const std::string& value) {
    if (ActorControl* rig = Rig("Hiro", "SetHelmetHiro")) {
        rig->SetHiroHelmet(value);
    }
}

// The strings are the names by which these methods are called, so renaming a method must leave its
// string alone.
void ActorManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("ShowActor", &ActorManager::ShowActor);
    table.Add("CloseAll", &ActorManager::CloseAll);
    table.Add("CurrentActorStopTalk", &ActorManager::CurrentActorStopTalk);
    table.Add("BackgroundSet", &ActorManager::BackgroundSet);
    table.Add("ResetLocalPosition", &ActorManager::ResetLocalPosition);
    table.Add("AnimationActorCurrActor", &ActorManager::AnimationActorCurrActor);
    table.Add("AnimationClock", &ActorManager::AnimationClock);
    table.Add("FinishAnimationClock", &ActorManager::FinishAnimationClock);
    // The cast picks the parameterless overload; without it the address of the overloaded name
    // would be ambiguous. FlowerAnimation needs the same.
    table.Add("KissAnimation", static_cast<void (ActorManager::*)()>(&ActorManager::KissAnimation));
    table.Add("CheckFinishChoiceser", &ActorManager::CheckFinishChoiceser);
    table.Add("ShowCurrentActor", &ActorManager::ShowCurrentActor);
    table.Add("FlowerAnimation", static_cast<void (ActorManager::*)()>(&ActorManager::FlowerAnimation));
    table.Add("SetBowMe", &ActorManager::SetBowMe);
    table.Add("SetHelmetHiro", &ActorManager::SetHelmetHiro);
}

}  // namespace TemplateStory
