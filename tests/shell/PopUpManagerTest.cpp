/*
 * Checks that each kind of pop-up shows the right panel, buttons and text, and that confirming a
 * promotion opens the promoted game's link. The tests load a layout in which the pop-up starts
 * hidden, then replace the global story book with one holding a single promoted chapter.
 * ShowPromotion finds that chapter by name and takes its title from the current language;
 * ConfirmFinishPrevios later opens its link. The book and the language are global, so they must be
 * set before the pop-up call.
 */
#include "shell/PopUpManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "progress/GlobalVariables.h"
#include "support/GameScene.h"

namespace {

using TemplateStory::PopUpManager;

// Has no clips or transitions: the tests read the "IsOpen" flag and never wait for an animation,
// so one resting state is enough.
constexpr const char* kPanel = R"(<controller>
  <parameter name="IsOpen" type="bool"/>
  <layer name="Base" default="Closed"><state name="Closed"/></layer>
</controller>)";

// The children of PopUp are visible by default, so a pop-up kind has to hide the ones it doesn't
// want as well as show its own. Their order here fixes the order of names in the expected strings.
constexpr const char* kLayout = R"(<Layout>
  <Object name="Canvas">
    <Component type="TemplateStory.MenuManager"/>
    <Object name="PopUp" active="false">
      <Component type="Animator" controller="TemplateStory/Animations/Panel"/>
      <Component type="TemplateStory.PopUpManager" textMessageUpdate="Canvas/PopUp/PanelUpdate/TextMessage"
        textMessagePromotion="Canvas/PopUp/PanelPromotion/TextTitle" promotionImage="Canvas/PopUp/PanelPromotion/Image"
        panelUpdate="Canvas/PopUp/PanelUpdate" panelPromotion="Canvas/PopUp/PanelPromotion"
        btnUpdate="Canvas/PopUp/BtnUpdate" btnPromotion="Canvas/PopUp/BtnPromotion"
        btnClose="Canvas/PopUp/BtnClose" btnChapters="Canvas/PopUp/BtnChapters"/>
      <Object name="PanelUpdate"><Object name="TextMessage"><Component type="Text"/></Object></Object>
      <Object name="PanelPromotion">
        <Object name="TextTitle"><Component type="Text"/></Object>
        <Object name="Image"><Component type="Image"/></Object>
      </Object>
      <Object name="BtnUpdate"><Component type="Button"/></Object>
      <Object name="BtnPromotion"><Component type="Button"/></Object>
      <Object name="BtnClose"><Component type="Button"/></Object>
      <Object name="BtnChapters"><Component type="Button"/></Object>
    </Object>
  </Object>
</Layout>)";

struct PopUpCase {
    const char* label;
    // A function rather than a method name, since ShowPromotion takes an argument and the other
    // calls don't.
    std::function<void(PopUpManager&)> show;
    // Lists direct children alone, separated by single spaces; the text and image inside a panel
    // aren't reported.
    const char* shown;  // the pop-up's children shown afterwards, in order
    const char* message;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const PopUpCase& c, std::ostream* out) { *out << c.label; }
};

// GoBackToChapters and FinishPrevious share the same message and differ in their one button, so
// the button list is what tells them apart. Promotion is asked for by the chapter's name,
// "marrowgate", but shows its translated title, "Marrowgate".
const PopUpCase kPopUps[] = {
    {"Update", [](PopUpManager& p) { p.ShowUpdate(); }, "PanelUpdate BtnUpdate BtnClose",
     "New chapter available"},
    {"GoBackToChapters", [](PopUpManager& p) { p.ShowGoBackToChapters(); }, "PanelUpdate BtnChapters",
     "Complete all previous chapters!"},
    {"FinishPrevious", [](PopUpManager& p) { p.ShowFinishPrevious(); }, "PanelUpdate BtnClose",
     "Complete all previous chapters!"},
    {"Promotion", [](PopUpManager& p) { p.ShowPromotion("marrowgate"); },
     "PanelPromotion BtnPromotion BtnClose", "Marrowgate"},
};

