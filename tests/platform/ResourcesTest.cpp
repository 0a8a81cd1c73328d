/*
 * Exercises resource loading against real files: each test writes small files into a temporary
 * folder, asks a Resources object rooted there for them by path without extension, and compares
 * the results with the lines caught by the log capture. Successful loads must leave the log empty,
 * while a failed load returns nothing and logs an error, so the tests count errors as well as
 * results. Files have to be written before the load that needs them. The fixture builds the
 * folder, the loader and the log anew for each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/XmlDocument.h"
#include "support/Paths.h"

using platform::LogCapture;
using platform::LogChannel;
using platform::Resources;
using testsupport::TempDir;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // Parent folders are made first because an ofstream cannot create them. Binary mode keeps the
    // bytes exact, and the temporary stream closes at the end of the statement, so the file is
    // complete before a test loads it.
    void Write(const std::string& relative, const std::string& bytes) {
        auto file = dir.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // A RIFF/WAVE header of 16-bit mono at 8000 Hz followed by `samples` silent samples.
    static std::string Wave(std::uint32_t samples) {
        // Writes the low n bytes of v, lowest first, as WAVE headers need: le(16000, 4) gives 80
        // 3E 00 00 in hex.
        auto le = [](std::uint32_t v, int n) {
            std::string out;
            for (int i = 0; i < n; ++i) {
                out += static_cast<char>((v >> (8 * i)) & 0xFF);
            }
            return out;
        };
        // Two bytes per sample, so Wave(4000) holds 8000 bytes; at the header's 16000 bytes per
        // second that lasts 0.5 s.
        std::string data(samples * 2, '\0');
        // The LIST chunk sits between "fmt " and "data" so that a reader has to walk the chunks
        // rather than assume a fixed offset. Its size of 3 is odd, so a pad byte follows that the
        // size does not count. The pad is built as a std::string because appending the literal
        // "\0" would add nothing.
        return "RIFF" + le(36 + data.size(), 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) +
               le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2) + "LIST" + le(3, 4) + "abc" +
               std::string(1, '\0') + "data" + le(data.size(), 4) + data;
    }

    TempDir dir;
    // Members are built in declaration order, so dir must stay above resources, which takes its
    // path.
    Resources resources{dir.Path()};
    LogCapture log;
};

}  // namespace

TEST_F(ResourcesTest, ResolvesResourcePathsUnderTheRoot) {
    Write("TemplateStory/XML/StoryBook.xml", "<book/>");
    Write("TemplateStory/Audio/Skolsko dvoriste.wav", Wave(4000));
    EXPECT_EQ(resources.LoadText("TemplateStory/XML/StoryBook"), "<book/>");
    EXPECT_EQ(resources.Resolve("TemplateStory/XML/StoryBook", ".xml"),
              dir.Path() / "TemplateStory/XML/StoryBook.xml");
    auto clip = resources.LoadAudioClip("TemplateStory/Audio/Skolsko dvoriste");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Skolsko dvoriste");
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    EXPECT_TRUE(log.Lines().empty());
}

// Five failed loads must give exactly five errors in call order, so errors[0] belongs to the text
// and errors[4] to the mesh. The messages carry the extension that the loader added, not just the
// path asked for.
TEST_F(ResourcesTest, MissingResourceIsNoneWithAnErrorNamingIt) {
    EXPECT_FALSE(resources.LoadText("TemplateStory/XML/Nope"));
    EXPECT_FALSE(resources.LoadImage("TemplateStory/Texture/Nope"));
    EXPECT_FALSE(resources.LoadAudioClip("TemplateStory/Audio/Nope"));
    EXPECT_FALSE(resources.LoadSpriteSheet("TemplateStory/Texture/Nope"));
    EXPECT_FALSE(resources.LoadSpriteMesh("TemplateStory/Outfits/Nope"));
    auto errors = log.Texts(LogChannel::Error);
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("TemplateStory/XML/Nope.xml"), std::string::npos);
    EXPECT_NE(errors[4].find("TemplateStory/Outfits/Nope.mesh.xml"), std::string::npos);
}

TEST_F(ResourcesTest, NameTheFileSystemRefusesIsAMiss) {
    Write("TemplateStory/Audio/Other.wav", Wave(1));  // the folder exists, so the name itself is refused
    // 300 characters is more than the 255 bytes that common file systems allow for one name, so
    // looking it up gives an error instead of a plain "not found".
    const std::string overlong = "TemplateStory/Audio/" + std::string(300, 'a');
    EXPECT_FALSE(resources.LoadAudioClip(overlong));
    EXPECT_FALSE(resources.LoadSpriteSheet(overlong));
    EXPECT_FALSE(resources.HasSpriteSheet(overlong));
    // Three calls but two errors: the two loads report the miss, while HasSpriteSheet is a
    // question and stays silent.
    EXPECT_EQ(log.Texts(LogChannel::Error).size(), 2u);
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
    Write("inside.xml", "<x/>");
    std::filesystem::create_directories(dir.Path() / "content");
    std::ofstream(dir.Path() / "secret.xml") << "<secret/>";
    // This loader is rooted one folder below the fixture's, so "../secret" would reach a file that
    // really exists. A refusal therefore cannot be mistaken for a missing file.
    Resources content(dir.Path() / "content");
    // The NUL case passes its length, 19, because a plain literal would end at "inside" and lose
    // the part that climbs out. "a/.." stays within the root but names the root itself, and it is
    // refused too.
    const std::string refused[] = {
        "../secret",
        "TemplateStory/../../secret",
        "..",
        "/etc/passwd",
        "",
        std::string("inside\0../../secret", 19),
        "TemplateStory\\..\\..\\secret",
        "a/..",
    };
    for (const std::string& path : refused) {
        // Clearing here lets the count below cover one path at a time: LoadText and Locate
        // together must leave a single error.
        log.Clear();
        EXPECT_FALSE(content.LoadText(path)) << path;
        EXPECT_FALSE(content.Locate(path, ".xml")) << path;
        ASSERT_EQ(log.Texts(LogChannel::Error).size(), 1u) << path;
        EXPECT_NE(log.Lines()[0].text.find("refused"), std::string::npos);
    }
    // Dots inside a name are fine.
    Write("content/a..b/c.d.xml", "<ok/>");
    EXPECT_EQ(content.LoadText("a..b/c.d"), "<ok/>");
}

TEST_F(ResourcesTest, ReadsSpriteSheetsMeshesAndClipDescriptions) {
    Write("TemplateStory/Texture/Anna.png", "png");
    Write("TemplateStory/Texture/Anna.sheet.xml",
          "<sheet image=\"Anna.png\">\n"
          "  <sprite name=\"Anna_Joy\" x=\"0\" y=\"0\" w=\"256\" h=\"512\"/>\n"
          "  <sprite name=\"Anna_Sad\" x=\"256\" y=\"0\" w=\"256\" h=\"512\"/>\n"
          "</sheet>\n");
    EXPECT_TRUE(resources.HasSpriteSheet("TemplateStory/Texture/Anna"));
    // The extension is added to whatever name is given, so a name that already has one finds no
    // sheet.
    EXPECT_FALSE(resources.HasSpriteSheet("TemplateStory/Texture/Anna.png"));
    auto sheet = resources.LoadSpriteSheet("TemplateStory/Texture/Anna");
    ASSERT_TRUE(sheet);
    // The image attribute is taken relative to the sheet's own folder. The file holds just the
    // text "png", so loading a sheet does not depend on the image being decodable.
    EXPECT_EQ(sheet->image, dir.Path() / "TemplateStory/Texture/Anna.png");
    ASSERT_EQ(sheet->sprites.size(), 2u);
    ASSERT_NE(sheet->Find("Anna_Sad"), nullptr);
    EXPECT_FLOAT_EQ(sheet->Find("Anna_Sad")->rect.x, 256);
    EXPECT_EQ(sheet->Find("Anna_Angry"), nullptr);

    Write("TemplateStory/Outfits/Fablewood/Costume04/OutfitCostume04_Body.png", "png");
    Write("TemplateStory/Outfits/Fablewood/Costume04/OutfitCostume04_Body.mesh.xml",
          "<mesh image=\"OutfitCostume04_Body.png\" width=\"120\" height=\"300\"/>");
    auto mesh = resources.LoadSpriteMesh("TemplateStory/Outfits/Fablewood/Costume04/OutfitCostume04_Body");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, "OutfitCostume04_Body");
    EXPECT_FLOAT_EQ(mesh->height, 300);

    Write("TemplateStory/Audio/MainTheme.ogg", "ogg");
    Write("TemplateStory/Audio/MainTheme.clip.xml", "<clip file=\"MainTheme.ogg\" length=\"93.5\"/>");
    auto clip = resources.LoadAudioClip("TemplateStory/Audio/MainTheme");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->file, dir.Path() / "TemplateStory/Audio/MainTheme.ogg");
    // The length comes from the description, as the .ogg here holds no audio to measure.
    EXPECT_FLOAT_EQ(clip->length, 93.5f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, AssetDescriptionsCannotPointOutsideTheRoot) {
    // Two steps up from TemplateStory/Texture reach the root, and the third leaves it.
    Write("TemplateStory/Texture/Bad.sheet.xml", "<sheet image=\"../../../etc/passwd\"/>");
    Write("TemplateStory/Audio/Bad.clip.xml", "<clip length=\"1\"/>");
    // The RIFF and WAVE tags are right, but what follows is four bytes, too short for a chunk
    // header, so there is no format or data to read.
    Write("TemplateStory/Audio/Noise.wav", "RIFF....WAVEjunk");
    EXPECT_FALSE(resources.LoadSpriteSheet("TemplateStory/Texture/Bad"));
    EXPECT_FALSE(resources.LoadAudioClip("TemplateStory/Audio/Bad"));
    EXPECT_FALSE(resources.LoadAudioClip("TemplateStory/Audio/Noise"));
    EXPECT_TRUE(log.Contains("TemplateStory/Texture/Bad.sheet.xml:1: the file named by \"image\""));
    EXPECT_TRUE(log.Contains("TemplateStory/Audio/Bad.clip.xml:1: the file named by \"file\""));
    EXPECT_TRUE(log.Contains("Noise.wav is not a readable WAVE file"));
}
