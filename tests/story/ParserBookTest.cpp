/*
 * Parses the story's XML files through Parser and checks the book, actor names and catalogue left
 * in GlobalVariables, together with the logged messages. Each test starts from a copy of the
 * "book" fixture, and some replace a file with WriteXml before parsing. ReadBook covers the book
 * file alone, while SetStoryBook loads the book, the actor names and the catalogue in one go.
 * Parsed data and saved chapter status are shared global state, so a test first writes files and
 * status, then parses, then inspects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "support/StoryFixture.h"

namespace {

using namespace TemplateStory;
using Status = GlobalEnum::ChapterStatus;

class ParserBookTest : public testsupport::StoryFixture {
protected:
    // GoogleTest constructs a new fixture object for each test, so every test body finds the
    // copied files in place.
    ParserBookTest() { CopyFixture("book"); }

    // Installs an empty book before parsing, so repeated calls within one test do not accumulate
    // chapters. The returned reference lasts only until the next call, which replaces the book it
    // points into.
    StoryBook& ReadBook() {
        GlobalVariables::storyBook = std::make_unique<StoryBook>();
        Parser::ReadXMLBook();
        return *GlobalVariables::storyBook;
    }

    // Which scenes of a chapter are marked closing, as 0/1 per scene.
    static std::vector<int> LastMarks(const StoryChapter& chapter) {
        std::vector<int> marks;
        for (const StoryScene& scene : chapter.listStoryScene) {
            marks.push_back(scene.isLast ? 1 : 0);
        }
        return marks;
    }
};

TEST_F(ParserBookTest, ReadsChaptersScenesAndActorsInFileOrder) {
    StoryBook& book = ReadBook();

    // An ASSERT, because the indexing of listChapter up to 4 below would be undefined on a shorter
    // list.
    ASSERT_EQ(book.listChapter.size(), 5u);
    EXPECT_EQ(book.numberOfStoryChapter, 3);  // neither the end card nor the promotion counts
    const StoryChapter& first = book.listChapter[0];
    EXPECT_EQ(first.name, "1");
    EXPECT_EQ(first.state, Status::Unlock);
    ASSERT_EQ(first.dicNameLanguages.size(), 2u);
    EXPECT_EQ(first.dicNameLanguages.begin()->first, "_usa");
    EXPECT_EQ(*first.dicNameLanguages.Find("_fr"), "L'horloge");
    ASSERT_EQ(first.listStoryScene.size(), 3u);
    EXPECT_EQ(first.listStoryScene[2].nameScene, "scene_3");
    EXPECT_EQ(first.listStoryScene[2].nameChapter, "1");
    EXPECT_TRUE(first.listStoryScene[0].isFirst);
    EXPECT_FALSE(first.listStoryScene[1].isFirst);
    EXPECT_EQ(LastMarks(first), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(LastMarks(book.listChapter[1]), (std::vector<int>{0, 1, 1}));  // ends in "b"
    EXPECT_EQ(book.listChapter[2].state, Status::FreeToUnlock);

    const StoryChapter& end = book.listChapter[3];
    EXPECT_EQ(end.state, Status::End);
    ASSERT_EQ(end.listStoryScene.size(), 1u);
    // The end card has a scene, but it gets neither the first nor the closing mark that a playable
    // chapter's scenes receive.
    EXPECT_FALSE(end.listStoryScene[0].isFirst);
    EXPECT_FALSE(end.listStoryScene[0].isLast);

    const StoryChapter& promotion = book.listChapter[4];
    EXPECT_EQ(promotion.state, Status::Promotion);
    EXPECT_TRUE(promotion.listStoryScene.empty());
    EXPECT_EQ(promotion.linkgp, "https://play.example/fablewood");
    EXPECT_EQ(promotion.linkios, "https://apps.example/fablewood");

    ASSERT_EQ(book.dicActorsData.size(), 3u);
    // Collected by iterating, since lookups by name could not show the order of the actors.
    std::vector<std::string> order;
    for (const auto& [name, actor] : book.dicActorsData) {
        order.push_back(name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Me", "Hiro", "Narator"}));
    const ActorData* me = book.GetActorData("Me");
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->texture, "actor_0");
    EXPECT_TRUE(me->isAnima2D);
    EXPECT_FALSE(me->isTextOnMe);
    ASSERT_EQ(me->dicEmoParameter.size(), 2u);
    EXPECT_EQ(*me->dicEmoParameter.Find("Joy"), (std::vector<std::string>{"Layer_Joy", "Layer_Smile"}));
    const ActorData* hiro = book.GetActorData("Hiro");
    ASSERT_NE(hiro, nullptr);
    EXPECT_FALSE(hiro->isAnima2D);  // "2" is not "1"
    EXPECT_TRUE(hiro->isTextOnMe);
    // An unknown actor gives a null pointer, so callers have to check the result before using it.
    EXPECT_EQ(book.GetActorData("Nobody"), nullptr);

    EXPECT_TRUE(log.Texts(platform::LogChannel::Error).empty());
    EXPECT_EQ(log.Texts(platform::LogChannel::Info),
              (std::vector<std::string>{"+ Number of Story chapter + 3", "+ Finished ReadXMLBook + 5 : 3"}));
}

TEST_F(ParserBookTest, SavedStatusWinsOverTheFileStateExceptForPromotions) {
    // The first argument is the zero-based position in listChapter, so 1 addresses the chapter
    // named "2".
    GlobalVariables::SetChapterStatus(1, Status::Unlock);  // "2" is Lock in the file
    GlobalVariables::SetChapterStatus(3, Status::Unlock);  // the end card
    GlobalVariables::SetChapterStatus(4, Status::Unlock);  // the promotion card
    GlobalVariables::SetChapterStatus(0, Status::Lock);

    StoryBook& book = ReadBook();

    EXPECT_EQ(book.listChapter[0].state, Status::Lock);
    EXPECT_EQ(book.listChapter[1].state, Status::Unlock);
    // No status was saved for position 2, so the state from the file stands.
    EXPECT_EQ(book.listChapter[2].state, Status::FreeToUnlock);
    EXPECT_EQ(book.listChapter[3].state, Status::Unlock);
    // The saved Unlock changes the state that the end card shows, but does not turn the card into
    // a playable chapter.
    EXPECT_FALSE(book.listChapter[3].listStoryScene[0].isLast);  // still not counted or marked
    EXPECT_EQ(book.numberOfStoryChapter, 3);
    EXPECT_EQ(book.listChapter[4].state, Status::Promotion);
}

TEST_F(ParserBookTest, FinalLetterOfTheLastSceneDecidesTheClosingScenes) {
    struct Case {
        const char* last;
        std::vector<int> marks;
    };
    // The suffix selects how many scenes at the end are closing: 1 without a suffix, 2 for "b", 3
    // for "c" and 4 for "d". With five scenes, "scene_9c" marks the indices 2 to 4. Upper case and
    // "e" count as no suffix, so "scene_9B" and "scene_9e" mark just the last scene.
    const Case cases[] = {
        {"scene_9", {0, 0, 0, 0, 1}},  {"scene_9b", {0, 0, 0, 1, 1}}, {"scene_9c", {0, 0, 1, 1, 1}},
        {"scene_9d", {0, 1, 1, 1, 1}}, {"scene_9B", {0, 0, 0, 0, 1}}, {"scene_9e", {0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        // Four fixed scenes plus the one under test make five, one more than the largest closing
        // group, so even "d" leaves a scene unmarked.
        WriteXml("StoryBook", std::string(R"(<book><chapter name="1" state="Lock"><nameLanguages/>)") +
                                  R"(<scene name="scene_5"/><scene name="scene_6"/><scene name="scene_7"/>)" +
                                  R"(<scene name="scene_8"/><scene name=")" + c.last +
                                  R"("/></chapter></book>)");
        StoryBook& book = ReadBook();
        ASSERT_EQ(book.listChapter.size(), 1u);
        EXPECT_EQ(LastMarks(book.listChapter[0]), c.marks) << c.last;
        EXPECT_TRUE(book.listChapter[0].listStoryScene[0].isFirst);
    }
    // Checked once after all cases: an unrecognised ending such as "B" or "e" is not reported as
    // an error either.
    EXPECT_TRUE(log.Texts(platform::LogChannel::Error).empty());
}

TEST_F(ParserBookTest, UnknownStateIsLoggedAndCountsAsPlayable) {
    WriteXml("StoryBook", R"(<book><chapter name="1" state="Open"><nameLanguages/><scene name="scene_1"/>
                             </chapter></book>)");
    StoryBook& book = ReadBook();
    ASSERT_EQ(book.listChapter.size(), 1u);
    // 5 is what GetEnumType returns for an unknown ChapterStatus name, one past the last value.
    // The chapter is kept with this out-of-range state, so a switch over the state has to cope
    // with it.
    EXPECT_EQ(static_cast<int>(book.listChapter[0].state), 5);
    EXPECT_EQ(book.numberOfStoryChapter, 1);
    EXPECT_EQ(log.Texts(platform::LogChannel::Error), (std::vector<std::string>{"GetEnumType :Open_"}));
}

TEST_F(ParserBookTest, ActorNamesAreReplacedAndRightToLeftNamesShaped) {
    // Planted before the read: it must be gone afterwards, which shows that the names are replaced
    // as a whole and not merged.
    GlobalVariables::actorNamesByLang.Insert("Old", {});
    Parser::ReadActorNames();

    OrderedMap<OrderedMap<std::string>>& names = GlobalVariables::actorNamesByLang;
    ASSERT_EQ(names.size(), 2u);
    EXPECT_FALSE(names.Contains("Old"));
    const OrderedMap<std::string>& me = *names.Find("Me");
    EXPECT_EQ(*me.Find("_usa"), "Me");
    // Presentation forms in display order: final alef, initial noon, isolated alef with hamza.
    EXPECT_EQ(*me.Find("_ar"), "\uFE8E\uFEE7\uFE83");
    // The Persian name loses its vowel mark: final noon, initial meem.
    EXPECT_EQ(*me.Find("_ir"), "\uFEE6\uFEE3");
    EXPECT_EQ(*names.Find("Hiro")->Find("_fr"), "Hiro");
}

TEST_F(ParserBookTest, CatalogueKeepsDocumentOrderAcrossGroups) {
    Parser::ReadEditorCharacter();  // creates the book itself
    ASSERT_TRUE(GlobalVariables::storyBook);
    StoryBook& book = *GlobalVariables::storyBook;

    std::vector<std::string> skinIds;
    for (const auto& [id, color] : book.dicColorSkin) {
        skinIds.push_back(id);
    }
    EXPECT_EQ(skinIds, (std::vector<std::string>{"2", "0", "1"}));  // both colorSkin groups, as written
    const MyColor* skin = book.GetSkinColor("0");
    ASSERT_NE(skin, nullptr);
    // Colour channels in the file run from 0 to 255 and are divided by 255, so 128 becomes about
    // 0.502, and alpha is 1. The expected values use the same division, which makes an exact float
    // comparison possible.
    EXPECT_EQ(skin->col, (platform::Color{3 / 255.0f, 0, 128 / 255.0f, 1}));
    // The shader is optional: this skin colour has none, while hair colour "1" below carries
    // "vivid".
    EXPECT_FALSE(skin->shader.has_value());
    ASSERT_NE(book.GetHairColor("1"), nullptr);
    EXPECT_EQ(book.GetHairColor("1")->shader, "vivid");
    EXPECT_EQ(book.dicColorWings.size(), 1u);
    const HairType* hair = book.GetHairType("1");
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->back, "HairBack02");
    EXPECT_EQ(hair->front, "HairFront2");
    EXPECT_EQ(hair->side, "HairMiddle1");
    EXPECT_EQ(book.GetClothesType("0")->name, "SchoolUniform");
    EXPECT_EQ(book.GetHairAccessories("0")->name, "Crimson");
    // An id that is not in the catalogue gives null, not a default entry.
    EXPECT_EQ(book.GetClothesType("7"), nullptr);
}

TEST_F(ParserBookTest, TestActorIsTheFirstActorOfTheEmotionsFile) {
    // The actor is handed back directly as an optional, so this test needs no story book.
    std::optional<ActorData> actor = Parser::ReadTestActor();
    ASSERT_TRUE(actor);
    EXPECT_EQ(actor->name, "Rig");
    EXPECT_TRUE(actor->isAnima2D);
    EXPECT_EQ(*actor->dicEmoParameter.Find("Anger"), (std::vector<std::string>{"Brows", "Mouth"}));

    // A well-formed file without any actor gives an empty optional, not an actor filled with
    // defaults.
    WriteXml("CharacterEmotions", "<characterEmotions/>");
    EXPECT_FALSE(Parser::ReadTestActor());
}

// Each bad entry gets exactly one error line naming file and line; the rest of the file loads.
TEST_F(ParserBookTest, BadEntriesAreReportedOnceAndSkipped) {
    // Which counts are compared depends on the file: chapters and actors for StoryBook, actorNames
    // for ActorNames. The EditorCharacter cases have fixed checks in the loop, so their zeros are
    // not looked at.
    struct Case {
        const char* file;
        std::string xml;
        std::string error;
        std::size_t chapters;  // what still loads
        std::size_t actors;
        // The default fits the cases in which "Me" still loads; the one without an <actors>
        // element overrides it with 0.
        std::size_t actorNames = 1;
    };
    // Ends with the colon, so a case appends the line number and message directly.
    const std::string book = "TemplateStory/XML/StoryBook.xml:";
    // Must stay on one line: the cases count line breaks to get their expected line numbers, and a
    // break in here would shift every entry placed after it.
    const std::string chapter1 =
        R"(<chapter name="1" state="Unlock"><nameLanguages/><scene name="scene_1"/></chapter>)";
    const std::string actorMe = R"(<actor name="Me" texture="actor_0" isAnima2D="1" isTextOnMe="0"/>)";
    // Not every fault drops its entry. A chapter without "state" is skipped, but one named "3" in
    // second place is reported and still loaded, giving 2 chapters. Skipped chapters do not count
    // as positions: after a nameless chapter, the next one may be called "1" without a second
    // error. XML that cannot be parsed loads nothing, and its message carries a column as well as
    // a line, as in "3:18".
    const Case cases[] = {
        {"StoryBook",
         "<book>\n" + chapter1 + "\n<chapter name=\"2\"><scene name=\"scene_2\"/></chapter>\n</book>",
         book + R"(3: <chapter> has no "state" attribute)", 1, 0},
        {"StoryBook", "<book>\n<chapter state=\"Unlock\"/>\n" + chapter1 + "</book>",
         book + R"(2: <chapter> has no "name" attribute)", 1, 0},
        {"StoryBook",
         "<book>\n" + chapter1 +
             "\n<chapter name=\"3\" state=\"Lock\"><nameLanguages/><scene name=\"s_2\"/></chapter></book>",
         book + R"(3: chapter name "3" should be 2, its position in the book)", 2, 0},
        {"StoryBook",
         "<book>\n<chapter name=\"1\" state=\"Lock\"><nameLanguages/>\n<scene "
         "name=\"scene_1c\"/></chapter></book>",
         book + R"(2: chapter "1" ends in "scene_1c", which needs 3 closing scenes, but has 1 scenes)", 1, 0},
        {"StoryBook", "<book>\n<chapter name=\"1\" state=\"Lock\"><nameLanguages/></chapter></book>",
         book + R"(2: chapter "1" has no scenes)", 1, 0},
        {"StoryBook",
         "<book>\n<chapter name=\"../1\" state=\"Unlock\"><nameLanguages/><scene name=\"s\"/></chapter>\n" +
             chapter1 + "</book>",
         book + R"(2: chapter name "../1" must not contain a path separator or "..")", 1, 0},
        {"StoryBook",
         "<book>\n<chapter name=\"1\" state=\"Unlock\"><nameLanguages/><scene name=\"scene_1\"/>\n<scene "
         "name=\"x/scene_2\"/></chapter></book>",
         book + R"(3: scene name "x/scene_2" must not contain a path separator or "..")", 1, 0},
        // Past the first eight bytes, and inside them, of a longer name.
        {"StoryBook",
         "<book>\n<chapter name=\"1\" state=\"Unlock\"><nameLanguages/><scene name=\"scene_1\"/>\n<scene "
         "name=\"scene_12\\b\"/></chapter></book>",
         book + R"(3: scene name "scene_12\b" must not contain a path separator or "..")", 1, 0},
        {"StoryBook",
         "<book>\n<chapter name=\"1\" state=\"Unlock\"><nameLanguages/><scene name=\"scene_1\"/>\n<scene "
         "name=\"sc..ene_12_long\"/></chapter></book>",
         book + R"(3: scene name "sc..ene_12_long" must not contain a path separator or "..")", 1, 0},
        {"StoryBook",
         "<book>\n<chapter name=\"1\" state=\"Unlock\"><scene name=\"scene_1\"/></chapter></book>",
         book + R"(2: chapter "1" has no <nameLanguages>)", 1, 0},
        {"StoryBook",
         "<book>\n<chapter name=\"1\" state=\"Unlock\"><nameLanguages><lang "
         "langauge=\"_usa\">A</lang>\n<lang langauge=\"_usa\">B</lang></nameLanguages><scene "
         "name=\"scene_1\"/></chapter></book>",
         book + R"(3: language "_usa" is given twice)", 1, 0},
        {"StoryBook",
         "<book>\n<chapter name=\"P\" state=\"Promotion\"><nameLanguages/><linkgp "
         "url=\"u\"/></chapter></book>",
         book + R"(2: promotion "P" has no <linkios>)", 1, 0},
        {"StoryBook",
         "<book>\n" + actorMe + "\n<actor name=\"Hiro\" isAnima2D=\"0\" isTextOnMe=\"0\"/></book>",
         book + R"(3: <actor> has no "texture" attribute)", 0, 1},
        {"StoryBook",
         "<book>\n<actor name=\"Hiro\" texture=\"t\" isAnima2D=\"yes\" isTextOnMe=\"0\"/></book>",
         book + R"(2: "isAnima2D" of <actor> is not an integer: "yes")", 0, 1},
        {"StoryBook", "<book>\n" + actorMe + "\n" + actorMe + "</book>",
         book + R"(3: actor "Me" is given twice)", 0, 1},
        {"StoryBook", "<book>\n<chapter name=\"1\" state=\"Unlock\">\n<scene/></chapter>",
         book + "3:18: Start-end tags mismatch", 0, 0},
        {"EditorCharacter",
         "<c><colorSkin>\n<color id=\"0\" red=\"abc\" green=\"0\" blue=\"0\"/>\n<color id=\"1\" red=\"1\" "
         "green=\"2\" blue=\"3\"/></colorSkin></c>",
         R"(TemplateStory/XML/EditorCharacter.xml:2: "red" of <color> is not an integer: "abc")", 0, 0},
        {"EditorCharacter",
         "<c><colorSkin>\n<color id=\"0\" red=\"300\" green=\"0\" blue=\"0\"/>\n<color id=\"1\" red=\"1\" "
         "green=\"2\" blue=\"3\"/></colorSkin></c>",
         R"(TemplateStory/XML/EditorCharacter.xml:2: "red" of <color> must lie in 0..255: 300)", 0, 0},
        {"EditorCharacter",
         "<c><colorSkin>\n<color id=\"1\" green=\"0\" blue=\"0\"/>\n<color id=\"1\" red=\"1\" green=\"2\" "
         "blue=\"3\"/></colorSkin></c>",
         R"(TemplateStory/XML/EditorCharacter.xml:2: <color> has no "red" attribute)", 0, 0},
        {"EditorCharacter",
         "<c><colorSkin><color id=\"1\" red=\"1\" green=\"2\" blue=\"3\"/></colorSkin><colorSkin>\n<color "
         "id=\"1\" red=\"0\" green=\"0\" blue=\"0\"/></colorSkin></c>",
         R"(TemplateStory/XML/EditorCharacter.xml:2: id "1" is given twice in <colorSkin>)", 0, 0},
        {"ActorNames", "<n><actors><actor name=\"Me\"/>\n<actor name=\"Me\"/></actors></n>",
         R"(TemplateStory/XML/ActorNames.xml:2: actor "Me" is given twice)", 0, 0},
        {"ActorNames", "<n><actors><actor name=\"Me\">\n<lang>Me</lang></actor></actors></n>",
         R"(TemplateStory/XML/ActorNames.xml:2: <lang> has no "langauge" attribute)", 0, 0},
        {"ActorNames", "<n>\n<actor name=\"Me\"/></n>",
         R"(TemplateStory/XML/ActorNames.xml:1: the actor names file has no <actors> element)", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Restores all files, since the previous case may have damaged a different one, whose
        // error would then be reported again.
        CopyFixture("book");
        WriteXml(c.file, c.xml);
        // Drops the messages of the previous case, so the comparison below sees this load alone.
        log.Clear();
        GlobalVariables::SetStoryBook();
        // Compares the whole error list, so a second message for the same fault fails the case, as
        // does an error from one of the two files left intact.
        EXPECT_EQ(log.Texts(platform::LogChannel::Error), std::vector<std::string>{c.error}) << c.xml;
        const StoryBook& loaded = *GlobalVariables::storyBook;
        if (std::string(c.file) == "StoryBook") {
            EXPECT_EQ(loaded.listChapter.size(), c.chapters) << c.xml;
            EXPECT_EQ(loaded.dicActorsData.size(), c.actors) << c.xml;
        } else if (std::string(c.file) == "EditorCharacter") {
            EXPECT_EQ(loaded.dicColorSkin.size(), 1u) << c.xml;
            // In these cases id "1" is the colour that survives. With the missing "red", both
            // entries have the id "1": the rejected first one must not claim it, or the valid
            // second would be refused as a duplicate.
            EXPECT_NE(loaded.GetSkinColor("1"), nullptr) << c.xml;
        } else {
            EXPECT_EQ(GlobalVariables::actorNamesByLang.size(), c.actorNames) << c.xml;
        }
    }
}

TEST_F(ParserBookTest, ShortChapterMarksEveryScene) {
    WriteXml("StoryBook", R"(<book><chapter name="1" state="Lock"><nameLanguages/><scene name="scene_1"/>
                             <scene name="scene_1d"/></chapter></book>)");
    StoryBook& book = ReadBook();
    // The "d" asks for four closing scenes but the chapter has two, so marking stops at its first
    // scene and both are marked. The shortage is logged once and the chapter stays loaded.
    EXPECT_EQ(LastMarks(book.listChapter[0]), (std::vector<int>{1, 1}));
    EXPECT_EQ(log.Texts(platform::LogChannel::Error).size(), 1u);
}

TEST_F(ParserBookTest, MissingFilesLeaveAnEmptyBook) {
    std::filesystem::remove_all(Content() / "TemplateStory");
    GlobalVariables::SetStoryBook();

    // A book object exists even though nothing could be read, so code that follows the pointer
    // meets empty lists, not null.
    ASSERT_TRUE(GlobalVariables::storyBook);
    EXPECT_TRUE(GlobalVariables::storyBook->listChapter.empty());
    EXPECT_TRUE(GlobalVariables::storyBook->dicColorSkin.empty());
    std::vector<std::string> errors = log.Texts(platform::LogChannel::Error);
    // An ASSERT because the three entries are indexed next. Their order is the load order: book,
    // actor names, catalogue.
    ASSERT_EQ(errors.size(), 3u);  // one per file
    EXPECT_NE(errors[0].find("TemplateStory/XML/StoryBook.xml"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("TemplateStory/XML/ActorNames.xml"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("TemplateStory/XML/EditorCharacter.xml"), std::string::npos) << errors[2];
}

TEST_F(ParserBookTest, DamagedSavedStatusFallsBackToTheFileState) {
    // The key ends in the zero-based position, so this entry belongs to the chapter named "2". It
    // is written straight to the store, as 9 is not one of the Status values.
    Store().SetInt("ChapterStatus_1", 9);
    StoryBook& book = ReadBook();
    // The out-of-range number is ignored and the chapter keeps Lock from the file, with one error
    // that names the key, the value and the chapter.
    EXPECT_EQ(book.listChapter[1].state, Status::Lock);
    EXPECT_EQ(log.Texts(platform::LogChannel::Error),
              (std::vector<std::string>{
                  "ChapterStatus_1 holds 9, which is no chapter status; \"2\" keeps the book's state"}));
}

}  // namespace
