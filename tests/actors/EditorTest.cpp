// The avatar editor: its lists from the catalogue, the start in the saved look, swipes and colour
// taps on the rig, storing the choices, the avatar's name and the name panel.
#include <gtest/gtest.h>

#include <functional>

#include "actors/EditorScene.h"
#include "actors/NameSetter.h"
#include "engine/ui/InputField.h"
#include "progress/GlobalVariables.h"

namespace {

using namespace TemplateStory;
using testsupport::EditorScene;
using Texts = std::vector<std::string>;

// Ids run from "0" and red rises by 10 for each, so colour 3 is (30, 20, 30) and no two are alike.
// Red stays within 255 up to a count of 26.
void Colours(OrderedMap<MyColor>& catalogue, int count) {
    for (int i = 0; i < count; ++i) {
        catalogue.Insert(std::to_string(i), MyColor(std::to_string(i), 10 * i, 20, 30));
    }
}

// One catalogue and the pages it should give: fill changes the empty book, list names the page
// list to read, and pages is the text expected from EditorScene::Pages.
struct ListCase {
    std::string label;
    std::function<void(StoryBook&)> fill;
    std::string list;
    std::string pages;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const ListCase& c, std::ostream* out) { *out << c.label; }
};

class EditorListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(EditorListTest, BuildsThePagesFromTheCatalogue) {
    EditorScene scene;
    // The catalogue has to be filled before Load, since the pages are built while the editor
    // opens.
    GetParam().fill(scene.book);
    scene.Load();
    EXPECT_EQ(scene.Pages(GetParam().list), GetParam().pages);
    EXPECT_EQ(scene.Infos("Page"), Texts{});
}

// Colour lists put two ids on a page, so five colours need three pages and the last slot is
// hidden. With no entries at all the template stays in place, unfilled and hidden.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, EditorListTest,
    ::testing::Values(ListCase{"ThreeHairStyles",
                               [](StoryBook& b) {
                                   // Gaps in the ids show that a page is named by its id but
                                   // labelled by its position, from 1: id "9" reads 3.
                                   for (const char* id : {"0", "4", "9"}) {
                                       b.AddHairType(HairType(id, "HairBack01", "HairFront1", "null"));
                                   }
                               },
                               "HairType", "0=1 4=2 9=3"},
                      ListCase{"OutfitsWithoutTheTwoCostumes",
                               [](StoryBook& b) {
                                   // CostumeRed and CostumeBlue get no page, and the labels count
                                   // the pages that remain, so id "2" is labelled 2 and not 3.
                                   b.AddClothesType(ClothesType("0", "Costume01"));
                                   b.AddClothesType(ClothesType("1", "CostumeRed"));
                                   b.AddClothesType(ClothesType("2", "Costume02"));
                                   b.AddClothesType(ClothesType("3", "CostumeBlue"));
                               },
                               "Clothes", "0=1 2=2"},
                      ListCase{"AccessoriesStartWithNone",
                               [](StoryBook& b) {
                                   // The first accessory is labelled X whatever its id, and
                                   // numbering starts with the second.
                                   for (const char* id : {"A", "B", "C"}) {
                                       b.AddHairAccessories(HairAccessories(id, id));
                                   }
                               },
                               "Accessories", "A=X B=1 C=2"},
                      ListCase{"FourColoursTwoPages", [](StoryBook& b) { Colours(b.dicColorSkin, 4); },
                               "SkinColor", "Item_00[0,1] Item_00(Clone)[2,3]"},
                      ListCase{"FiveColoursHideTheLastSlot", [](StoryBook& b) { Colours(b.dicColorHair, 5); },
                               "HairColor", "Item_00[0,1] Item_00(Clone)[2,3] Item_00(Clone)[4,-]"},
                      ListCase{"AnEmptyCatalogueHidesTheTemplate", [](StoryBook&) {}, "Accessories",
                               "Item_00=?(hidden)"}),
    [](const auto& info) { return info.param.label; });

