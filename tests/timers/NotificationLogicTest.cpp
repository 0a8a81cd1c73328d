/*
 * Tests the chapter wait timer: how a wait starts, how the remaining seconds are counted, and when
 * the host is asked to show or cancel a notification. The fixture installs an in-memory store, a
 * fake clock and a recording host as the platform services, and the timer under test reaches them
 * through that shared table. A wait begins with the first query, which stores the start time and
 * schedules one notification; later queries work from the stored start. The table and formatting
 * tests need no fixture.
 */
#include "timers/NotificationLogic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "i18n/LanguageManager.h"
#include "platform/HostActivity.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"

using namespace std::chrono_literals;
using platform::HostArgument;
using TemplateStory::LanguageManager;
using TemplateStory::NotificationLogic;

namespace {

// 2026-03-28 12:00:00 UTC.
const platform::TimePoint kStart = std::chrono::sys_days{std::chrono::year{2026} / 3 / 28} + 12h;

// Stands for a host whose call fails by exception rather than by its bool result.
class ThrowingHost final : public platform::HostActivity {
public:
    bool Call(std::string_view, const std::vector<HostArgument>&) override {
        throw std::runtime_error("gone");
    }
};

class NotificationLogicTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the pointers handed over are valid. The timer
    // already exists by then and has to look the services up when called.
    NotificationLogicTest() { Use(desktop); }
    // The services table holds raw pointers into this fixture, so it is emptied here, before the
    // members are destroyed. The language texts are static and would otherwise carry over into the
    // next test.
    ~NotificationLogicTest() override {
        platform::Services::Install({});
        LanguageManager::ResetForTests();
    }

    // Replaces the whole table but keeps the same store and clock, so a test can change hosts
    // without losing stored starts.
    void Use(platform::HostActivity& host) {
        platform::Services services;
        services.store = store.get();
        services.clock = &clock;
        services.host = &host;
        platform::Services::Install(services);
    }

    // Reads only the recording host; calls made while another host is installed do not show up
    // here.
    std::vector<platform::DesktopHost::RecordedCall> Calls(std::string_view method) const {
        std::vector<platform::DesktopHost::RecordedCall> out;
        for (const auto& call : desktop.Calls()) {
            if (call.method == method) {
                out.push_back(call);
            }
        }
        return out;
    }

    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::InMemory();
    platform::FakeClock clock{kStart, 3600};
    platform::HostCallbackQueue callbacks;
    // Takes the queue and the clock, so it must be declared after both.
    platform::DesktopHost desktop{callbacks, clock};
    platform::LogCapture log;
    NotificationLogic logic;
};

TEST_F(NotificationLogicTest, FirstQueryStartsTheWaitAndSchedulesOnce) {
    EXPECT_EQ(logic.CheckChapterTime("5"), 1500);
    auto scheduled = Calls("sendNotification");
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].arguments, (std::vector<HostArgument>{std::string("Chapter unlocked."),
                                                                 std::int64_t{1500}, std::int64_t{1112335}}));
    // The start is kept as local time with its offset: 12:00 UTC at 3600 s east is 13:00+01:00.
    EXPECT_EQ(store->GetString("Notify_Time_Chapter_5"), "2026-03-28T13:00:00+01:00");
    EXPECT_TRUE(log.Contains("GetChapterTime"));

    clock.Advance(100.4s);
    EXPECT_EQ(logic.CheckChapterTime("5"), 1399);  // truncated toward zero
    clock.Advance(1500s);
    // 1600.4 s have passed, so 1500 - 1600.4 = -100.4 becomes -100. An expired wait goes on
    // counting below zero and is not restarted.
    EXPECT_EQ(logic.CheckChapterTime("5"), -100);
    EXPECT_EQ(Calls("sendNotification").size(), 1u);

    // Setting a start that already exists only logs; it neither moves the start nor schedules
    // again.
    logic.SetChapterTime("5");
    EXPECT_TRUE(log.Contains("Vec je podeseno vreme za chapter_5"));
    EXPECT_EQ(Calls("sendNotification").size(), 1u);
}

TEST_F(NotificationLogicTest, ChapterOutsideTheTablesWaitsThreeHours) {
    EXPECT_EQ(logic.CheckChapterTime("12"), 10800);
    auto scheduled = Calls("sendNotification");
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].arguments,
              (std::vector<HostArgument>{std::string("Back to story!"), std::int64_t{10800},
                                         std::int64_t{1112342}}));
}

