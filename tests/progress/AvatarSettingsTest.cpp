/*
 * Checks how the avatar's look is stored and how the stored ids lead to catalogue entries, how an
 * actor's emotion sprite is found, and how leading marks move in right-to-left text. The fixture
 * installs an in-memory store and a resource folder as global services, and GlobalVariables
 * reaches them from there. A getter ending in Key returns the stored id and writes "0" when there
 * is none; its counterpart without Key looks that id up in the story book. Entry lookups therefore
 * depend on both the store and the book, and give null when the book or the entry is missing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"
#include "support/Paths.h"

using TemplateStory::ActorData;
using TemplateStory::GlobalVariables;

namespace {

// Owns the store and the resources that the installed services only point to, so the services must
// not outlive the fixture.
class AvatarSettingsTest : public ::testing::Test {
protected:
    // The members are complete when the body runs, although they are declared further down, so
    // their addresses can be handed out here.
    AvatarSettingsTest() {
        platform::Services services;
        services.store = store.get();
        services.resources = &resources;
        platform::Services::Install(services);
    }
    // The body runs before the members are destroyed, so the services are withdrawn while the
    // store and the resources still exist. The reset then clears the static settings for the next
    // test.
    ~AvatarSettingsTest() override {
        platform::Services::Install({});
        GlobalVariables::ResetForTests();
    }

    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::InMemory();
    platform::Resources resources{testsupport::Fixture("fixtures/timers")};
    platform::LogCapture log;
};

TEST_F(AvatarSettingsTest, EachSettingHasItsKeyAndReadsZeroFirst) {
    struct Setting {
        const char* key;
        std::function<void(const std::string&)> set;
        std::function<std::string()> get;
    };
    // The key spellings differ, "Avatar" for skin and wings and "Avatart" for the rest. They name
    // saved data, so changing one would lose what players have stored.
    const Setting settings[] = {
        {"AvatarSkinColor", GlobalVariables::SetAvatarSkinColor, GlobalVariables::GetAvatarSkinColorKey},
        {"AvatarWingsColor", GlobalVariables::SetAvatarWingsColor, GlobalVariables::GetAvatarWingsColorKey},
        {"AvatartHairColor", GlobalVariables::SetAvatartHairColor, GlobalVariables::GetAvatartHairColorKey},
        {"AvatartHairType", GlobalVariables::SetAvatartHairType, GlobalVariables::GetAvatartHairTypeKey},
        {"AvatartClothesType", GlobalVariables::SetAvatartClothesType,
         GlobalVariables::GetAvatartClothesTypeKey},
        {"AvatartHairAccessories", GlobalVariables::SetAvatartHairAccessories,
         GlobalVariables::GetAvatartHairAccessoriesKey},
    };
    for (const Setting& setting : settings) {
        EXPECT_FALSE(store->HasKey(setting.key));
        EXPECT_EQ(setting.get(), "0") << setting.key;
        // The fallback "absent" tells a stored "0" from a missing key: the read on the line before
        // has written the default.
        EXPECT_EQ(store->GetString(setting.key, "absent"), "0") << setting.key;
        setting.set("7");
        EXPECT_EQ(store->GetString(setting.key), "7") << setting.key;
        EXPECT_EQ(setting.get(), "7") << setting.key;
    }
    // Six settings leave exactly six entries, so no setter or getter has written under a stray
    // key.
    EXPECT_EQ(store->Entries().size(), 6u);
}

TEST_F(AvatarSettingsTest, EntriesAreLookedUpByTheStoredId) {
    GlobalVariables::storyBook = std::make_unique<TemplateStory::StoryBook>();
    auto& book = *GlobalVariables::storyBook;
    book.dicHairType.Insert("0", {"0", "HairBack01", "HairFront1", "null"});
    book.dicHairType.Insert("3", {"3", "HairBack03", "HairFront3", "HairSide3"});
    book.dicColorSkin.Insert("0", {"0", 255, 224, 196});
    book.dicClothesType.Insert("2", {"2", "Gown"});

    // No hair type has been chosen yet, so the lookup falls back to id "0" and finds that entry.
    ASSERT_NE(GlobalVariables::GetAvatartHairType(), nullptr);
    EXPECT_EQ(GlobalVariables::GetAvatartHairType()->idHairType, "0");
    EXPECT_EQ(GlobalVariables::GetAvatarSkinColor()->idCol, "0");
    GlobalVariables::SetAvatartHairType("3");
    EXPECT_EQ(GlobalVariables::GetAvatartHairType()->back, "HairBack03");
    // An id that the catalogue lacks gives null, not the entry for "0".
    GlobalVariables::SetAvatartHairType("9");
    EXPECT_EQ(GlobalVariables::GetAvatartHairType(), nullptr);
    // The value comes first and the key second. Both are strings, so the compiler would not notice
    // a swap.
    GlobalVariables::SetAvatartParameter("2", "AvatartClothesType");
    EXPECT_EQ(GlobalVariables::GetAvatartClothesType()->name, "Gown");
    EXPECT_EQ(GlobalVariables::GetAvatartHairAccessories(), nullptr);  // empty catalogue

    // Without a book there is no catalogue to search, and the getter has to cope with that.
    GlobalVariables::storyBook.reset();
    EXPECT_EQ(GlobalVariables::GetAvatarWingsColor(), nullptr);
}

TEST_F(AvatarSettingsTest, EmotionSpriteDropsPhoneFromTheName) {
    // All occurrences of "_Phone" are dropped, not just the last, so the three names lead to the
    // same sprite, "Anna_Joy".
    for (const char* name : {"Anna", "Anna_Phone", "Anna_Phone_Phone"}) {
        auto sprite = GlobalVariables::GetSpriteEmotion("Joy", ActorData(name, "actor_1", 0, 0));
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->sprite.name, "Anna_Joy");
        EXPECT_EQ(sprite->sprite.rect.x, 64);
        EXPECT_EQ(sprite->image.filename(), "actor_1.png");
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AvatarSettingsTest, MissingEmotionIsLoggedExceptForTheNarrators) {
    EXPECT_FALSE(GlobalVariables::GetSpriteEmotion("null", ActorData("Anna", "actor_1", 0, 0)));
    EXPECT_FALSE(GlobalVariables::GetSpriteEmotion("Sad", ActorData("Anna_Phone", "actor_1", 0, 0)));
    EXPECT_FALSE(GlobalVariables::GetSpriteEmotion("Joy", ActorData("Anna", "actor_missing", 0, 0)));
    // The misses are reported on the Info channel although their text begins with "ERROR:", so the
    // error channel stays empty. The message gives the name as passed in, with "_Phone" still in
    // it.
    EXPECT_TRUE(log.Texts(platform::LogChannel::Error).empty());  // a missing sheet: only the message
    EXPECT_EQ(log.Texts(platform::LogChannel::Info),
              (std::vector<std::string>{"ERROR: Ne postoji Emo sa imenom: Anna_null u tex actor_1",
                                        "ERROR: Ne postoji Emo sa imenom: Anna_Phone_Sad u tex actor_1",
                                        "ERROR: Ne postoji Emo sa imenom: Anna_Joy u tex actor_missing"}));
    // Cleared so that the check below covers the narrators alone. Their misses are silent for a
    // missing emotion and for another sheet, and a name that continues after "Narator" counts as
    // well.
    log.Clear();
    EXPECT_FALSE(GlobalVariables::GetSpriteEmotion("Joy", ActorData("Narator", "actor_1", 0, 0)));
    EXPECT_FALSE(GlobalVariables::GetSpriteEmotion("null", ActorData("Narator_Clock", "actor_1", 0, 0)));
    EXPECT_FALSE(GlobalVariables::GetSpriteEmotion("Joy", ActorData("Narator", "actor_narator", 0, 0)));
    EXPECT_TRUE(log.Lines().empty());
    // Narrators are not shut out of the lookup: an emotion that the sheet does have is returned.
    EXPECT_TRUE(GlobalVariables::GetSpriteEmotion("Neutral", ActorData("Narator", "actor_1", 0, 0)));
}

TEST(SetTackaForArabian, MovesUpToThreeLeadingMarks) {
    // Leading marks go to the end as full stops: "!!Hello" loses two and gains two. Of the four in
    // "....x" three move and one stays, giving ".x...". A mark that is already at the end is left
    // alone, also behind an Arabic letter.
    const std::pair<std::string, std::string> cases[] = {
        {"!!Hello", "Hello.."},    {"....x", ".x..."}, {"x.", "x."}, {"", ""}, {"!", "."},
        {"\xD8\xA8!", "\xD8\xA8!"}};
    for (auto [text, expected] : cases) {
        // The function changes its argument in place, so it works on a copy and the original
        // remains for the failure message.
        std::string changed = text;
        GlobalVariables::SetTackaForArabian(changed);
        EXPECT_EQ(changed, expected) << text;
    }
}

}  // namespace
