/*
 * Ties a rig's component to its objects, its catalogue entry and the tables that expose its fields
 * and methods by name. Awake caches the animator and the resting position, then copies the actor's
 * entry out of the story book. For the rig named "Me" it also gathers the hair, skin and wing
 * pieces, and the dressing methods later walk those lists instead of searching the rig again.
 */
#include "actors/ActorControl.h"

#include "actors/WingsByProgress.h"
#include "engine/animation/Animator.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"

namespace TemplateStory {

using platform::Log;

namespace {

constexpr std::string_view kTestScene = "SpringDemo";

// Depth first, a parent before its children, starting with the object passed in. A match does not
// end the descent, so matches nested under it are collected too.
void Preorder(engine::Object& object, std::vector<engine::Ref<engine::Object>>& found, auto wanted) {
    if (wanted(object)) {
        found.emplace_back(object);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Preorder(object.Child(i), found, wanted);
    }
}

}  // namespace

void ActorControl::Awake() {
    engine::Engine& engine = GetEngine();
    // The catalogue lookup further down needs a story book. The test scene reads one here if none
    // exists yet, and a book already in place is kept.
    if (engine.ActiveSceneName() == kTestScene && !GlobalVariables::storyBook) {
        GlobalVariables::storyBook = std::make_unique<StoryBook>();
        Parser::ReadXMLBook();
        Parser::ReadEditorCharacter();
    }
    anim = Owner().GetComponent<engine::Animator>();
    startPosition = Owner().LocalPosition();
    if (Owner().Name() == "Me") {
        CollectMeLists();
        ShowWingsByProgress();
    }
    const ActorData* entry =
        GlobalVariables::storyBook ? GlobalVariables::storyBook->GetActorData(Owner().Name()) : nullptr;
    if (entry) {
        // The rig keeps its own copy of the entry. Without one the field stays empty, and
        // ChangeEmotion then finds no layer lists for any emotion.
        myActorData = *entry;
    } else {
        Log::Error("ActorControl: the rig \"{}\" has no entry in the actor catalogue", Owner().Path());
    }
    Log::Info("ActorControlStart : {}", Owner().Name());
}

void ActorControl::CollectMeLists() {
    // Only the direct children of each holder are taken, since SetHair compares their names with a
    // hair type's parts. A missing holder is logged and the others are still read.
    for (const char* holder : {"HOLDER_HairBack", "HOLDER_HairMiddle", "HOLDER_HairFront"}) {
        if (engine::Object* found = Owner().FindChild(holder)) {
            for (std::size_t i = 0; i < found->ChildCount(); ++i) {
                listHair.emplace_back(found->Child(i));
            }
        } else {
            Log::Error("ActorControl: the rig \"{}\" has no \"{}\"", Owner().Path(), holder);
        }
    }
    Preorder(Owner(), listOfSkin, [](const engine::Object& object) { return object.CompareTag("skin"); });
    if (engine::Object* wings = Owner().FindChild("HOLDER_Wings")) {
        // SetWingsColor writes to this kind of renderer, so objects without one are left out. A
        // missing holder passes silently here because ShowWingsByProgress, which Awake calls next,
        // reports it.
        Preorder(*wings, listOfWings, [](const engine::Object& object) {
            return object.GetComponent<engine::SpriteMeshRenderer>() != nullptr;
        });
    }
}

// The wings grow in chapter 10, from its scene 68 on.
void ActorControl::ShowWingsByProgress() {
    engine::Object* wings = Owner().FindChild("HOLDER_Wings");
    if (wings == nullptr) {
        Log::Error("ActorControl: the rig \"{}\" has no \"HOLDER_Wings\"", Owner().Path());
        return;
    }
    wings->SetActive(WingsShownByProgress("ActorControl"));
}

void ActorControl::ResetLocalPosition() {
    Owner().SetLocalPosition(startPosition);
}

void ActorControl::RegisterSettings(engine::SettingTable& table) {
    table.Add("listOfParticles", &ActorControl::listOfParticles);
    table.Add("listOfHairAccessoriesParticles", &ActorControl::listOfHairAccessoriesParticles);
    table.Add("isMan", &ActorControl::isMan);
    table.Add("speed", &ActorControl::speed);
    table.Add("hairVivid", &ActorControl::hairVivid);
    table.Add("hairHard", &ActorControl::hairHard);
    table.Add("eyeLeft", &ActorControl::eyeLeft);
    table.Add("eyeRight", &ActorControl::eyeRight);
}

void ActorControl::RegisterMethods(engine::MethodTable& table) {
    table.Add("ChangeEmotion", &ActorControl::ChangeEmotion);
    table.Add("Talk", &ActorControl::Talk);
    table.Add("ResetLocalPosition", &ActorControl::ResetLocalPosition);
    table.Add("SetTriggerAfter", &ActorControl::SetTriggerAfter);
    table.Add("HandInPocket", &ActorControl::HandInPocket);
    table.Add("SetTestActor", &ActorControl::SetTestActor);
    table.Add("SetTestEmo", &ActorControl::SetTestEmo);
    table.Add("TestTalk", &ActorControl::TestTalk);
    table.Add("RefreshTalk", &ActorControl::RefreshTalk);
    table.Add("SetClothes", &ActorControl::SetClothes);
    table.Add("SetRealClothesActorMe", &ActorControl::SetRealClothesActorMe);
    table.Add("SetMeBowWepon", &ActorControl::SetMeBowWepon);
    table.Add("SetHiroHelmet", &ActorControl::SetHiroHelmet);
    table.Add("SetTestClothes", &ActorControl::SetTestClothes);
    table.Add("SetTestSkinColor", &ActorControl::SetTestSkinColor);
    // The name is overloaded, so the cast picks the version without arguments.
    table.Add("SetWingsColor", static_cast<void (ActorControl::*)()>(&ActorControl::SetWingsColor));
    table.Add("SetTestHairType", &ActorControl::SetTestHairType);
    table.Add("SetTestAccessories", &ActorControl::SetTestAccessories);
}

}  // namespace TemplateStory
