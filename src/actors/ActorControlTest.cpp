// The controls of the rig test scene: one rig at a time, its emotions, talking, outfits and the
// walks over the avatar catalogues.
#include <array>

#include "actors/ActorControl.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

using platform::Log;

// Makes this rig the one under test. The former rig is switched off and its talk state carried
// over, so a switch doesn't interrupt a talking test. Both the copy and the new tempTestActor must
// be in place before RefreshTalk, which reads isTalk through tempTestActor.
void ActorControl::SetTestActor() {
    if (ActorControl* previous = tempTestActor.Get(); previous && previous != this) {
        RemoveTestActor(*previous);
        isTalk = previous->isTalk;
    }
    tempTestActor = this;
    Owner().SetActive(true);
    RefreshTalk();
}

void ActorControl::RemoveTestActor(ActorControl& rig) {
    rig.Owner().SetActive(false);
}

// The button's label text is itself the emotion key, so it has to match an entry of the rig's
// dicEmoParameter exactly. The same error is logged when no rig is under test.
void ActorControl::SetTestEmo(engine::Object* button) {
    auto* label = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
    const std::string emotion = label ? label->GetText() : std::string();
    ActorControl* rig = tempTestActor.Get();
    if (rig && rig->myActorData && rig->myActorData->dicEmoParameter.Find(emotion)) {
        rig->ChangeEmotion(emotion);
    } else {
        Log::Error("Emotion : {} : doesnt exist!!!", emotion);
    }
}

void ActorControl::TestTalk(engine::Object* button) {
    auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
    ActorControl* rig = tempTestActor.Get();
    if (image == nullptr || rig == nullptr) {
        Log::Error("TestTalk: no rig under test or no Image on the button");
        return;
    }
    // The button's colour holds the toggle state. A green button (g = 1) starts talking and turns
    // red; the next press reads g = 0, stops the talk and turns it green again.
    rig->isTalk = image->Color().g > 0;
    image->SetColor(rig->isTalk ? platform::Color{1, 0, 0, 1} : platform::Color{0, 1, 0, 1});
    rig->RefreshTalk();
}

void ActorControl::RefreshTalk() {
    if (ActorControl* rig = tempTestActor.Get()) {
        rig->Talk(rig->isTalk);
    }
}

// The button's name is the counter: "1" puts on Costume01 and renames the button "2", while "11"
// puts on Costume10 and wraps to (10 + 1) % 11 + 1 = "1". A name outside 1 to 11 changes nothing.
void ActorControl::SetTestClothes(engine::Object* button) {
    static constexpr std::array<std::string_view, 11> kOutfits{
        "Costume01", "Costume02", "Costume03", "Costume04", "Costume05", "Naked",
        "Costume06", "Costume07", "Costume08", "Costume09", "Costume10"};
    if (button == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < kOutfits.size(); ++i) {
        if (button->Name() == std::to_string(i + 1)) {
            SetClothes(std::string(kOutfits[i]));
            button->SetName(std::to_string((i + 1) % kOutfits.size() + 1));
            // Returning at once matters: the button now bears the next number, which the following
            // pass would match too.
            return;
        }
    }
}

// Steps to the next key of a catalogue and wraps at the end: with three keys, a count of 2 becomes
// 0. Keys are copied on the first call that finds some, so later catalogue entries don't join the
// walk. The result points into `keys` and lasts only while that vector is unchanged.
template <typename Map>
const std::string* ActorControl::NextTestKey(const Map& catalogue, std::vector<std::string>& keys,
                                             int& count) {
    if (keys.empty()) {
        for (const auto& entry : catalogue) {
            keys.push_back(entry.first);
        }
    }
    if (keys.empty()) {
        return nullptr;  // an empty catalogue has nothing to walk
    }
    count = (count + 1) % static_cast<int>(keys.size());
    return &keys[static_cast<std::size_t>(count)];
}

void ActorControl::SetTestSkinColor() {
    if (!GlobalVariables::storyBook) {
        return;
    }
    const StoryBook& book = *GlobalVariables::storyBook;
    if (const std::string* key = NextTestKey(book.dicColorSkin, listTestSkinColor, countSkinColor)) {
        // The key comes from the copied list, so the entry is looked up afresh and may be absent.
        if (const auto* entry = book.GetSkinColor(*key)) {
            SetSkinColor(*entry);
        }
    }
}

void ActorControl::SetWingsColor() {
    if (!GlobalVariables::storyBook) {
        return;
    }
    const StoryBook& book = *GlobalVariables::storyBook;
    if (const std::string* key = NextTestKey(book.dicColorWings, listTestWingsColor, countWingsColor)) {
        if (const auto* entry = book.GetWingsColor(*key)) {
            SetWingsColor(*entry);
        }
    }
}

void ActorControl::SetTestHairType() {
    if (!GlobalVariables::storyBook) {
        return;
    }
    const StoryBook& book = *GlobalVariables::storyBook;
    if (const std::string* key = NextTestKey(book.dicHairType, listTestHairType, countHairType)) {
        if (const auto* entry = book.GetHairType(*key)) {
            SetHair(*entry);
        }
    }
}

void ActorControl::SetTestAccessories() {
    if (!GlobalVariables::storyBook) {
        return;
    }
    const StoryBook& book = *GlobalVariables::storyBook;
    if (const std::string* key =
            NextTestKey(book.dicHairAccessories, listTestAccessories, countAccessories)) {
        if (const auto* entry = book.GetHairAccessories(*key)) {
            SetAccessories(*entry);
        }
    }
}

}  // namespace TemplateStory
