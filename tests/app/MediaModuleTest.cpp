// The commands that neither draw nor play sound start without SDL and its codecs; those that draw
// load the media module beside the executable, and say what is missing when it is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/Paths.h"

namespace {

struct TextCommand {
    const char* label;
    const char* arguments;  // after the executable; {content} and {data} are filled in
};

class TextCommandTest : public ::testing::TestWithParam<TextCommand> {};

std::string Filled(std::string arguments, const testsupport::TempDir& data) {
    for (auto [key, value] :
         {std::pair<std::string, std::string>{"{content}", (testsupport::SourceDir() / "content").string()},
          {"{data}", data.Path().string()}}) {
        for (std::size_t at; (at = arguments.find(key)) != std::string::npos;) {
            arguments.replace(at, key.size(), value);
        }
    }
    return arguments;
}

// The dynamic loader lists every library it loads (LD_DEBUG=libs): none of SDL's.
TEST_P(TextCommandTest, LoadsNoMediaLibrary) {
    testsupport::TempDir data;
    std::string output;
    const int status = testsupport::RunCommand("LD_DEBUG=libs " + testsupport::Binary().string() + " " +
                                                   Filled(GetParam().arguments, data) + " 2>&1",
                                               output);
    ASSERT_EQ(status, 0) << output;
    ASSERT_NE(output.find("libstdc++"), std::string::npos) << "LD_DEBUG gave no list:\n" << output;
    EXPECT_EQ(output.find("libSDL2"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TextCommandTest,
    ::testing::Values(
        TextCommand{"prefs", "prefs --data {data}"},
        TextCommand{"book", "book --content {content} --data {data}"},
        TextCommand{"read", "read --all --answers 0,0,0 --content {content} --data {data} --log-level off"},
        TextCommand{"scene", "scene --content {content} --data {data} --chapter 1 --scene scene_1"},
        TextCommand{"lint", "lint --content {content}"},
        TextCommand{"run_without_pictures",
                    "run --content {content} --data {data} --log-level off --scene MainMenu "
                    "--script /dev/null"}),
    [](const ::testing::TestParamInfo<TextCommand>& info) { return std::string(info.param.label); });

// An executable without its module still reads and writes; a shot names the missing file.
TEST(MediaModuleTest, MissingModuleIsNamedAndTextCommandsStillWork) {
    testsupport::TempDir folder;
    const std::filesystem::path alone = folder.Path() / "bin" / "templatestory";
    std::filesystem::create_directories(alone.parent_path());
    std::filesystem::copy_file(testsupport::Binary(), alone);
    const std::filesystem::path script = folder.Path() / "shot.run";
    std::ofstream(script) << "shot " << (folder.Path() / "shot.png").string() << "\n";
    std::string output;

    ASSERT_EQ(
        testsupport::RunCommand(alone.string() + " prefs --data " + folder.Path().string() + " 2>&1", output),
        0)
        << output;
    testsupport::RunCommand(alone.string() + " run --content " +
                                testsupport::Fixture("fixtures/render/content").string() + " --script " +
                                script.string() + " 2>&1",
                            output);
    EXPECT_NE(
        output.find("templatestory: the window, sound and pictures need templatestory-media.so, which is "
                    "not in " +
                    alone.parent_path().string()),
        std::string::npos)
        << output;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shot.png"));
}

}  // namespace
