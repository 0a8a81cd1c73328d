/*
 * Drives the bridge between game and host in both directions and compares what each message
 * changes. Incoming texts are pushed into the callback queue under the bridge's object name and
 * delivered by a frame; outgoing operations are called directly and read back from the recording
 * host. Two tables hold the cases, one row per message, and both tests set the status text to
 * "before" so that an untouched status can be told from a rewritten one. The remaining tests cover
 * what needs a sequence: a second bridge, consent storage, analytics, the input gate and the
 * chapter reward.
 */
#include "bridge/VantrelCMS.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "bridge/InputGate.h"
#include "bridge/InternetManager.h"
#include "engine/core/Object.h"
#include "progress/GlobalVariables.h"
#include "support/GameScene.h"

namespace {

using platform::HostArgument;
using TemplateStory::InputGate;
using TemplateStory::InternetManager;
using TemplateStory::VantrelCMS;

// The object is called "Bridge" so that its renaming can be seen. Both scenes use this layout, so
// loading the second one brings a rival bridge. It has no Canvas, which the reward test relies on.
constexpr const char* kBridge = R"(<Layout>
  <Object name="Bridge">
    <Component type="TemplateStory.VantrelCMS"/>
    <Component type="TemplateStory.NotificationLogic"/>
    <Component type="TemplateStory.InputGate"/>
  </Object>
</Layout>)";

// Loads one bridge and counts the two notices, so a test can see how often each was raised.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.WriteLayout("Loading", kBridge);
        game.WriteLayout("MainMenu", kBridge);
        game.Load("Loading");
        bridge = VantrelCMS::Instance();
        ASSERT_NE(bridge, nullptr);
        // Subscribed before any test body runs, so this counter comes ahead of a subscriber the
        // test adds itself.
        finished = VantrelCMS::OnStartAdFinished.Subscribe([this] { ++finishedCount; });
        TemplateStory::InternetManager::OnPersonalizedAnswer.Subscribe([this] { ++answerCount; });
    }

    // The flags and notices a callback may change, in one line.
    std::string Flags() const {
        // The keys and their order must match kFlagsBefore, because Expected edits that text and
        // the result is compared as a whole.
        return fmt::format(
            "cms={} banner={} placement={} personalized={} eu={} finished={} answers={} input={}",
            VantrelCMS::cmsReady, VantrelCMS::bannerReady, VantrelCMS::nativePlacmentID,
            InternetManager::personalizedAds, InternetManager::isEU, finishedCount, answerCount,
            InputGate::overRideNeeded ? "off" : "on");
    }

    testsupport::GameScene game;
    VantrelCMS* bridge = nullptr;
    TemplateStory::Notice::Token finished = 0;
    int finishedCount = 0;
    int answerCount = 0;
};

TEST_F(BridgeTest, OneBridgeRenamedAndKeptAcrossLoads) {
    // The name matters as an address: host callbacks are pushed for "VantrelCMS" and would miss an
    // object still called "Bridge".
    EXPECT_EQ(bridge->Owner().Name(), "VantrelCMS");
    ASSERT_NE(game.engine.Find("VantrelCMS"), nullptr);
    game.Load("MainMenu");  // brings a second bridge, which goes
    game.Step();
    EXPECT_EQ(VantrelCMS::Instance(), bridge);
    int bridges = 0;
    for (std::size_t i = 0; i < game.engine.RootCount(); ++i) {
        // Counts root objects that carry a bridge; each match adds 1.
        bridges += game.engine.RootAt(i).GetComponent<VantrelCMS>() != nullptr;
    }
    EXPECT_EQ(bridges, 1);
}

TEST_F(BridgeTest, StartAdRaisesTheNoticeBeforeItReturnsAndUnsubscribingDuringARaiseIsSafe) {
    // This subscriber empties the list while the list is being raised. The first StartAd still
    // reaches the fixture's counter; the second finds no subscriber, so the count stays at 1.
    VantrelCMS::OnStartAdFinished.Subscribe([] { VantrelCMS::OnStartAdFinished.Clear(); });
    bridge->StartAd("Start");
    // Checked without a frame in between, which proves that the notice is raised inside the call.
    EXPECT_EQ(finishedCount, 1);
    bridge->StartAd("Start");
    EXPECT_EQ(finishedCount, 1);
}

