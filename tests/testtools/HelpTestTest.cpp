// The testers' panel: when it shows, the chapter selector, the scene and item buttons, the cursor
// keys it writes, and the tester-names setting it reads.
#include "testtools/HelpTest.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Object.h"
#include "engine/media/SpritePictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/KeyValueStore.h"
#include "progress/GlobalVariables.h"
#include "support/GameScene.h"
#include "support/Paths.h"

namespace {

using TemplateStory::GlobalVariables;
using TemplateStory::HelpTest;

// The selector, the panel and both button rows are children of this object; listener targets and
// At() build their paths on it.
constexpr const char* kM = "Canvas/MainMenu";

// Lays out one row of buttons named by their number, each with a text and four click listeners.
// The first calls the panel with the button itself as argument; the next three activate Spare1 to
// Spare3. The listener test reads the flags in this order, so changing it changes the expected
// strings.
std::string Buttons(const char* holder) {
    std::string xml = fmt::format(R"(<Object name="{}">)", holder);
    for (int i = 0; i < HelpTest::kButtons; ++i) {
        std::string listener =
            fmt::format(R"(<Listener event="onClick" target="{}/TestON" component="TemplateStory.HelpTest"
                method="SetNextSceneParam" object="{}/{}/{}"/>)",
                        kM, kM, holder, i);
        for (int spare = 1; spare < 4; ++spare) {
            listener += fmt::format(
                R"(<Listener event="onClick" target="{}/Spare{}" method="SetActive" bool="true"/>)", kM,
                spare);
        }
        xml += fmt::format(R"(<Object name="{}"><Component type="Button">{}</Component>
            <Object name="Text"><Component type="Text"/></Object></Object>)",
                           i, listener);
    }
    return xml + "</Object>";
}

// TestON starts inactive, so a test that finds it active knows that the game's code switched it
// on. The three spare objects exist only as targets for the extra listeners.
std::string Menu() {
    return fmt::format(R"(<Layout><Object name="Canvas"><Object name="MainMenu">
  <Object name="TestON" active="false"><Component type="TemplateStory.HelpTest"/></Object>
  <Object name="TestChapter"><Component type="Button"/><Object name="Text"><Component type="Text"/></Object></Object>
  <Object name="Spare1"/><Object name="Spare2"/><Object name="Spare3"/>
  {}{}
</Object></Object></Layout>)",
                       Buttons("TestCoshka"), Buttons("TestCoshkaItems"));
}

// A book of `chapters` playable chapters; chapter i has the scenes named in `scenes` (all others one).
void Book(int chapters, const std::vector<std::string>& scenes = {}) {
    GlobalVariables::storyBook = std::make_unique<TemplateStory::StoryBook>();
    // The count is set by hand because filling the list does not change it; with 0 there is a
    // book, but nothing to play.
    GlobalVariables::storyBook->numberOfStoryChapter = chapters;
    for (int c = 0; c < chapters; ++c) {
        auto& chapter = GlobalVariables::storyBook->listChapter.emplace_back();
        for (const std::string& name : scenes.empty() ? std::vector<std::string>{"scene_1"} : scenes) {
            chapter.listStoryScene.emplace_back().nameScene = name;
        }
    }
}

class HelpTestTest : public ::testing::Test {
protected:
    // Call Book() first, because opening the panel picks a chapter from the current book. The name
    // is set before the check, which decides by it whether the panel shows.
    void Open() {
        game.WriteLayout("MainMenu", Menu());
        game.Load("MainMenu");
        GlobalVariables::strMyName = "Qorvanil";
        HelpTest::CheckTestOnBtn();
        panel = game.engine.FindObjectOfType<HelpTest>();
    }
    // Dereferences the result of the search, so the path must exist in the layout.
    engine::Object& At(const std::string& path) { return *game.engine.Find(std::string(kM) + "/" + path); }
    std::string Label(const std::string& path) { return At(path).GetComponent<engine::Text>()->GetText(); }
    // Which of the 18 buttons of `holder` are shown, as 0/1.
    std::string Shown(const std::string& holder) {
        std::string shown;
        for (int i = 0; i < HelpTest::kButtons; ++i) {
            shown += At(fmt::format("{}/{}", holder, i)).ActiveSelf() ? '1' : '0';
        }
        return shown;
    }

