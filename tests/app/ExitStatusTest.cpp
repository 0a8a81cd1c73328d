#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/Paths.h"

namespace {

struct Case {
    std::string label;
    std::string arguments;
    int status;
    std::string said;  // part of what standard error or the help says

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }
};

class ExitStatusTest : public ::testing::TestWithParam<Case> {};

// One rule for every command: 0 done, 1 content errors or a failed expectation, 2 usage errors;
// each failure says why even with the log switched off.
TEST_P(ExitStatusTest, FollowsTheRule) {
    const Case& c = GetParam();
    testsupport::TempDir data;
    std::string output;
    int status = testsupport::RunCommand(testsupport::Binary().string() + " " + c.arguments + " --data '" +
                                             data.Path().string() + "' 2>&1 </dev/null",
                                         output);
    EXPECT_EQ(status, c.status) << output;
    EXPECT_NE(output.find(c.said), std::string::npos) << output;
}

const std::string kScript = testsupport::Fixture("scenarios/open-panel.run").string();

INSTANTIATE_TEST_SUITE_P(
    Commands, ExitStatusTest,
    ::testing::Values(
        Case{"Help", "read --help", 0,
             "Exit status: 0 done, 1 content errors or a failed expectation, 2 usage"},
        Case{"UnknownCommand", "bogus", 2, "unknown command 'bogus'; the commands are play, run, prefs"},
        Case{"UnknownOption", "read --bogus", 2, "--bogus"},
        Case{"MissingOption", "scene --chapter 1", 2, "--scene is required"},
        Case{"MissingKey", "prefs get nothing --log-level off", 1, "error: No key \"nothing\""},
        Case{"EmptyKey", "prefs set '' x --log-level off", 2, "empty"},
        Case{"UnknownScene", "run --script " + kScript + " --scene Nope --log-level off", 1,
             "Scene \"Nope\" has no layout"},
        // Said, and the command goes on as with an unwritable --log-file.
        Case{"UnwritableHostLog", "prefs --host-log /nonexistent/host.log --log-level off", 0,
             "error: Cannot write the host log /nonexistent/host.log"},
        Case{"SceneWithoutScript", "scene --chapter 1 --scene scene_1 --lang _xx --log-level off", 1,
             "TemplateStory/XML/1/_xx/scene_1"},
        Case{"UnknownChapter", "scene --chapter 99 --scene scene_1 --log-level off", 1,
             "no scene \"scene_1\""}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.label; });

}  // namespace
