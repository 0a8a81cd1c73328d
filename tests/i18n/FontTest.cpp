/*
 * Checks that font files resolve to installed faces, and that the bundled languages can be drawn
 * with the font picked for them. One test writes a font file with present and absent faces and
 * looks at the chain and the log. The other runs once for each table in the language folder: it
 * gathers the language's texts, shapes right-to-left ones, lets LanguageManager choose a font and
 * asks SDL_ttf for the glyphs. The results depend on the fonts installed on the machine.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "i18n/LanguageManager.h"
#include "platform/FontResolver.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/XmlDocument.h"
#include "support/Paths.h"

namespace {

using namespace TemplateStory;

const std::filesystem::path kContent = testsupport::SourceDir() / "content";

TEST(FontResolver, FindsFamiliesExactlyAndNamesWhatIsMissing) {
    EXPECT_TRUE(platform::FontResolver::Find("Noto Sans"));
    EXPECT_TRUE(platform::FontResolver::Find("Noto Sans", "Bold"));
    EXPECT_FALSE(platform::FontResolver::Find("No Such Family At All"));  // no stand-in family

    testsupport::TempDir content;
    std::filesystem::create_directories(content.Path() / "TemplateStory/Fonts");
    std::ofstream(content.Path() / "TemplateStory/Fonts/Odd.font.xml")
        << R"(<font><face family="Noto Sans"/><face family="Absent Sans" package="fonts-absent"/>)"
           R"(<face family="Absent Optional" package="fonts-optional" optional="true"/></font>)";
    platform::Resources resources(content.Path());
    platform::FontResolver resolver(resources);
    platform::LogCapture log(platform::LogChannel::Warning);

    const platform::FontChain* chain = resolver.Chain("TemplateStory/Fonts/Odd");
    ASSERT_TRUE(chain);
    // Absent faces keep their place in the chain, which is why there are three and why Found has
    // to be asked before a face is used.
    ASSERT_EQ(chain->faces.size(), 3u);
    EXPECT_TRUE(chain->faces[0].Found());
    EXPECT_FALSE(chain->faces[2].Found());
    // The required face is the one error. The optional one is named later by ReportUncovered,
    // which warns once although it is called twice.
    ASSERT_EQ(log.Texts(platform::LogChannel::Error).size(), 1u);
    EXPECT_NE(log.Texts(platform::LogChannel::Error)[0].find(
                  "\"Absent Sans\" is not installed (Debian package fonts-absent)"),
              std::string::npos);
    EXPECT_EQ(resolver.Chain("TemplateStory/Fonts/Odd"), chain);  // resolved once

    resolver.ReportUncovered(*chain);
    resolver.ReportUncovered(*chain);
    ASSERT_EQ(log.Texts(platform::LogChannel::Warning).size(), 1u);
    EXPECT_NE(log.Texts(platform::LogChannel::Warning)[0].find("fonts-optional"), std::string::npos);
    EXPECT_FALSE(resolver.Chain("TemplateStory/Fonts/None"));
}

// Opens each face of a chain once, for glyph questions.
class OpenChain {
public:
    explicit OpenChain(const platform::FontChain& chain) {
        for (const platform::FontFace& face : chain.faces) {
            if (face.Found()) {
                fonts_.push_back(TTF_OpenFontIndex(face.file.c_str(), 16, face.index));
            }
        }
    }
    ~OpenChain() {
        for (TTF_Font* font : fonts_) {
            TTF_CloseFont(font);
        }
    }
    // A copy would close the same fonts a second time.
    OpenChain(const OpenChain&) = delete;
    OpenChain& operator=(const OpenChain&) = delete;

    // One face with the glyph is enough, as the faces of a chain fill in for each other. A font
    // that did not open is null and is passed over.
    bool Has(char32_t code) const {
        for (TTF_Font* font : fonts_) {
            if (font && TTF_GlyphIsProvided32(font, code)) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<TTF_Font*> fonts_;
};

// Every text the bundled story shows in `code` besides the scenes: chapter titles and actor names.
std::vector<std::string> StoryTexts(const std::string& code) {
    std::vector<std::string> texts;
    for (const char* file : {"StoryBook.xml", "ActorNames.xml"}) {
        pugi::xml_document document;
        document.load_file((kContent / "TemplateStory/XML" / file).c_str());
        for (pugi::xpath_node node : document.select_nodes("//lang")) {
            // The attribute name has to be spelled as in the story files. pugixml gives an empty
            // string for a name it does not find, so the texts would drop out without a failure.
            if (code == node.node().attribute("langauge").as_string()) {
                texts.push_back(node.node().text().as_string());
            }
        }
    }
    return texts;
}

std::vector<std::string> BundledCodes() {
    std::vector<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "TemplateStory/XML/Language")) {
        std::string stem = entry.path().stem().string();  // "Language_fr"
        // Cuts off "Language" but keeps the underscore, so the result is "_fr", the form in which
        // LanguageManager takes a code.
        codes.push_back(stem.substr(std::string("Language").size()));
    }
    // A directory is listed in no specified order; sorting keeps the order of the tests steady.
    std::sort(codes.begin(), codes.end());
    return codes;
}

class GlyphCoverage : public ::testing::TestWithParam<std::string> {
protected:
    // SDL_ttf has to be ready before OpenChain opens a font. OpenChain closes its fonts when the
    // test body ends, which is before TTF_Quit.
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(GlyphCoverage, EveryShownCharacterHasAGlyphInTheChosenFont) {
    const std::string code = GetParam();
    const bool rightToLeft = code == "_ar" || code == "_ir";
    platform::Resources resources(kContent);
    std::vector<std::string> texts;
    pugi::xml_document table;
    table.load_file((kContent / "TemplateStory/XML/Language" / ("Language" + code + ".xml")).c_str());
    // The size of texts is the position of the entry about to be added, so 0 to 25 are shaped.
    // Anything put into texts before this loop would shift that limit.
    for (pugi::xml_node entry : table.document_element().children()) {
        std::string text;
        platform::ReadInnerText(entry, text);
        // The interface strings are shown shaped; the consent texts from position 26 as written.
        texts.push_back(rightToLeft && texts.size() <= 25 ? platform::text::Shape(text, false, false) : text);
    }
    ASSERT_GE(texts.size(), 31u) << code;
    for (std::string& text : StoryTexts(code)) {
        texts.push_back(rightToLeft ? platform::text::Shape(text, false, false) : text);
    }

    engine::Engine engine;
    auto& manager = engine.CreateObject("Canvas").AddComponent<LanguageManager>();
    manager.fallBackFont = "TemplateStory/Fonts/FallBack";
    manager.koreanFont = "TemplateStory/Fonts/Korean";
    LanguageManager::chosenLanguage = code;
    platform::FontResolver resolver(resources);
    const platform::FontChain* chain = resolver.Chain(manager.GetFont("TemplateStory/Fonts/Regular"));
    // chosenLanguage is static and was needed just for GetFont. The reset comes before the
    // assertion and the skip, as either can leave the test early and would hand the code on to the
    // next one.
    LanguageManager::ResetForTests();
    ASSERT_TRUE(chain);
    if ((code == "_ko" || code == "_ch") && !chain->faces.back().Found()) {
        GTEST_SKIP() << code << ": " << chain->faces.back().family << " is not installed (package "
                     << chain->faces.back().package << ")";
    }

    OpenChain fonts(*chain);
    for (const std::string& text : texts) {
        for (char32_t c : platform::text::ToUtf32(text)) {
            // A line break needs no glyph. The loop goes on after a miss, so one run lists all the
            // missing characters.
            if (c != U'\n' && !fonts.Has(c)) {
                ADD_FAILURE() << fmt::format("language {}, string \"{}\": no glyph for U+{:04X}", code, text,
                                             static_cast<unsigned>(c));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BundledLanguages, GlyphCoverage, ::testing::ValuesIn(BundledCodes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(1);
                         });

}  // namespace
