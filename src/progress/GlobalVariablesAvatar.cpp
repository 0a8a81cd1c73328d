/*
 * Keeps the player's avatar choices as text ids in the key-value store and turns them into entries
 * of the story book's catalogues. The named setters and getters only pick a key;
 * GetAvatarParameter and SetAvatartParameter do the store work, and Lookup adds the step from id
 * to catalogue entry. Because a first read writes the default id, even a getter can change and
 * save the store. Two text helpers sit alongside: one cuts an actor's emotion sprite out of its
 * sheet, the other moves leading punctuation to the end.
 */
#include <fmt/format.h>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

namespace {

// Some keys say "Avatar" and others "Avatart". The spelling is part of the saved data: after a
// rename the old choice would no longer be found and the id would fall back to "0".
constexpr const char* kSkinColorKey = "AvatarSkinColor";
constexpr const char* kWingsColorKey = "AvatarWingsColor";
constexpr const char* kHairColorKey = "AvatartHairColor";
constexpr const char* kHairTypeKey = "AvatartHairType";
constexpr const char* kClothesTypeKey = "AvatartClothesType";
constexpr const char* kHairAccessoriesKey = "AvatartHairAccessories";

platform::KeyValueStore& Store() {
    return *platform::Services::Current().store;
}

// Looks the stored id of `key` up through one of the book's catalogue getters.
template <typename Entry>
const Entry* Lookup(const char* key, const Entry* (StoryBook::*getter)(std::string_view) const) {
    // The id is read before the book is tested, so a missing key gets its default written even
    // when there is no book and the result is null.
    std::string id = GlobalVariables::GetAvatarParameter(key);
    return GlobalVariables::storyBook ? (GlobalVariables::storyBook.get()->*getter)(id) : nullptr;
}

std::string WithoutPhone(std::string name) {
    static constexpr std::string_view kPhone = "_Phone";
    // After a cut the search goes on from the same position, because the rest has moved up:
    // "A_Phone_B_Phone" becomes "A_B_Phone", then "A_B".
    for (auto at = name.find(kPhone); at != std::string::npos; at = name.find(kPhone, at)) {
        name.erase(at, kPhone.size());
    }
    return name;
}

}  // namespace

// The id is stored as given, without a check against the catalogue; an unknown one only shows when
// the entry is looked up.
void GlobalVariables::SetAvatarSkinColor(const std::string& id) {
    SetAvatartParameter(id, kSkinColorKey);
}
void GlobalVariables::SetAvatarWingsColor(const std::string& id) {
    SetAvatartParameter(id, kWingsColorKey);
}
void GlobalVariables::SetAvatartHairColor(const std::string& id) {
    SetAvatartParameter(id, kHairColorKey);
}
void GlobalVariables::SetAvatartHairType(const std::string& id) {
    SetAvatartParameter(id, kHairTypeKey);
}
void GlobalVariables::SetAvatartClothesType(const std::string& id) {
    SetAvatartParameter(id, kClothesTypeKey);
}
void GlobalVariables::SetAvatartHairAccessories(const std::string& id) {
    SetAvatartParameter(id, kHairAccessoriesKey);
}

// Despite the name, this and the five getters after it return the stored id, not the store key.
std::string GlobalVariables::GetAvatarSkinColorKey() {
    return GetAvatarParameter(kSkinColorKey);
}
std::string GlobalVariables::GetAvatarWingsColorKey() {
    return GetAvatarParameter(kWingsColorKey);
}
std::string GlobalVariables::GetAvatartHairColorKey() {
    return GetAvatarParameter(kHairColorKey);
}
std::string GlobalVariables::GetAvatartHairTypeKey() {
    return GetAvatarParameter(kHairTypeKey);
}
std::string GlobalVariables::GetAvatartClothesTypeKey() {
    return GetAvatarParameter(kClothesTypeKey);
}
std::string GlobalVariables::GetAvatartHairAccessoriesKey() {
    return GetAvatarParameter(kHairAccessoriesKey);
}

// The entry belongs to the book, so the pointer must not be kept beyond the life of the current
// storyBook.
const MyColor* GlobalVariables::GetAvatarSkinColor() {
    return Lookup(kSkinColorKey, &StoryBook::GetSkinColor);
}
const MyColor* GlobalVariables::GetAvatarWingsColor() {
    return Lookup(kWingsColorKey, &StoryBook::GetWingsColor);
}
const MyColor* GlobalVariables::GetAvatartHairColor() {
    return Lookup(kHairColorKey, &StoryBook::GetHairColor);
}
const HairType* GlobalVariables::GetAvatartHairType() {
    return Lookup(kHairTypeKey, &StoryBook::GetHairType);
}
const ClothesType* GlobalVariables::GetAvatartClothesType() {
    return Lookup(kClothesTypeKey, &StoryBook::GetClothesType);
}
const HairAccessories* GlobalVariables::GetAvatartHairAccessories() {
    return Lookup(kHairAccessoriesKey, &StoryBook::GetHairAccessories);
}

std::string GlobalVariables::GetAvatarParameter(const std::string& key) {
    platform::KeyValueStore& store = Store();
    if (store.HasKey(key)) {
        return store.GetString(key);
    }
    // Saved at once through the store itself, so this write does not wait for the single save at
    // the end of start-up.
    store.SetString(key, "0");
    store.Save();
    return "0";
}

void GlobalVariables::SetAvatartParameter(const std::string& id, const std::string& key) {
    platform::KeyValueStore& store = Store();
    store.SetString(key, id);
    store.Save();
}

std::optional<SheetSprite> GlobalVariables::GetSpriteEmotion(std::string_view nameEmo,
                                                             const ActorData& actor) {
    // The whole name is compared, so a narrator's name with "_Phone" added is not silent.
    const bool narrator = actor.name == "Narator" || actor.name == "Narator_Clock";
    const platform::Resources& resources = *platform::Services::Current().resources;
    const std::string sheetPath = projectName + "/Texture/" + actor.texture;
    // A missing sheet is one more missing sprite: the one message below tells of it (the
    // narrators stay silent).
    if (nameEmo != "null" && resources.HasSpriteSheet(sheetPath)) {
        if (auto sheet = resources.LoadSpriteSheet(sheetPath)) {
            // For the actor "Mia_Phone" and the emotion "happy" the sprite looked for is
            // "Mia_happy".
            if (const platform::Sprite* sprite =
                    sheet->Find(fmt::format("{}_{}", WithoutPhone(actor.name), nameEmo))) {
                // The result holds its own copies of the image path and the sprite, so it does not
                // depend on the sheet, which goes out of scope here.
                return SheetSprite{sheet->image, *sprite};
            }
        }
    }
    if (!narrator) {
        platform::Log::Info("ERROR: Ne postoji Emo sa imenom: {}_{} u tex {}", actor.name, nameEmo,
                            actor.texture);
    }
    return std::nullopt;
}

void GlobalVariables::SetTackaForArabian(std::string& text) {
    // "!.Hi" becomes ".Hi." and then "Hi..": the length stays the same and a "!" turns into a full
    // stop. The limit of three also ends the loop for a text made only of such marks, which would
    // otherwise go round forever.
    for (int moved = 0; moved < 3 && !text.empty() && (text.front() == '.' || text.front() == '!'); ++moved) {
        text.erase(0, 1);
        text.push_back('.');
    }
}

}  // namespace TemplateStory
