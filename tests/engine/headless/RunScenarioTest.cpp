// Drives the small engine fixture end to end through `templatestory run`.
#include <gtest/gtest.h>

#include <fstream>

#include "support/Paths.h"

namespace {

// Runs the real binary on the fixture content and checks its exit status and printed text. Run
// writes a script into the temporary directory and passes it to RunRaw, which builds the command
// line; scenarios kept as files go to RunRaw directly. The tests expect 0 for a run that succeeds,
// 1 for a failed expectation and 2 for a script that cannot be read. The same temporary directory
// serves as the program's data directory.
class RunScenarioTest : public ::testing::Test {
protected:
    int Run(const std::string& script, std::string& output, const std::string& extra = "") {
        std::filesystem::path file = data.Path() / "test.run";
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before the program opens it.
        std::ofstream(file) << script;
        return RunRaw(file, output, extra);
    }
    int RunRaw(const std::filesystem::path& script, std::string& output, const std::string& extra = "") {
        // Joining the error stream to the standard one lets a test find log lines, script errors
        // and screen text in a single string.
        std::string command = testsupport::Binary().string() + " run --content " +
                              testsupport::Fixture("fixtures/engine/content").string() + " --data " +
                              data.Path().string() + " --log-level error --script " + script.string() + " " +
                              extra + " 2>&1";
        return testsupport::RunCommand(command, output);
    }

    testsupport::TempDir data;
};

TEST_F(RunScenarioTest, MenuOpensItsPanel) {
    std::string output;
    ASSERT_EQ(RunRaw(testsupport::Fixture("scenarios/open-panel.run"), output), 0) << output;
    // The layout's fault is reported with its place, and the rest of the menu works.
    EXPECT_NE(output.find("error: TemplateStory/Layouts/Menu.xml:23: unknown component type "
                          "\"TemplateStory.PanelHooks\""),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("tap Canvas/Locked/Play: blocked"), std::string::npos);
    EXPECT_NE(output.find("tap Canvas/Closed/Label: not interactable"), std::string::npos);
    // Objects that cannot be tapped must be missing from the list of buttons. The newline in the
    // next check keeps a longer path from matching by its beginning.
    EXPECT_EQ(output.find("button Canvas/Closed"), std::string::npos);
    EXPECT_NE(output.find("button Canvas/OpenButton\n"), std::string::npos);
    EXPECT_EQ(output.find("button Canvas/Locked/Play"), std::string::npos);
    EXPECT_NE(output.find("text Canvas/Panel/Title: The panel is open"), std::string::npos);
    EXPECT_NE(output.find("audio play Bell 1"), std::string::npos);
}

TEST_F(RunScenarioTest, FailedExpectationNamesItsLineAndShowsTheScreen) {
    std::string output;
    EXPECT_EQ(Run("frames 2\nexpect-text Canvas/Heading Goodbye\nscreen\n", output), 1);
    EXPECT_NE(
        output.find("test.run:2: expected \"Canvas/Heading\" to read \"Goodbye\", it reads \"Welcome\""),
        std::string::npos)
        << output;
    EXPECT_NE(output.find("text Canvas/Heading: Welcome"), std::string::npos);
    EXPECT_EQ(output.find("== screen"), std::string::npos);  // the run stopped there
}

TEST_F(RunScenarioTest, MalformedLinesAreErrorsWithTheirLineNumbers) {
    std::string output;
    EXPECT_EQ(Run("# fine\nframes ten\ntap\nfly away\n", output), 2);
    EXPECT_NE(output.find("test.run:2: frames: frames takes a count"), std::string::npos) << output;
    EXPECT_NE(output.find("test.run:3: tap: an object path is missing"), std::string::npos);
    EXPECT_NE(output.find("test.run:4: unknown command \"fly\""), std::string::npos);
}

TEST_F(RunScenarioTest, StorySceneUsesTheSharedLayoutAndJsonOutput) {
    std::string output;
    ASSERT_EQ(Run("screen\n", output, "--scene scene_1 --json"), 0) << output;
    EXPECT_NE(output.find(R"("scene":"scene_1")"), std::string::npos) << output;
    EXPECT_NE(output.find(R"({"path":"Canvas/Panel/Talk","text":"A story scene"})"), std::string::npos);
}

}  // namespace