class PopUpTest : public ::testing::TestWithParam<PopUpCase> {};

TEST_P(PopUpTest, ShowsItsPanelAndButtons) {
    const PopUpCase& row = GetParam();
    testsupport::GameScene game;
    game.Write("TemplateStory/Animations/Panel.controller.xml", kPanel);
    game.WriteLayout("MainMenu", kLayout);
    game.Load("MainMenu");
    // A reference to the global pointer, so the assignment below replaces the book the whole
    // program sees and destroys the old one. It is done after loading, so the chapter list holds
    // nothing but the promoted entry.
    auto& book = TemplateStory::GlobalVariables::storyBook;
    book = std::make_unique<TemplateStory::StoryBook>();
    auto& promoted = book->listChapter.emplace_back();
    promoted.name = "marrowgate";
    promoted.linkgp = "https://store.example/marrowgate";
    promoted.dicNameLanguages.Insert("_usa", "Marrowgate");
    // Must equal the key used for the title above; the expected "Marrowgate" is stored under
    // "_usa".
    TemplateStory::GeneralGlobalVariables::strMyLanguage = "_usa";

    engine::Object* popUp = game.engine.Find("Canvas/PopUp");
    // The pop-up is still inactive here, so its component is called on a hidden object, and the
    // call itself has to activate it and set "IsOpen".
    row.show(*popUp->GetComponent<PopUpManager>());
    EXPECT_TRUE(popUp->ActiveSelf());
    EXPECT_TRUE(popUp->GetComponent<engine::Animator>()->GetBool("IsOpen"));
    std::string shown;
    for (std::size_t i = 0; i < popUp->ChildCount(); ++i) {
        if (popUp->Child(i).ActiveSelf()) {
            // The space goes before every name but the first, which gives "PanelUpdate
            // BtnChapters" without a trailing space to match the row.
            shown += (shown.empty() ? "" : " ") + popUp->Child(i).Name();
        }
    }
    EXPECT_EQ(shown, row.shown);
    // Promotions write to their own title text, the other three kinds to the shared message in
    // PanelUpdate, so the row's label decides which one is read.
    std::string text = std::string(row.label) == "Promotion"
                           ? game.engine.Find("Canvas/PopUp/PanelPromotion/TextTitle")
                                 ->GetComponent<engine::Text>()
                                 ->GetText()
                           : game.engine.Find("Canvas/PopUp/PanelUpdate/TextMessage")
                                 ->GetComponent<engine::Text>()
                                 ->GetText();
    EXPECT_EQ(text, row.message);
}

INSTANTIATE_TEST_SUITE_P(PopUps, PopUpTest, ::testing::ValuesIn(kPopUps),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PopUpLinkTest, ThePromotedGamesLinkOpensOnConfirm) {
    testsupport::GameScene game;
    game.Write("TemplateStory/Animations/Panel.controller.xml", kPanel);
    game.WriteLayout("MainMenu", kLayout);
    game.Load("MainMenu");
    auto* popUp = game.engine.Find("Canvas/PopUp")->GetComponent<PopUpManager>();
    // Confirming without a promotion must open nothing and log exactly one error.
    popUp->ConfirmFinishPrevios();  // nothing promoted yet
    EXPECT_TRUE(game.urls.opened.empty());
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error).size(), 1u);
    auto& book = TemplateStory::GlobalVariables::storyBook;
    // Without a language entry this time, because the link test never looks at the title.
    book = std::make_unique<TemplateStory::StoryBook>();
    book->listChapter.emplace_back().name = "marrowgate";
    book->listChapter.back().linkgp = "https://store.example/marrowgate";
    popUp->ShowPromotion("marrowgate");
    // The link isn't passed in: the pop-up has to remember the chapter from ShowPromotion.
    // Comparing the whole list also proves that it opened once, and that the earlier confirm added
    // nothing.
    popUp->ConfirmFinishPrevios();
    EXPECT_EQ(game.urls.opened, (std::vector<std::string>{"https://store.example/marrowgate"}));
}

}  // namespace
