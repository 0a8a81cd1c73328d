/*
 * Checks how the player's progress, names, chapter states and language move between the static
 * variables, the story book and the key-value store. SetStoryBook builds the book from the copied
 * content and either writes first-run defaults or restores the saved cursor, so most tests fill
 * the store first, call it and then compare both sides. Setters change the variable and the store
 * together, while cursor changes made on the book reach the store through SaveCurrentProgress. The
 * last test repeats the writes on a real file to show that they are saved at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "progress/GlobalVariables.h"
#include "support/StoryFixture.h"

namespace {

using namespace TemplateStory;
using Status = GlobalEnum::ChapterStatus;

// Copies the "book" content before the test body runs, because SetStoryBook loads the chapters and
// catalogues from it.
class GlobalVariablesTest : public testsupport::StoryFixture {
protected:
    GlobalVariablesTest() { CopyFixture("book"); }
};

// Starts from an empty store, so whatever is found afterwards was written by SetStoryBook itself.
TEST_F(GlobalVariablesTest, FirstRunWritesDefaults) {
    GlobalVariables::SetStoryBook();

    StoryBook& book = *GlobalVariables::storyBook;
    EXPECT_EQ(book.GetCurrentNumOfChapter(), 0);
    EXPECT_EQ(book.GetCurrentNumOfScene(), 0);
    EXPECT_EQ(book.GetCurrentNumOfStoryItem(), 0);
    EXPECT_EQ(book.GetCurrentAnswerIndex(), -1);
    EXPECT_EQ(book.GetCurrentNumOfLine(), 0);
    for (const char* key : {"currentChapter", "currentScene", "currentStoryItem", "currentLine"}) {
        EXPECT_TRUE(Store().HasKey(key)) << key;
        // The fallback of 99 could not be mistaken for a stored 0.
        EXPECT_EQ(Store().GetInt(key, 99), 0) << key;
    }
    EXPECT_EQ(Store().GetInt("currentAnswer"), -1);
    EXPECT_EQ(Store().GetString("myname"), "Player");
    EXPECT_EQ(Store().GetString("myAvatarName"), "Avatar");
    EXPECT_EQ(Store().GetString("myclothes"), "SchoolUniform");
    EXPECT_EQ(Store().GetString("WeponBowOnMe"), "Off");
    // The key carries the number of playable chapters less one: three give "chapter_2_old", two
    // give "chapter_1_old".
    EXPECT_EQ(Store().GetInt("chapter_2_old"), 1);  // three playable chapters
    EXPECT_EQ(GlobalVariables::strMyName, "Player");
    EXPECT_EQ(GlobalVariables::strMyAvatarName, "Avatar");
    EXPECT_EQ(GlobalVariables::strMyChlothes, "SchoolUniform");
    EXPECT_EQ(GlobalVariables::strWeponBowOnMe, "Off");
    EXPECT_EQ(GlobalVariables::strAnimActor, "none");
    // The book lists five chapters although just three of them are playable.
    EXPECT_EQ(book.listChapter.size(), 5u);
    EXPECT_EQ(GlobalVariables::actorNamesByLang.size(), 2u);
    EXPECT_EQ(book.dicColorSkin.size(), 3u);
}

// The numbers are nearly all different, so a value restored into the wrong place would show up.
TEST_F(GlobalVariablesTest, LaterRunsRestoreTheSavedState) {
    Store().SetInt("currentChapter", 1);
    Store().SetInt("currentScene", 2);
    Store().SetInt("currentStoryItem", 3);
    Store().SetInt("currentAnswer", 1);
    Store().SetInt("currentLine", 4);
    Store().SetString("myname", "Ana");
    Store().SetString("myAvatarName", "Wren");
    Store().SetString("myclothes", "Casual");
    Store().SetString("WeponBowOnMe", "On");

    GlobalVariables::SetStoryBook();

    StoryBook& book = *GlobalVariables::storyBook;
    EXPECT_EQ(book.GetCurrentNumOfChapter(), 1);
    EXPECT_EQ(book.GetCurrentNumOfScene(), 2);
    EXPECT_EQ(book.GetCurrentNumOfStoryItem(), 3);
    EXPECT_EQ(book.GetCurrentAnswerIndex(), 1);
    EXPECT_EQ(book.GetCurrentNumOfLine(), 4);
    EXPECT_EQ(GlobalVariables::strMyName, "Ana");
    EXPECT_EQ(GlobalVariables::strMyAvatarName, "Wren");
    EXPECT_EQ(GlobalVariables::strMyChlothes, "Casual");
    EXPECT_EQ(GlobalVariables::strWeponBowOnMe, "On");
}

// A stored scene is enough for the run to count as a later one. The first-run defaults are then
// not written, and a missing answer reads as 0, not as the -1 of a fresh start.
TEST_F(GlobalVariablesTest, CursorKeysMissingBesideTheSceneReadAsZero) {
    Store().SetInt("currentScene", 2);
    GlobalVariables::SetStoryBook();
    EXPECT_EQ(GlobalVariables::storyBook->GetCurrentNumOfScene(), 2);
    EXPECT_EQ(GlobalVariables::storyBook->GetCurrentAnswerIndex(), 0);
    EXPECT_FALSE(Store().HasKey("currentAnswer"));
}

TEST_F(GlobalVariablesTest, NewChapterCountOpensChaptersAfterFinishedOnesOnce) {
    Store().SetInt("chapter_1_old", 1);  // an earlier run had two playable chapters
    // Chapters are counted from 1 in this key and from 0 in the list, so finishing chapter 2 opens
    // the entry at index 2.
    Store().SetString("Finished_2", "End");

    GlobalVariables::SetStoryBook();
    EXPECT_EQ(GlobalVariables::storyBook->listChapter[2].state, Status::Unlock);
    EXPECT_EQ(GlobalVariables::GetChapterStatus(2), 0);
    EXPECT_EQ(Store().GetInt("chapter_2_old"), 1);

    // Locks the chapter by hand and starts again. The mark for three chapters is now in the store,
    // so the opening is not repeated and the lock holds.
    GlobalVariables::SetChapterStatus(2, Status::Lock);
    GlobalVariables::SetStoryBook();
    EXPECT_EQ(GlobalVariables::storyBook->listChapter[2].state, Status::Lock);
}

// The bow's own key is absent here, which would otherwise give "Off". The finished chapter decides
// instead, and the result is written back to the store.
TEST_F(GlobalVariablesTest, BowIsOnWhenTheFourthChapterWasFinished) {
    Store().SetString("Finished_4", "End");
    GlobalVariables::SetStoryBook();
    EXPECT_EQ(GlobalVariables::strWeponBowOnMe, "On");
    EXPECT_EQ(Store().GetString("WeponBowOnMe"), "On");
}

TEST_F(GlobalVariablesTest, EmptyNamesAreRefused) {
    // Links a setter with the static variable and the store key it must keep in step, so one loop
    // serves all four.
    struct Case {
        void (*set)(const std::string&);
        std::string* field;
        const char* key;
    };
    const Case cases[] = {
        {GlobalVariables::SetMyName, &GlobalVariables::strMyName, "myname"},
        {GlobalVariables::SetMyAvatartName, &GlobalVariables::strMyAvatarName, "myAvatarName"},
        {GlobalVariables::SetMyClothes, &GlobalVariables::strMyChlothes, "myclothes"},
        {GlobalVariables::SetWeponBowOnMe, &GlobalVariables::strWeponBowOnMe, "WeponBowOnMe"},
    };
    for (const Case& c : cases) {
        c.set("Kept");
        // Cleared after the valid call, so the single error expected below can come only from the
        // empty string.
        log.Clear();
        c.set("");
        EXPECT_EQ(log.Texts(platform::LogChannel::Error),
                  std::vector<std::string>{"Invalid Format - prazan string"});
        // Refusing means that neither side changes: the variable and the store both keep the
        // earlier value.
        EXPECT_EQ(*c.field, "Kept") << c.key;
        EXPECT_EQ(Store().GetString(c.key), "Kept") << c.key;
    }
}

TEST_F(GlobalVariablesTest, SaveCurrentProgressWritesTheCursorAndLogsIt) {
    GlobalVariables::SetStoryBook();
    StoryBook& book = *GlobalVariables::storyBook;
    // Five different numbers, so that two swapped keys could not pass.
    book.SetCurrentChapter(1);
    book.SetCurrentScene(2);
    book.SetCurrentStoryItem(3);
    book.SetCurrentAnswerIndex(0);
    book.SetCurrentLine(4);
    log.Clear();

    GlobalVariables::SaveCurrentProgress();

    EXPECT_EQ(Store().GetInt("currentChapter"), 1);
    EXPECT_EQ(Store().GetInt("currentScene"), 2);
    EXPECT_EQ(Store().GetInt("currentStoryItem"), 3);
    // The fallback -1 differs from the expected 0, so a key that was never written would be
    // noticed.
    EXPECT_EQ(Store().GetInt("currentAnswer", -1), 0);
    EXPECT_EQ(Store().GetInt("currentLine"), 4);
    // The log text holds chapter, scene, item and line in this order. The answer index is saved
    // but not logged.
    EXPECT_EQ(log.Texts(platform::LogChannel::Info), std::vector<std::string>{"- 1- 2 - 3 - 4"});

    // The reset has to reach both the book in memory and the store; otherwise the next start would
    // bring the old place back.
    GlobalVariables::ResetStory();
    EXPECT_EQ(book.GetCurrentNumOfScene(), 0);
    EXPECT_EQ(book.GetCurrentAnswerIndex(), -1);
    EXPECT_EQ(Store().GetInt("currentScene", 9), 0);
    EXPECT_EQ(Store().GetInt("currentAnswer"), -1);
}

// Asking is what uses the flag up: the first call returns true and stores a 1, and later calls
// return false. The third call shows that the answer does not flip back.
TEST_F(GlobalVariablesTest, OnceOnlyFlags) {
    EXPECT_TRUE(GlobalVariables::ShowStartLanguage());
    EXPECT_FALSE(GlobalVariables::ShowStartLanguage());
    EXPECT_FALSE(GlobalVariables::ShowStartLanguage());
    EXPECT_EQ(Store().GetInt("isAppStarted"), 1);
    EXPECT_TRUE(GlobalVariables::ShowStartSetAvatarName());
    EXPECT_FALSE(GlobalVariables::ShowStartSetAvatarName());
    EXPECT_EQ(Store().GetInt("isEditorStarted"), 1);
}

TEST_F(GlobalVariablesTest, ChapterStatusKeys) {
    // A chapter without a stored state reads as -1, which sets it apart from Unlock, stored as 0.
    EXPECT_EQ(GlobalVariables::GetChapterStatus(3), -1);
    GlobalVariables::SetChapterStatus(3, Status::FreeToUnlock);
    EXPECT_EQ(GlobalVariables::GetChapterStatus(3), 1);
    EXPECT_EQ(Store().GetInt("ChapterStatus_3"), 1);
}

TEST_F(GlobalVariablesTest, LanguageCodesAreCheckedAgainstTheListText) {
    struct Case {
        const char* code;
        bool accepted;
    };
    // The code is looked for inside the text of the list, so "_us" passes as part of "_usa". Case
    // counts, which is why "_USA" is refused.
    for (Case c :
         {Case{"_ko", true}, Case{"_us", true}, Case{"_ar", true}, Case{"_xx", false}, Case{"_USA", false}}) {
        // Sets a known language first, so that a refused code can be recognised by "_fr" staying
        // in place.
        GeneralGlobalVariables::SetMyLanguge("_fr");
        log.Clear();
        GeneralGlobalVariables::SetMyLanguge(c.code);
        std::string expected = c.accepted ? c.code : "_fr";
        EXPECT_EQ(GeneralGlobalVariables::strMyLanguage, expected) << c.code;
        EXPECT_EQ(Store().GetString("choosenLanguage"), expected) << c.code;
        std::vector<std::string> errors;
        if (!c.accepted) {
            errors.push_back(std::string("Jezik --") + c.code + "-- ne postoji u listi jezika!!!");
        }
        EXPECT_EQ(log.Texts(platform::LogChannel::Error), errors) << c.code;
    }
}

TEST_F(GlobalVariablesTest, StoredLanguageIsRestored) {
    struct Case {
        const char* stored;  // nullptr: no key
        const char* language;
        std::size_t errors;
    };
    // "_el" and "_hol" are replaced by "_usa" without a word, while the unknown "_zz" gives the
    // same result and one error.
    for (Case c : {Case{nullptr, "_usa", 0}, Case{"_fr", "_fr", 0}, Case{"_el", "_usa", 0},
                   Case{"_hol", "_usa", 0}, Case{"_zz", "_usa", 1}}) {
        Store().DeleteKey("choosenLanguage");
        if (c.stored != nullptr) {
            Store().SetString("choosenLanguage", c.stored);
        }
        log.Clear();
        GeneralGlobalVariables::SetStoryShop();
        EXPECT_EQ(GeneralGlobalVariables::strMyLanguage, c.language);
        // The language finally chosen is written back, so a replaced code does not return at the
        // next start.
        EXPECT_EQ(Store().GetString("choosenLanguage"), c.language);
        EXPECT_EQ(log.Texts(platform::LogChannel::Error).size(), c.errors);
    }
}

TEST_F(GlobalVariablesTest, PushTopicAndDataPath) {
    // With nothing stored, the topic ends in the default language; once set, the stored topic is
    // returned.
    EXPECT_EQ(GeneralGlobalVariables::GetFireBaseTopic(), "FablewoodHeartline_gp_usa");
    GeneralGlobalVariables::SetFireBaseTopic("FablewoodHeartline_gp_fr");
    EXPECT_EQ(GeneralGlobalVariables::GetFireBaseTopic(), "FablewoodHeartline_gp_fr");
    EXPECT_EQ(GeneralGlobalVariables::GetDataPath(), (Content() / "data").string());
}

// Every write reaches the store file before the call returns: a second store on the same file
// sees it.
TEST_F(GlobalVariablesTest, EveryWriteIsSavedAtOnce) {
    std::filesystem::path file = Content() / "prefs.sqlite";
    // Moves the fixture from its usual store to one on disk, since a second store can be opened
    // only on a file.
    UseStoreFile(file);
    GlobalVariables::SetStoryBook();
    // The start-up's defaults, written together, are all in the file when it returns.
    EXPECT_EQ(platform::KeyValueStore::Open(file)->Entries(), Store().Entries());
    struct Case {
        std::function<void()> write;
        const char* key;
    };
    const Case cases[] = {
        {[] { GlobalVariables::SetMyName("Ana"); }, "myname"},
        {[] { GlobalVariables::SetMyAvatartName("Wren"); }, "myAvatarName"},
        {[] { GlobalVariables::SetMyClothes("Casual"); }, "myclothes"},
        {[] { GlobalVariables::SetWeponBowOnMe("On"); }, "WeponBowOnMe"},
        {[] { GlobalVariables::SetChapterStatus(1, Status::Unlock); }, "ChapterStatus_1"},
        {[] { GlobalVariables::ShowStartLanguage(); }, "isAppStarted"},
        {[] { GlobalVariables::ShowStartSetAvatarName(); }, "isEditorStarted"},
        {[] { GeneralGlobalVariables::SetMyLanguge("_fr"); }, "choosenLanguage"},
        {[] { GeneralGlobalVariables::SetFireBaseTopic("t"); }, "FirebaseFablewoodHeartlineTopic"},
        {[] {
             // The write goes through the book, so this entry relies on the SetStoryBook call
             // above.
             GlobalVariables::storyBook->SetCurrentLine(7);
             GlobalVariables::SaveCurrentProgress();
         },
         "currentLine"},
    };
    for (const Case& c : cases) {
        c.write();
        // Opened anew after each write: a reader kept from before could not show that this
        // particular call had saved its value.
        std::unique_ptr<platform::KeyValueStore> reader = platform::KeyValueStore::Open(file);
        EXPECT_TRUE(reader->HasKey(c.key)) << c.key;
        // Keys such as "myname" exist since the start-up, so finding the key proves little for
        // them; comparing the entries is what shows the new value in the file.
        EXPECT_EQ(reader->Entries(), Store().Entries()) << c.key;
    }
    // The start-up's own writes were saved too.
    std::unique_ptr<platform::KeyValueStore> reader = platform::KeyValueStore::Open(file);
    EXPECT_EQ(reader->GetInt("chapter_2_old"), 1);
    // The line was 0 after the start-up, so the 7 comes from SaveCurrentProgress.
    EXPECT_EQ(reader->GetInt("currentLine"), 7);
}

}  // namespace
