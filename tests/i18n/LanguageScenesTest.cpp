// The language manager across real scene loads: what each scene's start does to the two holders.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "i18n/LanguageManager.h"
#include "progress/GlobalVariables.h"
#include "support/GameScene.h"

namespace {

using namespace TemplateStory;

// The tables and layouts are written in the constructor, before a scene loads. A test can
// therefore still replace a layout, as long as it does so before its first Load.
class LanguageScenesTest : public ::testing::Test {
protected:
    LanguageScenesTest() {
        game.Write("TemplateStory/XML/Language/Language_fr.xml", Table("fr"));
        game.Write("TemplateStory/XML/Language/Language_usa.xml", Table("usa"));
        game.WriteLayout("Loading", R"(<Layout><Object name="LoadingScreen">
  <Component type="TemplateStory.LanguageManager" fallBackFont="Fallback" koreanFont="Korean"/>
</Object></Layout>)");
        // The button sends the text _fr to SetChangeLanguageSceneMenu on Canvas, where the manager
        // sits. The label starts as "?", so a test that reads real text from it knows the text was
        // put there at run time.
        game.WriteLayout("MainMenu", R"(<Layout><Object name="Canvas">
  <Component type="TemplateStory.LanguageManager" fallBackFont="Fallback" koreanFont="Korean">
    <List setting="arrAllMeniWithLanguage"><Item path="Canvas/StartLanguage"/></List>
  </Component>
  <Object name="StartLanguage">
    <Component type="TemplateStory.Language_StartLanguage" chooseLanguage="Canvas/StartLanguage/Label"/>
    <Object name="Label"><Component type="Text" text="?" font="Regular"/></Object>
    <Object name="_fr"><Component type="Button">
      <Listener event="onClick" target="Canvas" method="SetChangeLanguageSceneMenu" text="_fr"/>
    </Component></Object>
  </Object>
</Object></Layout>)");
    }
    // Builds 31 entries, each made of the code and its own index. A label reading "usa 7" thus
    // shows both which table was used and which entry.
    static std::string Table(const std::string& code) {
        std::string xml = "<language>";
        for (int i = 0; i < 31; ++i) {
            xml += "<s>" + code + " " + std::to_string(i) + "</s>";
        }
        return xml + "</language>";
    }
    std::string Label() const {
        return game.engine.Find("Canvas/StartLanguage/Label")->GetComponent<engine::Text>()->GetText();
    }

    testsupport::GameScene game;
};

TEST_F(LanguageScenesTest, FirstRunStartsInUsaAndAChoiceSticksForTheNextRun) {
    game.Load("Loading");
    EXPECT_EQ(LanguageManager::chosenLanguage, "");
    game.Load("MainMenu");
    EXPECT_EQ(LanguageManager::chosenLanguage, "_usa");
    EXPECT_EQ(Label(), "usa 7");

    game.engine.Tap("Canvas/StartLanguage/_fr");
    game.Step();
    EXPECT_EQ(Label(), "fr 7");
    EXPECT_EQ(game.store->GetString("choosenLanguage"), "_fr");

    // Loading the first scene again plays the part of the next run. With a choice now saved,
    // chosenLanguage is _fr and not empty as before, and chooseLanguage holds entry 7 of the
    // French table.
    game.Load("Loading");
    EXPECT_EQ(LanguageManager::chosenLanguage, "_fr");
    EXPECT_EQ(LanguageManager::chooseLanguage, "fr 7");
}

TEST_F(LanguageScenesTest, DisabledManagerIgnoresSceneLoads) {
    game.WriteLayout("Loading", R"(<Layout><Object name="LoadingScreen">
  <Component type="TemplateStory.LanguageManager" enabled="false"/>
</Object></Layout>)");
    // A running manager would act on this saved choice and give "fr 7", so the unchanged English
    // prompt shows that it did nothing.
    game.store->SetString("choosenLanguage", "_fr");
    game.Load("Loading");
    EXPECT_EQ(LanguageManager::chosenLanguage, "_eng");
    EXPECT_EQ(LanguageManager::chooseLanguage, "Choose story language:");
}

}  // namespace