// Four of each feature; the saved look given as (key, id).
void OpenFour(EditorScene& scene, const std::vector<std::pair<std::string, std::string>>& saved = {},
              const std::string& chapter = "1", const std::string& sceneName = "scene_1") {
    for (int i = 0; i < 4; ++i) {
        const std::string id = std::to_string(i);
        // Even ids use HairBack01 and odd ones HairBack02, so a move from one page to the next
        // changes the visible piece. Clothes ids start at 0 and costumes at 1: id "3" wears
        // Costume04.
        scene.book.AddHairType(HairType(id, i % 2 ? "HairBack02" : "HairBack01", "HairFront1", "null"));
        scene.book.AddClothesType(ClothesType(id, "Costume0" + std::to_string(i + 1)));
        scene.book.AddHairAccessories(HairAccessories(id, i == 0 ? "None" : "Crimson"));
    }
    Colours(scene.book.dicColorSkin, 4);
    Colours(scene.book.dicColorHair, 4);
    Colours(scene.book.dicColorWings, 4);
    for (const auto& [key, id] : saved) {
        // The setter takes the value first and the key second, the reverse of the pair. It runs
        // before Load because the editor reads the saved look when it opens.
        GlobalVariables::SetAvatartParameter(id, key);
    }
    scene.Load(chapter, sceneName);
}

// Looks at the whole chain of parents, so a piece inside a hidden holder counts as not shown.
bool Shown(const EditorScene& scene, const std::string& path) {
    return scene.At(path).ActiveInHierarchy();
}

// saved is used as the id of both the hair and the outfit; reports lists the page lines expected
// after the scroll, and page is where the hair list ends up.
struct StartCase {
    std::string label, saved;
    Texts reports;
    int page;
    std::string back;  // the hair piece shown

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const StartCase& c, std::ostream* out) { *out << c.label; }
};

class EditorStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(EditorStartTest, DressesTheSavedLookAndScrollsToItATenthOfASecondLater) {
    const StartCase& c = GetParam();
    EditorScene scene;
    // The accessory has no saved value and falls back to "0". Choices are already set right after
    // loading, while the page reports wait for the delayed scroll that Settle steps past.
    OpenFour(scene,
             {{"AvatartHairType", c.saved}, {"AvatartClothesType", c.saved}, {"AvatarSkinColor", "2"}});
    EXPECT_EQ(scene.Infos("Page"), Texts{});  // not yet
    EXPECT_EQ(scene.Editor().chooseHairType, c.saved);
    EXPECT_EQ(scene.Editor().chooseSkinColor, "2");
    EXPECT_EQ(scene.Editor().chooseHairAccessories, "0");
    scene.Settle();
    EXPECT_EQ(scene.Infos("Page"), c.reports);
    EXPECT_EQ(scene.At("Canvas/Panel/Editor/HairType").GetComponent<engine::PageSnapList>()->CurrentPage(),
              c.page);
    EXPECT_TRUE(Shown(scene, "Actors/Me/Me/HOLDER_HairBack/" + c.back));
    EXPECT_EQ(scene.Editor().chooseHairType, c.saved);  // an unknown id is kept, to be written back
    // The layout declares this button without switching it off, so the editor must have hidden it.
    EXPECT_FALSE(Shown(scene, "Canvas/Panel/Editor/ButtonReset"));
}

// "0" is the page the lists open on, so no move is reported. "3" moves the hair and outfit lists,
// with one line from each. "7" matches no page: the list stays at 0 and HairBack01 stays on,
// though the choice still reads "7".
INSTANTIATE_TEST_SUITE_P(SavedIds, EditorStartTest,
                         ::testing::Values(StartCase{"OnTheFirstPage", "0", {}, 0, "HairBack01"},
                                           StartCase{
                                               "OnPageThree", "3", {"Page: 3", "PageC: 3"}, 3, "HairBack02"},
                                           StartCase{"OnNoPage", "7", {}, 0, "HairBack01"}),
                         [](const auto& info) { return info.param.label; });

TEST(EditorStart, ASavedIdTheCatalogueLacksIsNamedAndThatFeatureLeftAlone) {
    EditorScene scene;
    OpenFour(scene, {{"AvatarSkinColor", "9"}});
    EXPECT_EQ(scene.Errors(),
              Texts{"ActorControl: the avatar setting \"AvatarSkinColor\" holds \"9\", which the "
                    "catalogue lacks; that part of the look is left as it is"});
    // Confirming writes the unknown id back as it was, so the saved setting isn't lost or replaced
    // by a default.
    scene.Editor().SetAllParamOK();
    EXPECT_EQ(GlobalVariables::GetAvatarSkinColorKey(), "9");
}

