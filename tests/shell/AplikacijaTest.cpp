/*
 * Drives the Aplikacija component in small scenes and judges it by its traces: object states,
 * stored values, opened links, host calls, log texts and saved files. A layout is written first,
 * then loaded through GameScene, and the component is reached by Aplikacija::Instance(). The
 * gallery cases combine an item's name, the current chapter of the static
 * GlobalVariables::storyBook and a stored branch. The pause, link and event cases run on a book
 * copied from a fixture. The picture cases cut a sprite out of a sheet drawn in code and follow it
 * into the data folder and on to the host.
 */
#include "shell/Aplikacija.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "platform/Picture.h"
#include "progress/GlobalVariables.h"
#include "support/GameScene.h"

namespace {

using TemplateStory::Aplikacija;
using TemplateStory::GlobalVariables;

constexpr const char* kGallery = "Canvas/Moments/Holder_Chapters/ChapterScroll/Scroll";

// Splices the item's name into the object tree that kGallery points to. Both children start
// active, a state that no finished refresh leaves behind, so the test can recognise an untouched
// item.
std::string GalleryLayout(const std::string& item) {
    return R"(<Layout>
  <Object name="Aplikacija"><Component type="TemplateStory.Aplikacija"/></Object>
  <Object name="Canvas"><Object name="Moments"><Object name="Holder_Chapters"><Object name="ChapterScroll">
    <Object name="Scroll">
      <Object name=")" +
           item + R"("><Object name="DownloadBtn"/><Object name="Locked"/></Object>
    </Object>
  </Object></Object></Object></Object>
</Layout>)";
}

// A book of chapters "1" to "6", "marrowgate" and "bonus", its cursor in the chapter named `current`.
void UseBook(const std::string& current) {
    // The book is static and outlives a test, so a new one is built instead of adding chapters to
    // the last one.
    GlobalVariables::storyBook = std::make_unique<TemplateStory::StoryBook>();
    for (const char* name : {"1", "2", "3", "4", "5", "6", "marrowgate", "bonus"}) {
        auto& chapter = GlobalVariables::storyBook->listChapter.emplace_back();
        chapter.name = name;
        chapter.listStoryScene.emplace_back();
        if (current == name) {
            // The chapter was just appended, so size - 1 is its index: "3" puts the cursor at 2,
            // "marrowgate" at 6.
            GlobalVariables::storyBook->SetCurrentChapter(
                static_cast<int>(GlobalVariables::storyBook->listChapter.size()) - 1);
        }
    }
    // Set by hand to match the eight names above; a change to that list has to change this number
    // too.
    GlobalVariables::storyBook->numberOfStoryChapter = 8;
}

// One gallery item against one state of the game. A plain item is named by its chapter number; a
// branch item has three fields split by '#', so "5#40#41b" means chapter 5, scene 40, branch 41b.
struct MomentCase {
    const char* label;
    const char* item;
    const char* chapter;  // the current chapter's name
    const char* branch;   // stored under "NextScene_scene_40", "" for none
    // Expected: "shown unlocked", "shown locked", "hidden unlocked", ..., or "as before" with an error.
    const char* result;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const MomentCase& c, std::ostream* out) { *out << c.label; }
};

// An item unlocks once its chapter is below the current one: with "3" current, 2 is unlocked while
// 3 and 4 are locked. For branch items the stored branch decides shown or hidden, and the chapter
// decides the lock separately, so "OtherBranch" is both hidden and locked. "marrowgate" unlocks
// without being a number, while "bonus" is an error.
const MomentCase kMoments[] = {
    {"EarlierChapterUnlocked", "1", "3", "", "shown unlocked"},
    {"PreviousChapterUnlocked", "2", "3", "", "shown unlocked"},
    {"CurrentChapterLocked", "3", "3", "", "shown locked"},
    {"LaterChapterLocked", "4", "3", "", "shown locked"},
    {"MarrowgateUnlocksAll", "4", "marrowgate", "", "shown unlocked"},
    {"BranchTaken", "5#40#41b", "6", "41b", "shown unlocked"},
    {"BranchNeverStored", "5#40#41b", "6", "", "hidden unlocked"},
    {"OtherBranch", "5#40#41b", "3", "41a", "hidden locked"},
    {"NotANumber", "x", "3", "", "as before"},
    {"TwoFields", "5#40", "3", "", "as before"},
    {"ChapterFieldNotANumber", "five#40#41b", "3", "41b", "as before"},
    {"CurrentChapterNotANumber", "2", "bonus", "", "as before"},
};

class MomentsTest : public ::testing::TestWithParam<MomentCase> {};

