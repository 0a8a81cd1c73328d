/*
 * Plays the loading scene frame by frame and checks when it hands over to the main menu and how
 * far its three bars got. Each row of a table sets the lengths of the two phases and the frames in
 * which the host reports its start ad ready or over. The test raises those events through the
 * static VantrelCMS calls, steps the engine and keeps the last bar values seen before the scene
 * changes. It also checks that the sleep timeout is restored and that no event handler stays
 * behind for the next row.
 */
#include "shell/StartLoading.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bridge/VantrelCMS.h"
#include "engine/core/Object.h"
#include "support/GameScene.h"

namespace {

using TemplateStory::VantrelCMS;

// The bars start at 0.5, so an expected 0 shows that the loader reset the bar and didn't just
// leave it alone. The text is a format string, so a literal brace added to it has to be doubled.
std::string LoadingLayout(float warmUp, float startAd) {
    return fmt::format(R"(<Layout>
  <Object name="VantrelCMS" persistent="true"><Component type="TemplateStory.VantrelCMS"/></Object>
  <Object name="LoadingScreen">
    <Component type="TemplateStory.StartLoading" warmUpTime="{}" startAdTimeShort="{}"
               loadingBarWarmUp="LoadingScreen/WarmUpBar" loadingBarStartAd="LoadingScreen/StartAdBar"
               loadingBarScene="LoadingScreen/SceneBar"/>
    <Object name="WarmUpBar"><Component type="Slider" value="0.5"/></Object>
    <Object name="StartAdBar"><Component type="Slider" value="0.5"/></Object>
    <Object name="SceneBar"><Component type="Slider" value="0.5"/></Object>
  </Object>
</Layout>)",
                       warmUp, startAd);
}

struct LoadingCase {
    const char* label;
    float warmUp;
    float startAd;
    int readyAt;     // frame at which the host's start ad is ready, 0 for never
    int finishedAt;  // frame at which the host's start ad is over, 0 for never
    // Expected: the frame "MainMenu" is active in, and the bars as the loading screen last showed them.
    int activationFrame;
    float warmUpBar;
    float startAdBar;
    float sceneBar;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const LoadingCase& c, std::ostream* out) { *out << c.label; }
};

// Without phases the menu is active in frame 3. A phase of 0.5 s adds 50 frames (53 with one, 103
// with two), one of 0.3 s adds 30 (3 + 30 + 30 = 63). An ad ready at frame 10 leaves out the
// second phase, giving 54. An ad over at frame 20 changes nothing, while one over at frame 102
// brings the menu up in that same frame, with the scene bar still at 0.
const LoadingCase kLoading[] = {
    {"Default", 0.5f, 0.5f, 0, 0, 103, 1, 1, 0.9f},
    {"WholeStepsOnly", 0.3f, 0.3f, 0, 0, 63, 1, 1, 0.9f},
    {"NoWarmUp", 0, 0.5f, 0, 0, 53, 0, 1, 0.9f},
    {"NoPhases", 0, 0, 0, 0, 3, 0, 0, 0.9f},
    {"AdReadyBeforeSecondPhase", 0.5f, 0.5f, 10, 0, 54, 1, 1, 0.9f},
    {"AdReadyDuringSecondPhase", 0.5f, 0.5f, 70, 0, 72, 1, 1, 0.9f},
    {"AdOverBeforeTheLoad", 0.5f, 0.5f, 0, 20, 103, 1, 1, 0.9f},
    {"AdOverDuringTheLoad", 0.5f, 0.5f, 0, 102, 102, 1, 1, 0},
};

class StartLoadingTest : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(StartLoadingTest, Phases) {
    const LoadingCase& row = GetParam();
    testsupport::GameScene game;
    game.WriteLayout("Loading", LoadingLayout(row.warmUp, row.startAd));
    game.WriteLayout("MainMenu", "<Layout><Object name=\"Menu\"/></Layout>");
    // Read before the load, because the loading screen changes it.
    int systemTimeout = game.engine.SleepTimeout();
    game.Load("Loading");
    int timeoutWhileLoading = game.engine.SleepTimeout();
    float bars[3] = {-1, -1, -1};
    int activation = 0;
    // The load counts as frame 1. The limit ends a run that never reaches the menu; `activation`
    // then stays 0 and fails the check below.
    for (int frame = 2; frame < 400 && activation == 0; ++frame) {
        // The event comes before the step, so the frame with this number already reacts to it. A 0
        // in the table never matches, as the loop starts at 2.
        if (frame == row.readyAt) {
            VantrelCMS::StartAdReadyEvent();
        }
        if (frame == row.finishedAt) {
            VantrelCMS::StartAdFinishedEvent();
        }
        game.Step();
        if (game.engine.ActiveSceneName() == "MainMenu") {
            activation = static_cast<int>(game.engine.FrameCount());
            // Leaves before the bars are read: their scene has gone, and Find would have no object
            // to return.
            break;
        }
        const char* paths[] = {"LoadingScreen/WarmUpBar", "LoadingScreen/StartAdBar",
                               "LoadingScreen/SceneBar"};
        for (int i = 0; i < 3; ++i) {
            bars[i] = game.engine.Find(paths[i])->GetComponent<engine::Slider>()->Value();
        }
    }
    EXPECT_EQ(activation, row.activationFrame);
    EXPECT_NEAR(bars[0], row.warmUpBar, 1e-4);
    EXPECT_NEAR(bars[1], row.startAdBar, 1e-4);
    EXPECT_NEAR(bars[2], row.sceneBar, 1e-4);
    EXPECT_EQ(timeoutWhileLoading, engine::Engine::kNeverSleep);
    EXPECT_EQ(game.engine.SleepTimeout(), systemTimeout);
    EXPECT_EQ(game.HostCalls(), (std::vector<std::string>{"enableAds(disable)"}));
    // The loading screen has gone with its scene, and so have its handlers.
    EXPECT_EQ(VantrelCMS::OnStartAdFinished.Count() + VantrelCMS::OnStartAdReady.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Loading, StartLoadingTest, ::testing::ValuesIn(kLoading),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