// One host message and the full state expected after it. An empty flags or error field is itself a
// check: nothing may have changed, or no error may have been logged.
struct CallbackCase {
    const char* label;
    const char* method;
    const char* text;
    const char* status;  // the status afterwards; it starts as "before"
    const char* flags;   // what differs from the flags before, "" for nothing
    const char* error;   // an error line expected, "" for none

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const CallbackCase& c, std::ostream* out) { *out << c.label; }
};

// The flags line of a freshly loaded bridge. Rows name just their differences from it, so a new
// flag has to be added here and in Flags together.
const char* const kFlagsBefore =
    "cms=false banner=false placement=null personalized=false eu=false finished=0 answers=0 input=on";

// Words are matched exactly: "True" or "ready" changes nothing and logs no error. Texts are split
// at "#"; a surplus field is ignored, so "a#b#c#d" reads like "a#b#c", while a missing one is an
// error and leaves the status alone. A returned value is chosen by its option and field pair: 10
// with 83, 12 with 100 and 10 with 102 are known, and 1 with 1 passes silently. A time must fit
// the pattern and also exist, so 31.02.2026 is refused. A consent answer raises its notice whether
// or not it grants consent.
const CallbackCase kCallbacks[] = {
    {"CmsReady", "onCMSReady", "true", "CMS je inicijalizovan :)", "cms=true", ""},
    {"CmsNotReady", "onCMSReady", "false", "Doslo je do greske, CMS jos uvek nije inicijalizovan!", "", ""},
    {"CmsWrongCase", "onCMSReady", "True", "before", "", ""},
    {"StartAdOver", "OnStartAdCallback", "anything", "before", "finished=1", ""},
    {"Consented", "OnConsentCallback", "true", "before", "personalized=true answers=1", ""},
    {"ConsentWrongCase", "OnConsentCallback", "TRUE", "before", "answers=1", ""},
    {"InEU", "IsEU", "true", "before", "eu=true", ""},
    {"InputOff", "TurnOffUserInteraction", "", "before", "input=off", ""},
    {"InputOnWithoutOff", "TurnOnUserInteraction", "", "before", "", ""},
    {"Value", "ValueFromServer", "dailyReward#7#12",
     "Procitana vrednost za option:dailyReward i field:7 sa servera je: 12", "", ""},
    {"ValueExtraFields", "ValueFromServer", "a#b#c#d",
     "Procitana vrednost za option:a i field:b sa servera je: c", "", ""},
    {"ValueTooFewFields", "ValueFromServer", "a#b", "before", "", "VantrelCMS.ValueFromServer: expected"},
    {"BannerReady", "BannerAlert", "Ready", "Banner ready!", "banner=true", ""},
    {"BannerUnavailable", "BannerAlert", "Unavailable", "Banner unavailable!", "", ""},
    {"BannerWrongCase", "BannerAlert", "ready", "before", "", ""},
    {"RewardEmpty", "RewardFinished", "", "Reward finnished ", "", ""},
    {"RewardReady", "isActionLoadedResult", "Ready#reward", "Kliknut je StartCMSAction za Reward", "", ""},
    {"RewardNotReady", "isActionLoadedResult", "NotReady#reward", "No video available", "", ""},
    {"ActionReady", "isActionLoadedResult", "Ready#banner", "Action sa imenom: banner je dostupan", "", ""},
    {"ActionNotReady", "isActionLoadedResult", "NotReady#banner", "Action sa imenom: banner nije dostupan",
     "", ""},
    {"ActionNoHash", "isActionLoadedResult", "Ready", "before", "",
     "VantrelCMS.isActionLoadedResult: expected"},
    {"Time", "CurrentTime", "24.12.2026 08:05:09", "Trenutno vreme na serveru je: 24.12.2026 08:05:09", "",
     ""},
    {"TimeOtherPattern", "CurrentTime", "2026-12-24 08:05:09", "before", "",
     "VantrelCMS.CurrentTime: expected"},
    {"TimeNoSuchDay", "CurrentTime", "31.02.2026 08:05:09", "before", "", "VantrelCMS.CurrentTime: expected"},
    {"VideoReady", "VideoADAlert", "Ready", "VIDEO IS READY", "", ""},
    {"VideoNotReady", "VideoADAlert", "NotReady", "Video nije dostupan", "", ""},
    {"VideoStarted", "VideoADAlert", "Started", "VIDEO AD STARTED", "", ""},
    {"VideoEnded", "VideoADAlert", "Ended", "VIDEO AD ENDED", "", ""},
    {"VideoReward", "VideoADAlert", "Reward", "Dobio si nagradu od XXX coin-a", "", ""},
    {"VideoOther", "VideoADAlert", "Paused", "before", "", ""},
    {"InterstitialReady", "InterstitialStatus", "Ready#4", "Interstitial sa ID-jem: 4 je dostupan", "", ""},
    {"InterstitialNotReady", "InterstitialStatus", "NotReady#4", "Interstitial sa ID-jem: 4 nije dostupan",
     "", ""},
    {"InterstitialEmpty", "InterstitialStatus", "", "before", "", "VantrelCMS.InterstitialStatus: expected"},
    {"Returned1", "ReturnedValueFromServer", "5#10#83",
     "Procitana vrednost 1 sa servera je: 5 , za optionID: 10 , za fieldID: 83", "", ""},
    {"Returned12", "ReturnedValueFromServer", "5#12#100", "5 , optionID: 12 , fieldID: 100", "", ""},
    {"Returned2", "ReturnedValueFromServer", "5#10#102",
     "Procitana vrednost 2 sa servera je: 5 , za optionID: 10 , za fieldID: 102", "", ""},
    {"ReturnedOtherPair", "ReturnedValueFromServer", "5#1#1", "before", "", ""},
    {"ReturnedShort", "ReturnedValueFromServer", "5#10", "before", "",
     "VantrelCMS.ReturnedValueFromServer: expected"},
    {"NativeAd", "NativeAdsResults", "placement-7", "before", "placement=placement-7", ""},
    {"NativeAdEmpty", "NativeAdsResults", "", "before", "", "NativeAdsResults : Error: Null value"},
    {"Shared", "SaveToAllShared", "ok", "before", "", ""},
};