TEST_P(MomentsTest, ShowsAndLocks) {
    const MomentCase& row = GetParam();
    testsupport::GameScene game;
    game.WriteLayout("Gallery", GalleryLayout(row.item));
    game.Load("Gallery");
    UseBook(row.chapter);
    // Without a branch nothing is written, so the refresh meets a missing key and not an empty
    // value.
    if (*row.branch != '\0') {
        game.store->SetString("NextScene_scene_40", row.branch);
    }
    Aplikacija::Instance()->RefreshMoments();
    engine::Object* item = game.engine.Find(std::string(kGallery) + "/" + row.item);
    ASSERT_NE(item, nullptr);
    bool download = item->FindChild("DownloadBtn")->ActiveSelf();
    bool locked = item->FindChild("Locked")->ActiveSelf();
    // Both children still active is the layout's own state, so the refresh changed nothing.
    // Otherwise the item's own flag gives the first word and DownloadBtn the second.
    std::string result = download && locked ? "as before"
                                            : std::string(item->ActiveSelf() ? "shown " : "hidden ") +
                                                  (download ? "unlocked" : "locked");
    EXPECT_EQ(result, row.result);
    // A name or chapter that cannot be read costs exactly one error; a normal refresh logs none.
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error).size(),
              std::string(row.result) == "as before" ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Moments, MomentsTest, ::testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.label); });

class AplikacijaTest : public ::testing::Test {
protected:
    // Returns void because the ASSERT macro below needs it. The order matters: book files, then
    // SetStoryBook, then the layout, then the load that creates the component.
    void LoadWithBook(const std::string& scene, const std::string& layout) {
        // overwrite_existing is needed because the pause test calls this twice on one content
        // folder; without it the second copy would throw on the files already there.
        std::filesystem::copy(
            testsupport::Fixture("fixtures/startup/book"), game.content.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        GlobalVariables::SetStoryBook();
        game.WriteLayout(scene, layout);
        game.Load(scene);
        app = Aplikacija::Instance();
        ASSERT_NE(app, nullptr);
    }

    testsupport::GameScene game;
    // Points into the loaded scene, so it is valid only until the next scene change; LoadWithBook
    // sets it anew.
    Aplikacija* app = nullptr;
};

// Gives the component four addresses and no Twitter link, which is what the error case of the link
// test relies on.
constexpr const char* kApp = R"(<Layout>
  <Object name="VantrelCMS"><Component type="TemplateStory.VantrelCMS"/></Object>
  <Object name="Aplikacija"><Component type="TemplateStory.Aplikacija" webSiteUrl="https://maker.example"
    shortLinkUrl="https://go.example" supportMail="help@maker.example" rateUrlGooglePlay="https://store.example/rate"/>
  </Object>
</Layout>)";

TEST_F(AplikacijaTest, PauseSavesTheProgressInTheMainMenuAndTheEndMenu) {
    for (const char* scene : {"MainMenu", "EndMenu"}) {
        LoadWithBook(scene, kApp);
        GlobalVariables::storyBook->SetCurrentChapter(2);
        GlobalVariables::storyBook->SetCurrentScene(1);
        game.engine.NotifyApplicationPause(true);
        EXPECT_EQ(game.store->GetInt("currentChapter"), 2) << scene;
        EXPECT_EQ(game.store->GetInt("currentScene"), 1) << scene;
        EXPECT_TRUE(game.log.Contains("Out of game"));
        EXPECT_TRUE(game.log.Contains("...Save progress.."));
        game.engine.NotifyApplicationPause(false);
        EXPECT_TRUE(game.log.Contains("Back to game"));
        // Empties the store so that the EndMenu pass cannot succeed on the values saved in the
        // MainMenu pass.
        game.store->DeleteAll();
    }
}

TEST_F(AplikacijaTest, LeavingAStorySceneSavesFirst) {
    LoadWithBook("scene_3", kApp);
    GlobalVariables::storyBook->SetCurrentChapter(1);
    GlobalVariables::storyBook->SetCurrentScene(2);
    // GoToStart leads to the MainMenu scene, so its layout has to exist before the call.
    game.WriteLayout("MainMenu", kApp);
    // A Ref turns false once its object is gone, so it can still be asked after the scene change,
    // when the raw pointer may no longer be used.
    engine::Ref<Aplikacija> storyApp = app;
    app->GoToStart();
    // Checked before the next Step: the save happens inside GoToStart, while the scene changes
    // only in the frame after it. The default -1 tells "not saved" from scene 0.
    EXPECT_EQ(game.store->GetInt("currentScene", -1), 2);
    game.Step();
    EXPECT_EQ(game.engine.ActiveSceneName(), "MainMenu");
    // The lookup follows the scene change.
    EXPECT_FALSE(storyApp);
    ASSERT_NE(Aplikacija::Instance(), nullptr);
    EXPECT_EQ(&Aplikacija::Instance()->Owner().Root(), game.engine.Find("Aplikacija"));
}

TEST_F(AplikacijaTest, LinksGoThroughTheOpenerAndAnEmptyOneIsAnError) {
    LoadWithBook("EndMenu", kApp);
    app->GoToPrivacyPolicy();
    app->CrossPromotion();
    app->ReportProblem();
    app->Rate();
    // The policy and promotion pages append a path to their base address, the report wraps the
    // mail address in a mailto link with a subject, and the rating address is opened as it is.
    EXPECT_EQ(game.urls.opened,
              (std::vector<std::string>{
                  "https://maker.example/privacy-policy", "https://go.example/FablewoodPromo",
                  "mailto:help@maker.example?subject=FablewoodHeartline", "https://store.example/rate"}));
    app->LikeUsOnTwitter();
    // Still four: the missing link was reported and never reached the opener.
    EXPECT_EQ(game.urls.opened.size(), 4u);
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error),
              (std::vector<std::string>{"Aplikacija.LikeUsOnTwitter: no link set"}));
}

