/*
 * Checks that an XML document can tell the line of a node or attribute and that parse errors name
 * file, line, column and reason. Positions refer to the text as written, although parsing changes
 * that text in memory. Documents come either from a string with a given name or through Resources,
 * and both ways must report alike. The last test covers joining the text inside an element.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/XmlDocument.h"
#include "support/Paths.h"

using platform::LogCapture;
using platform::LogChannel;
using platform::XmlDocument;

TEST(XmlDocument, NamesTheLineOfNodesAndAttributes) {
    auto document = XmlDocument::Parse(
        "<?xml version=\"1.0\"?>\n<book>\n  <chapter name=\"1\"\n           state=\"Unlock\"/>\n"
        "  <chapter name=\"2\"/>\n</book>\n",
        "TemplateStory/XML/StoryBook.xml");
    ASSERT_TRUE(document);
    pugi::xml_node first = document->Root().child("chapter");
    pugi::xml_node second = first.next_sibling("chapter");
    EXPECT_EQ(document->LineOf(document->Root()), 2);
    EXPECT_EQ(document->LineOf(first), 3);
    EXPECT_EQ(document->LineOf(second), 5);
    EXPECT_EQ(document->LineOf(first.attribute("state"), first), 4);
    EXPECT_EQ(document->LineOf(first.attribute("name"), first), 3);
    EXPECT_EQ(document->Where(second, "unknown state"), "TemplateStory/XML/StoryBook.xml:5: unknown state");
    // A null node has no position and gives 0, which cannot be confused with a real line, as those
    // start at 1.
    EXPECT_EQ(document->LineOf(pugi::xml_node()), 0);

    // Moving the document keeps its lines.
    XmlDocument moved = std::move(*document);
    EXPECT_EQ(moved.LineOf(moved.Root().child("chapter").next_sibling()), 5);
}

TEST(XmlDocument, ParseErrorNamesLineColumnAndReason) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Columns count characters, not bytes: in "  <čas a=1/>" the unquoted 1 is the 10th character
    // but the 11th byte. For mismatched tags the position is that of the name after "</". An empty
    // message marks the case that must parse.
    const Case cases[] = {
        {"<book>\n  <chapter name=\"1\">\n</book>\n", "scene.xml:3:3: Start-end tags mismatch"},
        {"<book>\n  <čas a=1/>\n</book>", "scene.xml:2:10: Error parsing element attribute"},
        {"", "scene.xml:1:1: No document element found"},
        {"<a/>", ""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto document = XmlDocument::Parse(c.text, "scene.xml");
        EXPECT_EQ(document.has_value(), c.message.empty()) << c.text;
        if (!c.message.empty()) {
            EXPECT_EQ(log.Texts(LogChannel::Error), std::vector<std::string>{c.message});
        }
    }
}

TEST(XmlDocument, LoadsAResourceAndNamesItInErrors) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "TemplateStory/XML");
    std::ofstream(dir.Path() / "TemplateStory/XML/Broken.xml") << "<a>\n<b>\n";
    std::ofstream(dir.Path() / "TemplateStory/XML/Good.xml") << "<a><b/></a>";
    platform::Resources resources(dir.Path());
    LogCapture log;
    auto good = XmlDocument::Load(resources, "TemplateStory/XML/Good");
    ASSERT_TRUE(good);
    EXPECT_STREQ(good->Root().first_child().name(), "b");
    EXPECT_FALSE(XmlDocument::Load(resources, "TemplateStory/XML/Broken"));
    EXPECT_FALSE(XmlDocument::Load(resources, "TemplateStory/XML/Missing"));
    auto errors = log.Texts(LogChannel::Error);
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 tests for a prefix, so the message must begin with the resource path
    // and not with the temporary folder.
    EXPECT_EQ(errors[0].rfind("TemplateStory/XML/Broken.xml:2:4: Start-end tags mismatch", 0), 0u)
        << errors[0];
    EXPECT_NE(errors[1].find("TemplateStory/XML/Missing.xml"), std::string::npos);
}

// The parse rewrites escapes and line ends inside the text it keeps; lines and columns still count
// the text as written.
TEST(XmlDocument, LinesAndColumnsCountTheTextAsWritten) {
    const std::string text = "<a t=\"&amp;&#10;\n\n\">x &lt;\r\n\n\n y</a\n>";
    auto document = XmlDocument::Parse(text + "<b\n c=\"1\"/>", "t.xml", XmlDocument::Blanks::Keep);
    ASSERT_TRUE(document);
    // The escaped newline stays a newline, while the two literal ones turn into spaces.
    EXPECT_EQ(document->Root().attribute("t").value(), std::string("&\n  "));
    pugi::xml_node b = document->Root().next_sibling();
    EXPECT_EQ(document->LineOf(b), 7);
    EXPECT_EQ(document->LineOf(b.attribute("c"), b), 8);

    const std::string broken = "<a>&amp;&amp;\r\n&lt;é <b x=1/></a>";
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "TemplateStory/XML");
    std::ofstream(dir.Path() / "TemplateStory/XML/Broken.xml", std::ios::binary) << broken;
    platform::Resources resources(dir.Path());
    LogCapture log;
    EXPECT_FALSE(XmlDocument::Parse(broken, "TemplateStory/XML/Broken.xml"));
    EXPECT_FALSE(XmlDocument::Load(resources, "TemplateStory/XML/Broken"));
    const std::string expected = "TemplateStory/XML/Broken.xml:2:12: Error parsing element attribute";
    EXPECT_EQ(log.Texts(LogChannel::Error), (std::vector<std::string>{expected, expected}));
}

TEST(XmlDocument, InnerTextJoinsTextAcrossCommentsAndChildren) {
    struct Case {
        const char* xml;
        const char* text;
    };
    const Case cases[] = {
        {"<a>The <!-- x -->Clock <b>tower</b><![CDATA[!]]></a>", "The Clock tower!"},
        {"<a>Hello <b>x</b> <i>y <u>z</u></i></a>", "Hello x y z"},
        {"<a>   </a>", "   "},
        {"<a><![CDATA[x]]> y</a>", "x y"},
        {"<a/>", ""},
    };
    // Both ways of keeping blank text give the text as written.
    for (auto blanks : {XmlDocument::Blanks::Keep, XmlDocument::Blanks::KeepInElement}) {
        for (const Case& c : cases) {
            auto document = XmlDocument::Parse(c.xml, "t.xml", blanks);
            ASSERT_TRUE(document);
            // Starts with other content to show that ReadInnerText replaces the string instead of
            // adding to it, even when the element is empty.
            std::string text = "old";
            platform::ReadInnerText(document->Root(), text);
            EXPECT_EQ(text, c.text) << c.xml;
        }
    }
}