// The bridge fixture with one callback row as its parameter.
class BridgeCallbackTest : public BridgeTest, public ::testing::WithParamInterface<CallbackCase> {};

// The flags line with the row's changes applied.
std::string Expected(const std::string& changes) {
    // For "personalized=true answers=1" the loop runs twice, each time swapping one "key=value"
    // piece of the line. An empty text skips the loop and returns the line unchanged.
    std::string flags = kFlagsBefore;
    std::size_t start = 0;
    while (start < changes.size()) {
        // The last change has no space after it; find then returns npos, and the minimum turns
        // that into the end of the text.
        std::size_t end = std::min(changes.find(' ', start), changes.size());
        std::string change = changes.substr(start, end - start);
        // The key keeps its "=", so "cms=" is searched for and not a bare "cms".
        std::string key = change.substr(0, change.find('=') + 1);
        std::size_t at = flags.find(key);
        // Replaces up to the next space. For input, the last key, there is none, and the oversized
        // count is cut at the end of the string. A key that is not in the line makes replace
        // throw, so a misspelt row fails loudly.
        flags.replace(at, flags.find(' ', at) - at, change);
        // Steps over the space. After the last change start lies past the end, which ends the
        // loop.
        start = end + 1;
    }
    return flags;
}

TEST_P(BridgeCallbackTest, Answers) {
    const CallbackCase& row = GetParam();
    bridge->statusText = "before";
    game.callbacks.Push({"VantrelCMS", row.method, row.text});
    // One frame delivers the queued message to the bridge.
    game.Step();
    EXPECT_EQ(bridge->statusText, row.status);
    EXPECT_EQ(Flags(), Expected(row.flags));
    std::vector<std::string> errors = game.log.Texts(platform::LogChannel::Error);
    if (*row.error == '\0') {
        // The message is built only if the check fails, and then there is a first error to show.
        EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
        // Exactly one error, so a malformed text is reported once. The row holds just the start of
        // the message, hence the search.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(row.error), std::string::npos) << errors[0];
    }
    // Receiving a message must not cause a call back to the host. This holds for the empty reward
    // too, which only sets the status.
    EXPECT_TRUE(game.HostCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Callbacks, BridgeCallbackTest, ::testing::ValuesIn(kCallbacks),
                         [](const auto& info) { return std::string(info.param.label); });

// One operation and what the host should receive. The operation is a lambda because some names are
// overloaded and some rows need setters called first.
struct OutgoingCase {
    const char* label;
    std::function<void(VantrelCMS&)> call;
    const char* method;  // "" for no host call
    std::vector<HostArgument> arguments;
    const char* status;
    bool logged;  // the status goes to the log before the call

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const OutgoingCase& c, std::ostream* out) { *out << c.label; }
};