TEST(EditorHandlers, ASwipeDressesTheRigAndTheSamePageChangesNothing) {
    EditorScene scene;
    OpenFour(scene);
    scene.Settle();
    EditorChapterManager& editor = scene.Editor();
    // The list already stands on page 0, so the handler reports nothing.
    editor.OnScrollSnapHairType(0);
    EXPECT_EQ(scene.Infos("Page"), Texts{});
    // A swipe of -1 goes forward, from page 0 to page 1. It drives the list itself, so the link
    // from the list to the handler is covered too; the two calls below go straight to the
    // handlers.
    scene.game.engine.Find("Canvas/Panel/Editor/HairType")->GetComponent<engine::PageSnapList>()->Swipe(-1);
    EXPECT_EQ(scene.Infos("Page"), Texts{"Page: 1"});
    EXPECT_EQ(editor.chooseHairType, "1");
    EXPECT_TRUE(Shown(scene, "Actors/Me/Me/HOLDER_HairBack/HairBack02"));
    editor.OnScrollSnapHairAccessories(2);
    editor.OnScrollSnapClothesType(3);
    EXPECT_EQ(scene.Infos("Page"), (Texts{"Page: 1", "PageA: 2", "PageC: 3"}));
    EXPECT_EQ(editor.chooseHairAccessories, "2");
    EXPECT_EQ(editor.chooseClothesType, "3");
    EXPECT_EQ(GlobalVariables::GetAvatartHairTypeKey(), "0");  // nothing stored yet
}

TEST(EditorHandlers, AColourTapDressesTheRigAndANameOutsideTheCatalogueChangesNothing) {
    EditorScene scene;
    // Chapter 11 is past the point where wings appear, so the wing colours are visible and can be
    // tapped.
    OpenFour(scene, {}, "11");  // with wings
    scene.Settle();
    // The slots were renamed to their colour ids when the pages were built. With two on a page,
    // "2" and "3" are on the cloned second page.
    scene.game.engine.Tap("Canvas/Panel/Editor/SkinColor/List/Item_00(Clone)/3");
    scene.Step();
    EXPECT_EQ(scene.Editor().chooseSkinColor, "3");
    // Compared with the catalogue's own colour, so the check holds whatever scale the colour is
    // kept in.
    EXPECT_EQ(scene.At("Actors/Me/Me/SKIN_Head").GetComponent<engine::SpriteMeshRenderer>()->Color(),
              scene.book.GetSkinColor("3")->col);
    scene.game.engine.Tap("Canvas/Panel/Editor/Wings/WingsColor/List/Item_00/1");
    scene.game.engine.Tap("Canvas/Panel/Editor/HairColor/List/Item_00(Clone)/2");
    scene.Step();
    EXPECT_EQ(scene.Editor().chooseWingsColor, "1");
    EXPECT_EQ(scene.Editor().chooseHairColor, "2");
    // The picker reads the id from the name of the tapped object. As "x" is no id, the choice
    // stays at "3" and the name is reported.
    scene.At("Canvas/Panel/Editor/SkinColor/List/Item_00/0").SetName("x");
    scene.game.engine.Tap("Canvas/Panel/Editor/SkinColor/List/Item_00/x");
    scene.Step();
    EXPECT_EQ(scene.Editor().chooseSkinColor, "3");
    EXPECT_EQ(scene.Errors().back(),
              "EditorChapterManager: \"x\" is no skin colour of the avatar catalogue; "
              "nothing changes");
}