    // Being a member, the game is built anew for each test, and its constructor resets the static
    // holders before the test body runs.
    testsupport::GameScene game;
    // Belongs to the engine and is set by Open(); it is null until then.
    HelpTest* panel = nullptr;
};

TEST_F(HelpTestTest, TheSelectorStartsAtTheLastChapterAndWrapsToChapterOne) {
    Book(20);
    Open();
    ASSERT_NE(panel, nullptr);
    // chapNum counts from 0 and the label from 1, so the last of 20 chapters is 19 and reads
    // "Chapter 20". One step further would be 20, past the end, and goes to 0.
    EXPECT_EQ(HelpTest::chapNum, 19);
    EXPECT_EQ(Label("TestChapter/Text"), "Chapter 20");
    panel->SetChapNum();
    EXPECT_EQ(HelpTest::chapNum, 0);
    EXPECT_EQ(Label("TestChapter/Text"), "Chapter 1");
}

TEST_F(HelpTestTest, SceneButtonsFollowTheChapterAndItemShortcutsSwitchTheListeners) {
    Book(1, {"scene_1", "scene_2", "scene_22", "scene_4", "scene_5", "scene_6", "scene_7b"});
    Open();
    // Seven scenes show the first seven buttons and hide the other eleven.
    EXPECT_EQ(Shown("TestCoshka"), "111111100000000000");
    // The label is the scene's name without "scene_", so a suffix such as the "b" survives.
    EXPECT_EQ(Label("TestCoshka/6/Text"), "7b");
    // Writes a button's listeners as 0/1 in layout order: the panel's own first, then Spare1 to
    // Spare3.
    auto enabled = [&](int button) {
        const engine::EventListeners& listeners =
            At(fmt::format("TestCoshka/{}", button)).GetComponent<engine::Button>()->OnClick();
        std::string on;
        for (std::size_t i = 0; i < listeners.PersistentCount(); ++i) {
            on += listeners.PersistentAt(i).enabled ? '1' : '0';
        }
        return on;
    };
    // An ordinary scene keeps the panel's listener with Spare1 and Spare2, while scene_22, on
    // button 2, keeps it with Spare3. The panel's own listener has to stay on in both, or a click
    // would no longer choose the scene.
    EXPECT_EQ(enabled(0), "1110");
    EXPECT_EQ(enabled(2), "1001");
    panel->SetNextSceneParam(&At("TestCoshka/2"));
    // Choosing the scene reveals six item buttons; the seventh character checks that the row stops
    // there.
    EXPECT_EQ(Shown("TestCoshkaItems").substr(0, 7), "1111110");
    // The cursor is read back from the store, which shows that the choice was written there and
    // not just kept in the book. The answer returns to -1, so no earlier choice carries over.
    EXPECT_EQ(game.store->GetInt("currentScene"), 2);
    EXPECT_EQ(game.store->GetInt("currentAnswer"), -1);
}

TEST_F(HelpTestTest, NoPlayableChapterShowsAndChangesNothing) {
    Book(0);
    Open();
    panel->SetChapNum();
    // -1 is the value that the reset gave it, so neither opening nor stepping moved the selector.
    EXPECT_EQ(HelpTest::chapNum, -1);
    EXPECT_EQ(Label("TestChapter/Text"), "");
    EXPECT_TRUE(game.log.Contains("no playable chapter"));
}