TEST_F(NotificationLogicTest, DurationKeyReplacesTheTable) {
    // The stored 30 s wins over the 3600 s that the table gives chapter 6, both in the countdown
    // and in the delay sent to the host.
    logic.SetChapterDuration("6", 30);
    EXPECT_EQ(store->GetInt("Notify_Duration_Chapter_6"), 30);
    EXPECT_EQ(logic.GetChapterDurationInSeconds("6"), 30);
    EXPECT_EQ(logic.CheckChapterTime("6"), 30);
    EXPECT_EQ(std::get<std::int64_t>(Calls("sendNotification").at(0).arguments[1]), 30);
    store->SetString("Notify_Duration_Chapter_7", "junk");  // wrong type: the table stands
    EXPECT_EQ(logic.GetChapterDurationInSeconds("7"), 7200);
}

TEST_F(NotificationLogicTest, CancelUsesTheKeysId) {
    logic.CheckChapterTime("5");
    // Querying takes the bare chapter number, cancelling takes the notification key; both must
    // lead to the same id, or the pending notification would stay scheduled.
    logic.CloseNotification("chapter5");
    auto cancelled = Calls("cancelNotification");
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].arguments, std::vector<HostArgument>{std::int64_t{1112335}});
    EXPECT_TRUE(desktop.Scheduled().empty());
}

TEST_F(NotificationLogicTest, HostFailureIsLoggedAndTheTimerGoesOn) {
    platform::AbsentHost absent;
    ThrowingHost throwing;
    // The list type is spelled out because the two pointers have different types and could not be
    // deduced as one.
    for (platform::HostActivity* host : std::initializer_list<platform::HostActivity*>{&absent, &throwing}) {
        // Without this the second host would find the first one's start and nothing would be sent.
        // The log is cleared too, so an earlier message cannot satisfy the later check.
        store->DeleteAll();
        log.Clear();
        Use(*host);
        EXPECT_EQ(logic.CheckChapterTime("5"), 1500);
        EXPECT_TRUE(store->HasKey("Notify_Time_Chapter_5"));
        EXPECT_TRUE(log.Contains(
            "!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Saljem notifikaciju: Chapter unlocked. - za period: 1500 s"));
        logic.CloseNotification("chapter5");
        EXPECT_TRUE(
            log.Contains("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Zatvaram notifikaciju: Chapter unlocked."));
    }
}

TEST_F(NotificationLogicTest, ReadsAStartWrittenInTheGeneralPatternAndRewritesIt) {
    store->SetString("Notify_Time_Chapter_5", "3/28/2026 12:58:20 PM");  // local, 100 s before now
    // 12:58:20 at +01:00 is 11:58:20 UTC, 100 s before now, which leaves 1400 of 1500. The wait is
    // already running, so nothing is scheduled.
    EXPECT_EQ(logic.CheckChapterTime("5"), 1400);
    EXPECT_TRUE(Calls("sendNotification").empty());
    EXPECT_EQ(store->GetString("Notify_Time_Chapter_5"), "2026-03-28T12:58:20+01:00");
}

TEST_F(NotificationLogicTest, GeneralPatternIsReadAtTheOffsetOfItsOwnDate) {
    // Daylight saving began between the start (local +01:00) and now (local +02:00).
    class SwitchingClock final : public platform::Clock {
    public:
        platform::TimePoint Now() const override { return kStart + 48h; }
        int UtcOffsetSeconds(platform::TimePoint when) const override {
            return when < kStart + 24h ? 3600 : 7200;
        }
    } switching;
    // Copies the current table so that only the clock changes.
    platform::Services services = platform::Services::Current();
    services.clock = &switching;
    platform::Services::Install(services);
    store->SetString("Notify_Time_Chapter_3", "3/28/2026 1:00:00 PM");  // 12:00 UTC
    // 13:00 less the 3600 s valid on that date gives 12:00 UTC; the present offset of 7200 s would
    // give 11:00.
    EXPECT_EQ(logic.GetChapterTime("3"), kStart);
}

TEST_F(NotificationLogicTest, TimeZoneChangeBetweenRunsKeepsTheRemainingTime) {
    logic.CheckChapterTime("4");
    clock.SetUtcOffset(-5 * 3600);
    clock.Advance(100s);
    // A new object has only the store to go by. The saved offset fixes the instant, so moving the
    // clock to -05:00 still leaves 300 - 100 = 200 s.
    NotificationLogic nextRun;
    EXPECT_EQ(nextRun.CheckChapterTime("4"), 200);
    EXPECT_EQ(Calls("sendNotification").size(), 1u);
}

