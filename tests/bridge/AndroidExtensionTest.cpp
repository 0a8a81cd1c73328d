/*
 * Checks that a bridge call passes its method name and its one optional argument, with the
 * argument's type kept, to the installed host, and that a call which fails returns false and logs
 * nothing. CallMethod is static and takes no host, so each test first puts one into the global
 * services through InstallHost. The hosts are local to the test bodies, and the fixture's
 * destructor installs empty services once a body has ended.
 */
#include "bridge/AndroidExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/HostActivity.h"
#include "platform/Log.h"
#include "platform/Services.h"

using platform::HostArgument;
using TemplateStory::AndroidExtension;

namespace {

class ThrowingHost final : public platform::HostActivity {
public:
    bool Call(std::string_view, const std::vector<HostArgument>&) override {
        throw std::runtime_error("gone");
    }
};

void InstallHost(platform::HostActivity* host) {
    platform::Services services;
    services.host = host;
    platform::Services::Install(services);
}

class AndroidExtensionTest : public ::testing::Test {
protected:
    // By now the test's local host is destroyed, and without this reset the global services would
    // keep a pointer to it.
    ~AndroidExtensionTest() override { platform::Services::Install({}); }
    platform::FakeClock clock;
    platform::HostCallbackQueue callbacks;
    platform::LogCapture log;
};

TEST_F(AndroidExtensionTest, PassesTheMethodAndItsOneArgument) {
    platform::DesktopHost host(callbacks, clock);
    InstallHost(&host);
    EXPECT_TRUE(AndroidExtension::CallMethod("LoadFbVideo"));
    EXPECT_TRUE(AndroidExtension::CallMethod("flurryAnalytics", "RecivedReward4"));
    EXPECT_TRUE(AndroidExtension::CallMethod("cancelNotification", 3));  // the host takes an integer id
    EXPECT_TRUE(AndroidExtension::CallMethod("SetGDPRConsent", true));
    ASSERT_EQ(host.Calls().size(), 4u);
    EXPECT_TRUE(host.Calls()[0].arguments.empty());
    EXPECT_EQ(host.Calls()[1].arguments, std::vector<HostArgument>{std::string("RecivedReward4")});
    EXPECT_EQ(host.Calls()[2].arguments, std::vector<HostArgument>{std::int64_t{3}});
    EXPECT_EQ(host.Calls()[3].arguments, std::vector<HostArgument>{true});
}

TEST_F(AndroidExtensionTest, FailuresReturnFalseSilently) {
    platform::AbsentHost absent;
    ThrowingHost throwing;
    // Three ways to fail: the absent host, a host that throws and no host at all. The exception
    // must end inside CallMethod and become false.
    for (platform::HostActivity* host :
         std::initializer_list<platform::HostActivity*>{&absent, &throwing, nullptr}) {
        InstallHost(host);
        EXPECT_FALSE(AndroidExtension::CallMethod("LoadFbVideo"));
        EXPECT_FALSE(AndroidExtension::CallMethod("flurryAnalytics", "RecivedReward1"));
    }
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