TEST_F(HelpTestTest, TheItemButtonWritesWithoutFlushingAndAnUnnumberedButtonChangesNothing) {
    // Declared before the store, so that the store is destroyed first and the folder is removed
    // after it.
    testsupport::TempDir folder;
    auto file = platform::KeyValueStore::Open(folder.Path() / "prefs.db");
    // Starts from a copy of the current services, so that only the store changes and the other
    // fakes stay in place. A file is needed here because a second store opened on it sees only
    // what has been flushed.
    platform::Services services = platform::Services::Current();
    services.store = file.get();
    platform::Services::Install(services);
    Book(1);
    Open();
    panel->SetNextStoryItemIndex(&At("TestCoshkaItems/3"));
    EXPECT_EQ(GlobalVariables::storyBook->GetCurrentNumOfStoryItem(), 3);
    // The book's cursor is already at 3, but the key is not yet in the file: the item button
    // leaves its write pending.
    EXPECT_EQ(platform::KeyValueStore::Open(folder.Path() / "prefs.db")->HasKey("currentStoryItem"), false);
    // This object's name is no number, so the call logs and leaves the cursor alone.
    panel->SetNextSceneParam(&At("TestChapter"));
    EXPECT_TRUE(game.log.Contains("is not a numbered button"));
    EXPECT_EQ(GlobalVariables::storyBook->GetCurrentNumOfStoryItem(), 3);
    panel->SetNextSceneIndex(0);
    // Choosing a scene does flush, and it takes the item from 3 back to 0. The default of -1 tells
    // a stored 0 from a missing key.
    EXPECT_EQ(platform::KeyValueStore::Open(folder.Path() / "prefs.db")->GetInt("currentStoryItem", -1), 0);
}

TEST_F(HelpTestTest, ScreenShotsAreNamedByLocalTimeAndNeedAScreenAndResetEmptiesTheStore) {
    Book(1);
    Open();
    std::filesystem::path folder = platform::Services::Current().dataFolder / "DataSave";
    HelpTest::SaveScreenShoot();  // headless: no screen
    EXPECT_TRUE(game.log.Contains("no screen to capture"));
    // The folder itself may exist or not; what matters is that no picture was left in it.
    EXPECT_FALSE(std::filesystem::exists(folder) && !std::filesystem::is_empty(folder));

    using namespace std::chrono;
    game.clock.Set(sys_days(year(2026) / 3 / 4) + hours(4) + minutes(5) + seconds(6));
    // The clock holds 4:05:06 UTC; 3600 seconds more make it 5:05:06 local time. The file name
    // ends in 5_5_6 because its parts are written without leading zeros.
    game.clock.SetUtcOffset(3600);
    // Stands in for a screen, so that a headless run has a small picture to save.
    engine::SpritePictures::Of(game.engine).SetScreenCapture([] { return platform::Picture(2, 2); });
    HelpTest::SaveScreenShoot();
    EXPECT_TRUE(std::filesystem::exists(folder / "scr_2026_3_4_5_5_6.png"));
    EXPECT_TRUE(game.log.Contains("--- TakeScreenShot : scr_2026_3_4_5_5_6.png"));

    HelpTest::ResetSavedData();
    EXPECT_TRUE(game.store->Entries().empty());
}

// One run of the tester-names test: the setting file's text, the player's name and whether the
// panel should then show. The label also becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct NamesCase {
    const char* label;
    const char* file;  // null: no setting file
    const char* name;
    bool shown;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const NamesCase& c, std::ostream* out) { *out << c.label; }
};

class TesterNamesTest : public HelpTestTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(TesterNamesTest, ThePanelNameComesFromTheSetting) {
    if (GetParam().file != nullptr) {
        // Written before Open(), so that the setting is in place when the panel is first checked.
        game.Write("TemplateStory/XML/TestTools.xml", GetParam().file);
    }
    Book(1);
    Open();
    // Open() assigned the name directly and asked for the check itself; SetMyName has to bring the
    // panel up to date without that extra call.
    GlobalVariables::SetMyName(GetParam().name);
    EXPECT_EQ(At("TestON").ActiveSelf(), GetParam().shown);
    // A panel that is already showing must disappear again once the name no longer matches.
    GlobalVariables::SetMyName("Someone");
    EXPECT_FALSE(At("TestON").ActiveSelf());
}

// With no file the built-in name opens the panel. A custom name replaces the built-in one and does
// not add to it: with "Lab" set, "Lab" gets in and the default name is refused.
INSTANTIATE_TEST_SUITE_P(
    Settings, TesterNamesTest,
    ::testing::Values(NamesCase{"AbsentDefault", nullptr, "Qorvanil", true},
                      NamesCase{"Custom", R"(<testTools panelName="Lab"/>)", "Lab", true},
                      NamesCase{"CustomRefusesTheDefault", R"(<testTools panelName="Lab"/>)", "Qorvanil",
                                false},
                      NamesCase{"EmptySwitchesOff", R"(<testTools panelName=""/>)", "Qorvanil", false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
