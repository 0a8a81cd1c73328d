/*
 * Drives the host through method names with typed argument lists and checks its answers: the
 * returned bool, callbacks put in a queue, and notifications shown by Poll. Calls are recorded
 * even when they fail. Due times follow a fake clock, so a test advances the clock and then calls
 * Poll to see a notification.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/HostActivity.h"
#include "support/Paths.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHostTest() {
        // Collects the shown texts in order, so tests can check both what appeared and when.
        host.SetNotificationShown([this](const DesktopHost::Notification& n) { shown.push_back(n.text); });
    }

    // Members are initialised in declaration order, so the queue and the clock must stay above the
    // host that is built from them.
    HostCallbackQueue callbacks;
    FakeClock clock{TimePoint{} + 1000s};
    DesktopHost host{callbacks, clock};
    std::vector<std::string> shown;
};

}  // namespace

TEST_F(DesktopHostTest, RecordsCallsAndAnswersKnownMethods) {
    EXPECT_TRUE(host.Call("enableAds", {std::string("disable")}));
    EXPECT_TRUE(host.Call("SetGDPRConsent", {true}));
    EXPECT_TRUE(host.Call("LoadFbVideo", {}));
    // An unknown method returns false, yet it is still the fourth recorded call below.
    EXPECT_FALSE(host.Call("noSuchMethod", {std::int64_t{1}}));
    ASSERT_EQ(host.Calls().size(), 4u);
    EXPECT_EQ(host.Calls()[1].method, "SetGDPRConsent");
    EXPECT_EQ(std::get<bool>(host.Calls()[1].arguments[0]), true);
    EXPECT_EQ(DescribeCall("sendNotification", {std::string("Hi"), std::int64_t{10}, std::int64_t{1112332}}),
              "sendNotification(Hi, 10, 1112332)");
    EXPECT_TRUE(callbacks.Empty());
}

TEST_F(DesktopHostTest, ConsentCheckIsAnsweredWithACallback) {
    EXPECT_TRUE(host.Call("CheckConsent", {}));
    // TakeAll also empties the queue, which is why the check after it finds nothing left.
    std::vector<HostCallback> answer = callbacks.TakeAll();
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].target, "VantrelCMS");
    EXPECT_EQ(answer[0].method, "OnConsentCallback");
    EXPECT_EQ(answer[0].text, "true");
    EXPECT_TRUE(callbacks.Empty());

    host.SimulateRewardedVideo();
    answer = callbacks.TakeAll();
    // The order matters here: interaction goes off, comes back on, and then the reward is
    // reported.
    ASSERT_EQ(answer.size(), 3u);
    EXPECT_EQ(answer[0].method, "TurnOffUserInteraction");
    EXPECT_EQ(answer[1].method, "TurnOnUserInteraction");
    EXPECT_EQ(answer[2].method, "RewardFinished");
}

TEST_F(DesktopHostTest, NotificationsShowWhenDueUnlessCancelled) {
    // The clock starts at 1000 s, so these fall due at 1060, 1010 and 1020 s. They are sent out of
    // due order, and the last one is cancelled by its id before it can show.
    EXPECT_TRUE(
        host.Call("sendNotification", {std::string("Chapter 3"), std::int64_t{60}, std::int64_t{1112333}}));
    EXPECT_TRUE(
        host.Call("sendNotification", {std::string("Chapter 2"), std::int64_t{10}, std::int64_t{1112332}}));
    EXPECT_TRUE(
        host.Call("sendNotification", {std::string("Chapter 5"), std::int64_t{20}, std::int64_t{1112335}}));
    EXPECT_TRUE(host.Call("cancelNotification", {std::int64_t{1112335}}));
    EXPECT_EQ(host.Scheduled().size(), 2u);
    host.Poll();
    EXPECT_TRUE(shown.empty());
    // At 1010 s Chapter 2 is exactly due, and that is enough for Poll to show it.
    clock.Advance(10s);
    host.Poll();
    EXPECT_EQ(shown, std::vector<std::string>{"Chapter 2"});
    // The same id replaces the earlier notification.
    EXPECT_TRUE(host.Call("sendNotification",
                          {std::string("Chapter 3 again"), std::int64_t{100}, std::int64_t{1112333}}));
    // The replacement was sent at 1010 s with a delay of 100, so it is due at 1110 s. The earlier
    // text, due at 1060 s, must not appear, and the second Poll must not show anything twice.
    clock.Advance(100s);
    host.Poll();
    host.Poll();
    EXPECT_EQ(shown, (std::vector<std::string>{"Chapter 2", "Chapter 3 again"}));
    EXPECT_TRUE(host.Scheduled().empty());
}

TEST_F(DesktopHostTest, NotificationCallsWithWrongArgumentsFail) {
    // The failures are a missing id, text and delay swapped, and an id given as a string. Nothing
    // is scheduled, but the calls are still recorded.
    EXPECT_FALSE(host.Call("sendNotification", {std::string("text"), std::int64_t{10}}));
    EXPECT_FALSE(host.Call("sendNotification", {std::int64_t{10}, std::string("text"), std::int64_t{1}}));
    EXPECT_FALSE(host.Call("cancelNotification", {std::string("1112332")}));
    EXPECT_TRUE(host.Scheduled().empty());
    EXPECT_EQ(host.Calls().size(), 3u);
}

TEST_F(DesktopHostTest, CallLogGetsOneLinePerCall) {
    testsupport::TempDir dir;
    host.SetCallLog(dir.Path() / "host.log");
    // The line break inside the argument is logged as a backslash and an n, which keeps the call
    // on one line.
    host.Call("flurryAnalytics", {std::string("Start\nChapter1")});
    // A delay of 0 is due at once, so Poll shows it without moving the clock.
    host.Call("sendNotification", {std::string("Ready"), std::int64_t{0}, std::int64_t{7}});
    host.Poll();
    // The host is still alive here, so its lines must already have been flushed to the file.
    std::ifstream in(dir.Path() / "host.log");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(
        text,
        "flurryAnalytics(Start\\nChapter1)\nsendNotification(Ready, 0, 7)\nnotification 7 shown: Ready\n");
}

// Refuses even the calls that DesktopHost accepts with the same arguments.
TEST(AbsentHost, EveryCallFails) {
    AbsentHost host;
    EXPECT_FALSE(host.Call("CheckConsent", {}));
    EXPECT_FALSE(host.Call("sendNotification", {std::string("x"), std::int64_t{1}, std::int64_t{2}}));
}
