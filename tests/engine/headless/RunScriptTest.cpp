// The runner's checks of what is hidden and of texts with line breaks.
#include "engine/headless/RunScript.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/Paths.h"

namespace {

// Reads script text directly to check how line breaks are unescaped, then runs the binary to check
// expect-inactive against a hidden and a visible object.
TEST(RunScriptTest, ExpectedTextsReadBackslashNAsALineBreak) {
    engine::RunScript script = engine::ReadRunScript(
        "expect-text Canvas/Label Two\\nlines\nhost Say a\\nb\nexpect-inactive\n", "t.run");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].text, "Two\nlines");
    EXPECT_EQ(script.commands[1].text, "a\\nb");  // a host text goes as it is written
    EXPECT_EQ(script.errors,
              (std::vector<std::string>{"t.run:3: expect-inactive: an object path is missing"}));
}

TEST(RunScriptTest, ExpectInactiveHoldsForAHiddenObjectOnly) {
    testsupport::TempDir data;
    std::filesystem::path file = data.Path() / "hidden.run";
    std::ofstream(file) << "expect-inactive Canvas/Panel/Title\nexpect-inactive Canvas/Heading\n";
    std::string output;
    int status = testsupport::RunCommand(testsupport::Binary().string() + " run --content " +
                                             testsupport::Fixture("fixtures/engine/content").string() +
                                             " --data " + data.Path().string() +
                                             " --log-level off --script " + file.string() + " 2>&1",
                                         output);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("hidden.run:2: expected \"Canvas/Heading\" to be inactive"), std::string::npos)
        << output;
}

}  // namespace