TEST_F(NotificationLogicTest, UnreadableStartIsReportedAndTheWaitStartsAgain) {
    store->SetString("Notify_Time_Chapter_5", "28.03.2026 kasno");
    EXPECT_EQ(logic.CheckChapterTime("5"), 1500);
    EXPECT_TRUE(log.Contains("Notify_Time_Chapter_5: unreadable start time \"28.03.2026 kasno\""));
    EXPECT_EQ(Calls("sendNotification").size(), 1u);
    EXPECT_EQ(store->GetString("Notify_Time_Chapter_5"), "2026-03-28T13:00:00+01:00");
}

TEST_F(NotificationLogicTest, StartFarFromNowKeepsItsSign) {
    // The start in 2100 leaves more seconds than an int can hold and the one in 1700 far fewer, so
    // the results stop at the int limits instead of wrapping to the opposite sign.
    const std::pair<const char*, int> cases[] = {
        {"2100-01-01T00:00:00Z", INT_MAX}, {"1700-01-01T00:00:00Z", INT_MIN}, {"2026-03-28T12:00:00Z", 1500}};
    for (auto [stored, remaining] : cases) {
        store->SetString("Notify_Time_Chapter_5", stored);
        EXPECT_EQ(logic.CheckChapterTime("5"), remaining) << stored;
    }
}

TEST(NotificationTables, FormatedTime) {
    // Seconds are dropped from one hour up, so 10799 (2 h 59 min 59 s) reads 2:59 h. Negative
    // input reads as zero.
    const std::pair<int, const char*> cases[] = {
        {0, "00 s"},         {5, "05 s"},      {59, "59 s"},      {60, "01:00 min"},  {1500, "25:00 min"},
        {3599, "59:59 min"}, {3600, "1:00 h"}, {10799, "2:59 h"}, {36000, "10:00 h"}, {-3, "00 s"}};
    for (auto [seconds, text] : cases) {
        EXPECT_EQ(NotificationLogic::GetFormatedTime(seconds), text) << seconds;
    }
    EXPECT_EQ(NotificationLogic::CheckBitNumber(10), "10");
}

TEST(NotificationTables, IdsTextsAndSeconds) {
    NotificationLogic logic;
    // Chapters 2, 5 and 20 get 1112330 plus their number; 1 and 21 lie outside that range and
    // share the id of backGame.
    const std::pair<const char*, int> ids[] = {{"chapter2", 1112332},  {"chapter5", 1112335},
                                               {"chapter20", 1112350}, {"chapter21", 1112334},
                                               {"chapter1", 1112334},  {"backGame", 1112334}};
    for (auto [key, id] : ids) {
        EXPECT_EQ(logic.getId(key), id) << key;
    }

    EXPECT_EQ(logic.getText("chapter2"), "Chapter unlocked.");
    // Changed after the object was built and had already returned the old text, which shows that
    // the text is read on each call.
    LanguageManager::chapterUnlocked = "Chapitre débloqué.";
    EXPECT_EQ(logic.getText("chapter7"), "Chapitre débloqué.");
    EXPECT_EQ(logic.getText("chapter8"), "Back to story!");
    EXPECT_EQ(logic.getText("backGame"), "Back to story!");
    LanguageManager::ResetForTests();

    const std::pair<const char*, int> seconds[] = {{"2", 10},   {"3", 60},   {"4", 300},   {"5", 1500},
                                                   {"6", 3600}, {"7", 7200}, {"8", 10800}, {"1", 10800}};
    for (auto [chapter, value] : seconds) {
        EXPECT_EQ(logic.getSecond(chapter), value) << chapter;
    }
    // The default is counted in hours: 1 gives 3600 s, and the 10800 s seen above corresponds to
    // 3.
    logic.defaultDuration = 1;
    EXPECT_EQ(logic.getSecond("12"), 3600);
}

}  // namespace

namespace {

TEST(NotificationLogicComponent, IsMadeByItsTypeName) {
    engine::ComponentRegistry registry;
    registry.Register<NotificationLogic>();
    const engine::ComponentType* type = registry.FindByName("TemplateStory.NotificationLogic");
    ASSERT_NE(type, nullptr);
    // Compares addresses: lookup by name and by type must reach the same registry entry.
    EXPECT_EQ(type, &registry.Of<NotificationLogic>());
}

}  // namespace