// The rows fix small differences a caller may not expect. ShowBanner sends its text but not a
// numeric id; StartCMSAction, ShowAd and ShowVideoAd make no host call here; video and
// interstitial ids travel as text, so 7 is sent as "7". CheckIfConsent, GetNativeAdID and
// ShowVideoAd leave the status untouched.
const OutgoingCase kOutgoing[] = {
    {"EnableAds",
     [](VantrelCMS& b) { b.EnableAds("disable"); },
     "enableAds",
     {std::string("disable")},
     "Poslata pruka za ukljucivanje reklama disable",
     true},
    {"StartCMSAction",
     [](VantrelCMS& b) { b.StartCMSAction("Exit"); },
     "",
     {},
     "Kliknut je StartCMSAction za Exit",
     true},
    {"ShowAd", [](VantrelCMS& b) { b.ShowAd("Video"); }, "", {}, "Kliknut je StartCMSAction za Video", true},
    {"ShowBannerText",
     [](VantrelCMS& b) { b.ShowBanner(std::string("banner")); },
     "showBanner",
     {std::string("banner")},
     "Kliknut je ShowBanner",
     true},
    {"ShowBannerId",
     [](VantrelCMS& b) { b.ShowBanner(3); },
     "showBanner",
     {},
     "Kliknut je ShowBanner",
     false},
    {"HideBanner", [](VantrelCMS& b) { b.HideBanner(); }, "hideBanner", {}, "Kliknut je HideBanner", true},
    {"CheckIfConsent", [](VantrelCMS& b) { b.CheckIfConsent(); }, "CheckIfConsent", {}, "before", false},
    {"ServerTime",
     [](VantrelCMS& b) { b.GetCurrentTimeFromServer(); },
     "getCurrentTimeFromServer",
     {},
     "Kliknuto je GetCurrentTimeFromServer",
     true},
    {"IsActionLoaded",
     [](VantrelCMS& b) { b.IsActionLoaded("reward"); },
     "isActionLoaded",
     {std::string("reward")},
     "Kliknut je isActionLoaded za ID reward",
     true},
    {"GetValue",
     [](VantrelCMS& b) { b.GetValueFromServer("o", "v"); },
     "getValue",
     {std::string("o"), std::string("v")},
     "Kliknut je GetValueFromServer sa optionName-om: : o valueName-om: v",
     true},
    {"GetValueStored",
     [](VantrelCMS& b) {
         // The setters store the two ids, and the overload without parameters sends them, both as
         // text.
         b.SetOptionID(10);
         b.SetFieldID(83);
         b.GetValueFromServer();
     },
     "getValueFromServer",
     {std::string("10"), std::string("83")},
     "Kliknut je GetValueFromServer sa optionID-jem: 10 , i fieldID-jem: 83",
     false},
    {"GetValueWithValues",
     [](VantrelCMS& b) {
         // The stored ids 1 and 2 differ from the passed 12 and 100 to keep them apart: the host
         // gets the passed pair, the first as an integer and the second as text, while the status
         // reports the stored pair.
         b.SetOptionID(1);
         b.SetFieldID(2);
         b.GetValueFromServerWithValues(12, 100);
     },
     "getValueFromServer",
     {std::int64_t{12}, std::string("100")},
     "Kliknut je GetValueFromServer sa optionID-jem: 1 , i fieldID-jem: 2",
     false},
    {"IsVideoReady",
     [](VantrelCMS& b) { b.IsVideoReady(7); },
     "isVideoReady",
     {std::string("7")},
     "Kliknut je isVideoReady za ID 7",
     false},
    {"IsInterstitialReady",
     [](VantrelCMS& b) { b.IsInterstitialReady(7); },
     "IsInterstitialReady",
     {std::string("7")},
     "Kliknut je IsInterstitialReady za ID 7",
     false},
    {"ShowInterstitial",
     [](VantrelCMS& b) { b.ShowVantrelCMSInterstial(7); },
     "ShowVantrelCMSInterstitial",
     {std::string("7")},
     "Kliknut je ShowInterstial/VideoAd sa ID-jem: 7",
     false},
    {"NativeId", [](VantrelCMS& b) { b.GetNativeAdID(); }, "getNativeId", {}, "before", false},
    {"ShowVideoAd", [](VantrelCMS& b) { b.ShowVideoAd(1); }, "", {}, "before", false},
};

