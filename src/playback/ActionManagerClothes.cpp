// The avatar's named outfits: they dress the rig and change the stored avatar in one go.
#include <fmt/format.h>

#include "actors/ActorControl.h"
#include "actors/ActorManager.h"
#include "platform/Log.h"
#include "playback/ActionManager.h"
#include "playback/PathLookup.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace TemplateStory {

using platform::Log;

namespace {

constexpr std::string_view kAvatarRig = "Actors/Me/Me";

// The catalogue entry of `id`; none (logged) when the book or the id is missing, and the caller
// then skips the step rather than storing an id the avatar cannot wear.
template <typename Entry, typename Lookup>
const Entry* CatalogueEntry(Lookup lookup, std::string_view kind, const std::string& id,
                            const std::string& outfit) {
    const StoryBook* book = GlobalVariables::storyBook.get();
    const Entry* entry = book ? lookup(*book, id) : nullptr;
    if (entry == nullptr) {
        Log::Error("ChangeClothes {}: the catalogue has no {} \"{}\"", outfit, kind, id);
    }
    return entry;
}

// Accessory `id` on the rig; false when the catalogue lacks it.
bool WearAccessory(ActorControl* rig, const std::string& id, const std::string& outfit) {
    const auto* accessory = CatalogueEntry<HairAccessories>(
        [](const StoryBook& book, const std::string& key) { return book.GetHairAccessories(key); },
        "accessory", id, outfit);
    if (accessory != nullptr && rig != nullptr) {
        rig->SetAccessories(*accessory);
    }
    return accessory != nullptr;
}

void WearClothes(ActorControl* rig, const std::string& costume) {
    if (rig) {
        rig->SetClothes(costume);
    }
}

}  // namespace

void ActionManager::ChangeClothes(const std::string& outfit) {
    const bool named = outfit == "CostumeDress" || outfit == "Crown" || outfit == "NewDressAndCrown";
    if (!named) {
        if (_actorManager) {
            _actorManager->ChangeClothes(outfit, "Me");
        } else {
            Log::Error("ChangeClothes: no stage on \"{}\"", Owner().Path());
        }
        return;
    }
    // Without the rig the settings still change: the next scene dresses the avatar from them.
    ActorControl* rig = ComponentFor<ActorControl>(GetEngine(), kAvatarRig, "ChangeClothes");
    if (outfit == "CostumeDress") {
        WearClothes(rig, "Costume05");
        const bool accessory = WearAccessory(rig, "5", outfit);
        GlobalVariables::SetAvatartClothesType("5");
        if (accessory) {
            GlobalVariables::SetAvatartHairAccessories("5");
        }
        return;
    }
    if (WearAccessory(rig, "8", outfit)) {
        GlobalVariables::SetAvatartHairAccessories("8");
    }
    if (outfit == "Crown") {
        return;
    }
    WearClothes(rig, "Costume08");
    GlobalVariables::SetAvatartClothesType("8");
    const auto* hair = CatalogueEntry<HairType>(
        [](const StoryBook& book, const std::string& key) { return book.GetHairType(key); }, "hair style",
        "5", outfit);
    if (hair != nullptr) {
        if (rig) {
            rig->SetHair(*hair);
        }
        GlobalVariables::SetAvatartHairType("5");
    }
}

}  // namespace TemplateStory
