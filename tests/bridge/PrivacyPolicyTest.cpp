// The privacy policy: what the resource gives, the panel it fills, and the two links.
#include <gtest/gtest.h>

#include "bridge/PrivacyPolicyLoader.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/GameScene.h"

namespace {

using TemplateStory::PrivacyPolicyLoader;
using TemplateStory::PrivacyPolicyTexts;

// One resource and what should be read from it: strings is the XML between the resources tags, and
// link, body and email are the expected results.
struct ResourceCase {
    const char* label;
    const char* strings;
    const char* link;
    const char* body;
    const char* email;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const ResourceCase& c, std::ostream* out) { *out << c.label; }
};

// Tests the parser alone, with no scene and no file.
class PrivacyResourceTest : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(PrivacyResourceTest, Reads) {
    const ResourceCase& c = GetParam();
    PrivacyPolicyTexts texts =
        PrivacyPolicyTexts::Parse(std::string("<resources>") + c.strings + "</resources>", "privacy_policy");
    EXPECT_EQ(texts.link, c.link);
    EXPECT_EQ(texts.body, c.body);
    EXPECT_EQ(texts.email, c.email);
}

// Account name and body text are joined in document order: B1 before N gives "B1N", while the
// first case starts with "Studio. ". Emails are joined too, a@x and b@x becoming "a@xb@x", but a
// later link replaces an earlier one. A link counts only inside an a element, an unknown name such
// as "other" is skipped, and escaped tags come out as real ones for the rich text. Broken XML
// yields three empty texts and no exception.
INSTANTIATE_TEST_SUITE_P(
    Resources, PrivacyResourceTest,
    ::testing::Values(
        ResourceCase{"Everything",
                     R"(<string name="privacy_policy_link_text"><a>https://a.example</a></string>
                        <string name="name_of_account">Studio. </string><string name="other">x</string>
                        <string name="privacy_policy_body_text">&lt;b&gt;Body&lt;/b&gt;</string>
                        <string name="email">p@a.example</string>)",
                     "https://a.example", "Studio. <b>Body</b>", "p@a.example"},
        ResourceCase{"BodyInDocumentOrderTwoEmailsTheLastLink",
                     R"(<string name="privacy_policy_body_text">B1</string><string name="email">a@x</string>
                        <string name="privacy_policy_link_text"><a>https://1.example</a></string>
                        <string name="name_of_account">N</string><string name="email">b@x</string>
                        <string name="privacy_policy_link_text"><a>https://2.example</a></string>)",
                     "https://2.example", "B1N", "a@xb@x"},
        ResourceCase{"MissingElementsAndALinkWithoutA",
                     R"(<string name="privacy_policy_link_text">https://bare.example</string>)", "", "", ""},
        ResourceCase{"Broken", "<string name=", "", "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// Runs the loader in a small scene whose resource is chosen by the test.
class PrivacyPanelTest : public ::testing::Test {
protected:
    void Load(const std::string& strings) {
        // The resource is written before the scene loads, so it is there when the loader wants it.
        game.Write("privacy_policy.xml", "<resources>" + strings + "</resources>");
        // Body starts with rich text off, which makes it visible that the loader turns it on.
        game.WriteLayout("MainMenu", R"(<Layout><Object name="Canvas">
  <Object name="PrivacyPolicy">
    <Component type="CanvasGroup"/>
    <Component type="TemplateStory.PrivacyPolicyLoader" privacyPanel="Canvas/PrivacyPolicy"
      privacyPolicyTitleText="Canvas/PrivacyPolicy/Title" privacyPolicyText="Canvas/PrivacyPolicy/Content/Body"
      privacyPolicyEmail="Canvas/PrivacyPolicy/Content/Email" contentHolder="Canvas/PrivacyPolicy/Content"/>
    <Object name="Title"><Component type="Text"/></Object>
    <Object name="Content">
      <Object name="Body"><Component type="Text" richText="false"/></Object>
      <Object name="Email"><Component type="Text"/></Object>
    </Object>
  </Object>
</Object></Layout>)");
        game.Load("MainMenu");
        loader = PrivacyPolicyLoader::instance.Get();
        ASSERT_NE(loader, nullptr);
    }
    // The path must exist in the layout, because the result is dereferenced at once.
    engine::Object& At(const std::string& path) { return *game.engine.Find("Canvas/PrivacyPolicy/" + path); }

    testsupport::GameScene game;
    PrivacyPolicyLoader* loader = nullptr;
};

TEST_F(PrivacyPanelTest, StartsHiddenFillsItsTextsAndTurnsTheContentOffAndOnOverTheFrames) {
    Load(R"(<string name="privacy_policy_body_text">Body</string><string name="email">a@x.example</string>
            <string name="email">.org</string>)");
    auto* group = game.engine.Find("Canvas/PrivacyPolicy")->GetComponent<engine::CanvasGroup>();
    // The panel is hidden through its canvas group: fully transparent, letting pointers through
    // and taking no input.
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(group->IsInteractable());
    EXPECT_EQ(At("Title").GetComponent<engine::Text>()->GetText(), "Privacy Policy");
    std::string states;
    for (int frame = 0; frame < 5; ++frame) {
        // The state is read before each step, so the first digit is the state right after the load
        // and the five digits span four steps. Content ends up on.
        states += At("Content").ActiveSelf() ? '1' : '0';
        game.Step();
    }
    EXPECT_EQ(states, "10101");  // read after a frame, then off, on, off, on
    EXPECT_EQ(At("Content/Body").GetComponent<engine::Text>()->GetText(), "Body");
    EXPECT_TRUE(At("Content/Body").GetComponent<engine::Text>()->RichText());
    // The two email strings of the resource, joined in their order.
    EXPECT_EQ(At("Content/Email").GetComponent<engine::Text>()->GetText(), "a@x.example.org");
    loader->EnablePanel();
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(group->BlocksRaycasts());
    loader->GoToEmail();
    // The loader puts "mailto:" in front of the joined address.
    EXPECT_EQ(game.urls.opened, (std::vector<std::string>{"mailto:a@x.example.org"}));
}

TEST_F(PrivacyPanelTest, AnEmptyOrRefusedLinkIsAnErrorAndOpensNothing) {
    // The link is present but has a scheme that must be refused, and there is no email string, so
    // the two calls below meet the two different errors.
    Load(R"(<string name="privacy_policy_link_text"><a>javascript:alert(1)</a></string>)");
    // Lets the loader finish its work over the frames before the links are used.
    game.Step(4);
    loader->GoToSitePrivacyPolicy();
    EXPECT_TRUE(game.log.Contains("was not opened"));
    loader->GoToEmail();
    EXPECT_TRUE(game.log.Contains("GoToEmail: no address"));
    EXPECT_TRUE(game.urls.opened.empty());
}

TEST_F(PrivacyPanelTest, ASecondLoaderGivesWayToTheLivingOne) {
    Load("");
    // The copy brings a second loader while the first still lives.
    game.engine.Clone(*game.engine.Find("Canvas/PrivacyPolicy"), game.engine.Find("Canvas"));
    game.Step();
    EXPECT_EQ(PrivacyPolicyLoader::instance.Get(), loader);
    // The duplicate takes its whole panel with it, not just its component, so no second panel
    // stays on the canvas.
    EXPECT_EQ(game.engine.Find("Canvas/PrivacyPolicy(Clone)"), nullptr);
}

}  // namespace
