// The rig test scene and the stage of the bundled story, through `templatestory run`.
#include <gtest/gtest.h>

#include "support/Paths.h"

namespace {

// The data folder lives as long as this call, so no scenario sees what another has saved. The
// error stream is joined to `output`, which lets the callers print and search both.
int RunScenario(const std::string& scene, const std::string& scenario, std::string& output) {
    testsupport::TempDir data;
    return testsupport::RunCommand(testsupport::Binary().string() + " run --data " + data.Path().string() +
                                       " --content " + (testsupport::SourceDir() / "content").string() +
                                       " --log-level off --scene " + scene + " --script " +
                                       testsupport::Fixture("scenarios/" + scenario).string() + " 2>&1",
                                   output);
}

TEST(StageScenarioTest, TheRigTestSceneShowsEmotionsTalkOutfitsAndTheWalks) {
    std::string output;
    EXPECT_EQ(RunScenario("SpringDemo", "rig-test-scene.run", output), 0) << output;
    // A zero exit code isn't taken as proof enough: a run that printed an error and still ended
    // normally fails here.
    EXPECT_EQ(output.find("error:"), std::string::npos) << output;
}

TEST(StageScenarioTest, TheStageFollowsTheFirstSceneIntoTheSecond) {
    std::string output;
    EXPECT_EQ(RunScenario("MainMenu", "stage.run", output), 0) << output;
}

}  // namespace