// The bridge fixture with one outgoing operation as its parameter.
class BridgeOutgoingTest : public BridgeTest, public ::testing::WithParamInterface<OutgoingCase> {};

TEST_P(BridgeOutgoingTest, CallsTheHost) {
    const OutgoingCase& row = GetParam();
    // The working host comes first, because FailHost is not undone within the test.
    for (bool hostFails : {false, true}) {
        SCOPED_TRACE(hostFails ? "host fails" : "host answers");
        if (hostFails) {
            game.FailHost();
        }
        // Status and log are reset for the second pass, which would otherwise pass on traces of
        // the first.
        bridge->statusText = "before";
        game.log.Clear();
        std::size_t callsBefore = game.desktop.Calls().size();
        row.call(*bridge);
        // The same status is expected in both passes: it tells what was asked for, not whether the
        // host took it.
        EXPECT_EQ(bridge->statusText, row.status);
        EXPECT_EQ(game.log.Contains(row.status), row.logged);
        bool calls = *row.method != '\0';
        // The error appears only where a host call was really tried, so an operation without one
        // stays quiet even when the host fails.
        EXPECT_EQ(game.log.Contains("Error Contacting Android!"), calls && hostFails);
        if (!hostFails) {
            // Compared with the count before the call, so the check holds whatever the recording
            // host has already seen.
            ASSERT_EQ(game.desktop.Calls().size(), callsBefore + (calls ? 1 : 0));
            if (calls) {
                EXPECT_EQ(game.desktop.Calls().back().method, row.method);
                EXPECT_EQ(game.desktop.Calls().back().arguments, row.arguments);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, BridgeOutgoingTest, ::testing::ValuesIn(kOutgoing),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(BridgeTest, ConsentTogglesSendTheirValuesAndStoreOnlyCcpa) {
    bridge->ToggledCCPA(true);
    bridge->ToggledGDPR(true);
    // CCPA is sent inverted and GDPR as given. The stored CCPA text is the switch position,
    // "True", not the value sent.
    EXPECT_EQ(game.HostCalls(), (std::vector<std::string>{"SetCCPAConsent(false)", "SetGDPRConsent(true)"}));
    EXPECT_EQ(game.store->GetString("CCPA"), "True");
    EXPECT_FALSE(game.store->HasKey("GDPR"));

    game.FailHost();
    // The store is written only after the host call has succeeded, so the earlier "True" must
    // survive this failure.
    bridge->ToggledCCPA(false);  // the host failed: nothing stored
    EXPECT_EQ(game.store->GetString("CCPA"), "True");
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error),
              (std::vector<std::string>{"Error Contacting Android!"}));
}

TEST_F(BridgeTest, AnalyticsGoThroughTheExtensionAndStaySilentOnFailure) {
    bridge->FlurryEvent("GetReward2");
    // The scene name passed here does not reach the host; LoadFbVideo goes out without an
    // argument.
    bridge->LoadFbVideo("scene_3");
    EXPECT_EQ(game.HostCalls(), (std::vector<std::string>{"flurryAnalytics(GetReward2)", "LoadFbVideo()"}));
    EXPECT_TRUE(game.log.Contains("Saljemo FLURRY EVENT: GetReward2"));
    game.FailHost();
    bridge->FlurryEvent("x");
    // These two go through the extension, which returns false without logging, unlike the
    // operations that report a failed contact.
    EXPECT_FALSE(game.log.Contains("Error Contacting Android!"));
}

TEST_F(BridgeTest, InputOffSwitchesTheDispatcherAndTheBackKey) {
    game.callbacks.Push({"VantrelCMS", "TurnOffUserInteraction", ""});
    game.Step();
    // Pointer input is stopped at the engine's dispatcher.
    EXPECT_FALSE(game.engine.EventSystemEnabled());
    game.engine.PressBack();
    game.Step();
    // The engine itself must see the key, otherwise the gate's false below would prove nothing.
    ASSERT_TRUE(game.engine.GetInput().GetKeyDown(engine::KeyCode::Escape));
    EXPECT_FALSE(InputGate::GetKeyDown(engine::KeyCode::Escape));
    // While input is off the gate reports a fixed point in place of the real pointer.
    EXPECT_EQ(InputGate::mousePosition, InputGate::outsite);
    game.callbacks.Push({"VantrelCMS", "TurnOnUserInteraction", ""});
    game.Step();
    EXPECT_TRUE(game.engine.EventSystemEnabled());
    EXPECT_FALSE(InputGate::overRideNeeded);
    game.engine.GetInput().PressPointer({12, 34});  // mirrored again
    game.Step();
    // The pointer is two-dimensional and the gate's position is not, so z is 0.
    EXPECT_EQ(InputGate::mousePosition, (engine::Vec3{12, 34, 0}));
    EXPECT_TRUE(InputGate::GetMouseButtonDown(0));
}

TEST_F(BridgeTest, FinishedRewardUnlocksTheChapterAndWarnsWithoutAChapterList) {
    auto& book = TemplateStory::GlobalVariables::storyBook;
    book = std::make_unique<TemplateStory::StoryBook>();
    // Two chapters, so that index 0 is a real choice made from the missing "ChapterReward" key.
    book->listChapter.resize(2);
    bridge->RewardFinished("100");  // no "ChapterReward" stored: the first chapter
    EXPECT_EQ(book->listChapter[0].state, TemplateStory::GlobalEnum::ChapterStatus::Unlock);
    // The notification goes even so ("chapter1" is outside the id table).
    EXPECT_EQ(game.HostCalls(),
              (std::vector<std::string>{"flurryAnalytics(RecivedReward1)", "cancelNotification(1112334)"}));
    EXPECT_TRUE(game.log.Texts(platform::LogChannel::Error).empty());
    // The scene has no Canvas and so nothing to redraw. The chapter is unlocked in the book all
    // the same, and the gap is a warning, not an error.
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Warning),
              (std::vector<std::string>{
                  "VantrelCMS.RewardFinished: no ScenaControler on \"Canvas\" to redraw the chapters"}));
    // The text that came with the reward is appended to the status as it arrived.
    EXPECT_EQ(bridge->statusText, "Reward finnished Nagrade : 100");
}

}  // namespace