TEST(EditorHandlers, ConfirmingStoresEveryChoiceEvenTheHiddenWingColour) {
    EditorScene scene;
    // Scene 67b of chapter 10 comes just before the wings, so their list is hidden while a wing
    // colour is already saved.
    OpenFour(scene, {{"AvatarWingsColor", "3"}}, "10", "scene_67b");
    scene.Settle();
    EXPECT_FALSE(Shown(scene, "Canvas/Panel/Editor/Wings"));
    // The letter after the scene number is dropped: "scene_67b" is logged as 67.
    EXPECT_EQ(scene.Infos("ID OF SCENE"), (Texts{"ID OF SCENE 67", "ID OF SCENE 67"}));  // rig and editor
    EditorChapterManager& editor = scene.Editor();
    editor.OnScrollSnapHairType(2);
    editor.OnScrollSnapClothesType(1);
    editor.OnScrollSnapHairAccessories(3);
    scene.game.engine.Tap("Canvas/Panel/Editor/SkinColor/List/Item_00/1");
    scene.Step();
    // The tap has changed the choice but not the stored value, which waits for SetAllParamOK.
    EXPECT_EQ(GlobalVariables::GetAvatarSkinColorKey(), "0");
    editor.SetAllParamOK();
    // Hair "2", skin "1", outfit "1" and accessory "3" come from the handlers and the tap. The
    // hair colour was never touched and keeps its default "0", and the wing colour keeps the saved
    // "3".
    EXPECT_EQ(
        (Texts{GlobalVariables::GetAvatartHairTypeKey(), GlobalVariables::GetAvatarSkinColorKey(),
               GlobalVariables::GetAvatartHairColorKey(), GlobalVariables::GetAvatartClothesTypeKey(),
               GlobalVariables::GetAvatartHairAccessoriesKey(), GlobalVariables::GetAvatarWingsColorKey()}),
        (Texts{"2", "1", "0", "1", "3", "3"}));
}

TEST(EditorWings, TheWingListFollowsTheStory) {
    struct Case {
        std::string chapter, scene;
        bool shown;
    };
    // Chapter 9 stays without wings even at scene 90, so the scene number counts only within
    // chapter 10, where 68a is enough. In chapter 11 scene 1 will do. A chapter that isn't a
    // number gives no wings.
    for (const Case& c : {Case{"9", "scene_90", false}, Case{"10", "scene_68a", true},
                          Case{"11", "scene_1", true}, Case{"x", "scene_1", false}}) {
        EditorScene scene;
        OpenFour(scene, {}, c.chapter, c.scene);
        EXPECT_EQ(Shown(scene, "Canvas/Panel/Editor/Wings"), c.shown) << c.chapter << " " << c.scene;
    }
}

TEST(EditorName, TheTypedNameIsStoredAndShownAndAnEmptyOneRefused) {
    EditorScene scene;
    // Set before the scene loads, because the label takes the stored name when the editor opens.
    GlobalVariables::SetMyAvatartName("Avatar");
    OpenFour(scene);
    EXPECT_EQ(scene.At("Canvas/Panel/Editor/AvatarName").GetComponent<engine::Text>()->GetText(), "Avatar");
    engine::Object& field = scene.At("Canvas/Panel/Editor/NameField");
    field.GetComponent<engine::InputField>()->SetText("Lark");
    // The method is handed the field's object and reads the text from its InputField. The name is
    // stored at once, without SetAllParamOK.
    scene.Editor().SetMyAvatarName(&field);
    EXPECT_EQ(scene.At("Canvas/Panel/Editor/AvatarName").GetComponent<engine::Text>()->GetText(), "Lark");
    EXPECT_EQ(scene.game.store->GetString("myAvatarName", ""), "Lark");
    // An empty text leaves the label at "Lark" and logs an error.
    field.GetComponent<engine::InputField>()->SetText("");
    scene.Editor().SetMyAvatarName(&field);
    EXPECT_EQ(scene.At("Canvas/Panel/Editor/AvatarName").GetComponent<engine::Text>()->GetText(), "Lark");
    EXPECT_EQ(scene.Errors().back(), "Invalid Format - prazan string");
}

TEST(EditorName, TheNamePanelGoesBackToTheSettingsOnlyWhenOpenedFromThere) {
    testsupport::GameScene game;
    engine::Object& panel = game.engine.CreateObject("NamePanel");
    engine::Object& back = game.engine.CreateObject("Settings");
    auto& button = back.AddComponent<engine::Button>();
    int pressed = 0;
    // Counts the presses that SetName causes through settingsButton, which stands in for going
    // back to the settings.
    button.OnClick().AddListener([&](const engine::Argument&) { ++pressed; });
    auto& setter = panel.AddComponent<NameSetter>();
    setter.settingsButton = button;
    setter.SetName();
    EXPECT_EQ(pressed, 0);
    // The flag is set by a message with the method's name to the panel object, and it has to
    // arrive before SetName. Without it the first call pressed nothing; with it the second presses
    // once.
    panel.SendMessage("SetIsOpenedFromSettings", true);
    setter.SetName();
    EXPECT_EQ(pressed, 1);
}

}  // namespace