TEST_F(AplikacijaTest, EndMenuEventsCarryTheChapterIndex) {
    LoadWithBook("EndMenu", kApp);
    app->FlurryEventFromEndMenu("EndMenuShare");
    GlobalVariables::storyBook->SetCurrentChapter(2);
    app->FlurryEventFromEndMenu("EndMenuShare");
    // The zero-based chapter index is appended straight to the event name, so cursor 2 gives
    // "EndMenuShare2" and the untouched cursor gives 0.
    EXPECT_EQ(game.HostCalls(),
              (std::vector<std::string>{"flurryAnalytics(EndMenuShare0)", "flurryAnalytics(EndMenuShare2)"}));
}

std::string PictureLayout(const std::string& sprite) {
    return R"(<Layout>
  <Object name="Aplikacija"><Component type="TemplateStory.Aplikacija"/></Object>
  <Object name="Moment"><Component type="Image" sprite=")" +
           sprite + R"("/></Object>
</Layout>)";
}

class MomentPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A red 4 x 2 sheet whose right half, x 2 to 3, is the sprite. Sheet pixel (2, 0) becomes
        // sprite pixel (0, 0) and (3, 1) becomes (1, 1), so a wrong offset would show up as red.
        platform::Picture sheet(4, 2, {1, 0, 0, 1});
        sheet.SetPixel(2, 0, {0, 1, 0, 1});
        sheet.SetPixel(3, 1, {0, 0, 1, 0.5f});
        std::filesystem::create_directories(game.content.Path() / "TemplateStory/Texture");
        ASSERT_TRUE(sheet.SavePng(game.content.Path() / "TemplateStory/Texture/Moments.png"));
        game.Write("TemplateStory/Texture/Moments.sheet.xml",
                   R"(<sheet image="Moments.png"><sprite name="Moment_2" x="2" y="0" w="2" h="2"/></sheet>)");
    }
    // Loads the scene anew for each sprite, then passes the Image component to DownloadMoment as
    // the gallery would.
    void Save(const std::string& sprite) {
        game.WriteLayout("Gallery", PictureLayout(sprite));
        game.Load("Gallery");
        Aplikacija::Instance()->DownloadMoment(game.engine.Find("Moment")->GetComponent<engine::Image>());
    }
    std::filesystem::path Data() const { return game.content.Path() / "data"; }

    testsupport::GameScene game;
};

TEST_F(MomentPictureTest, SavesTheSpritesPixelsAndHandsTheFileToTheGallery) {
    Save("TemplateStory/Texture/Moments/Moment_2");
    // The file takes the last part of the sprite's path as its name. Built as text because the
    // host call and the log are compared with it letter by letter.
    std::string path = Data().string() + "/Moment_2.png";
    std::optional<platform::Picture> saved = platform::Picture::Load(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), 2);
    EXPECT_EQ(saved->Height(), 2);
    EXPECT_EQ(saved->PixelAt(0, 0), (platform::Color{0, 1, 0, 1}));
    EXPECT_EQ(saved->PixelAt(1, 1), (platform::Color{0, 0, 1, 1}));  // without alpha
    EXPECT_EQ(game.HostCalls(), (std::vector<std::string>{"SaveToSD(" + path + ", FablewoodMoments)"}));
    EXPECT_TRUE(game.log.Contains("CLICKED  Moment"));
    EXPECT_TRUE(game.log.Contains("nameOfS Moment_2"));
    EXPECT_TRUE(game.log.Contains("PATH " + path));
}

TEST_F(MomentPictureTest, AFailedHostKeepsTheFile) {
    // Has to come before Save, which already makes the host call. The picture is written before
    // that call, so a failure there leaves the file in place.
    game.FailHost();
    Save("TemplateStory/Texture/Moments/Moment_2");
    EXPECT_TRUE(std::filesystem::exists(Data() / "Moment_2.png"));
    EXPECT_TRUE(game.log.Contains("Error Contacting Android!"));
}

TEST_F(MomentPictureTest, NamesThatCouldLeaveTheDataFolderAreRefused) {
    for (const char* sprite : {"", "TemplateStory/Texture/Moments/..", "TemplateStory/Texture/Moments/a\\b",
                               "TemplateStory/Texture/Moments/"}) {
        // Cleared in each pass so that the count of one error belongs to this sprite alone.
        game.log.Clear();
        Save(sprite);
        EXPECT_EQ(game.log.Texts(platform::LogChannel::Error).size(), 1u) << sprite;
    }
    // The refusal comes before anything is written: not even the data folder is created, and the
    // host is not called.
    EXPECT_FALSE(std::filesystem::exists(Data()));
    EXPECT_TRUE(game.HostCalls().empty());
}

}  // namespace
