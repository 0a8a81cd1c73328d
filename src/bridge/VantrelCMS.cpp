/*
 * Carries messages both ways between the game and the host app. Outgoing methods note a status and
 * call the host by method name; the host's answers arrive as strings at the methods registered
 * under the HostMethods names, which parse them and update flags, stored values or the story's
 * chapters. `statusText` is shared by both directions and holds the latest message. Consent and ad
 * results travel onward as notices.
 */
#include "bridge/VantrelCMS.h"

#include <fmt/format.h>

#include <chrono>
#include <vector>

#include "bridge/AndroidExtension.h"
#include "bridge/HostMethods.h"
#include "bridge/InputGate.h"
#include "bridge/InternetManager.h"
#include "engine/core/Object.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"
#include "shell/SceneLookup.h"
#include "timers/NotificationLogic.h"

namespace TemplateStory {

namespace {

using platform::HostArgument;
using platform::Log;
namespace Host = HostMethods;

SceneLookup::Cached<VantrelCMS> instance;

// Every field between the "#"s, empty ones included.
std::vector<std::string> SplitFields(const std::string& message) {
    // Gives one more field than there are "#"s, so the result is never empty: "10##5" becomes
    // "10", "" and "5", "a#" becomes "a" and "", and an empty message becomes one empty field.
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t hash = message.find('#', start);
        // On the last field `hash` is npos, and the huge length is cut by substr to the end of the
        // message.
        fields.push_back(message.substr(start, hash - start));
        if (hash == std::string::npos) {
            return fields;
        }
        start = hash + 1;
    }
}

// The fields of a "#" message, or none (with an error log) when it has fewer than `count`.
std::optional<std::vector<std::string>> Fields(std::string_view callback, const std::string& message,
                                               std::size_t count, std::string_view format) {
    std::vector<std::string> fields = SplitFields(message);
    // Surplus fields pass. With a count of 3, "1#2#3#4" is accepted and callers read only the
    // first three, so a value that itself contains "#" is cut at that sign.
    if (fields.size() < count) {
        Log::Error("VantrelCMS.{}: expected \"{}\", got \"{}\"", callback, format, message);
        return std::nullopt;
    }
    return fields;
}

// "dd.MM.yyyy HH:mm:ss", every field of its width and a real date and time.
std::optional<std::chrono::sys_seconds> ParseServerTime(const std::string& text) {
    // The exact length is settled first, so the loop below can index the text by the shape's
    // positions.
    if (text.size() != 19) {
        return std::nullopt;
    }
    static constexpr std::string_view kShape = "dd.dd.dddd dd:dd:dd";
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        // A "d" in the shape demands a digit; any other character must match itself, including the
        // space in the middle.
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) {
            return std::nullopt;
        }
    }
    // The loop has proved these positions to be digits, and no field is wider than four, so stoi
    // can neither throw nor overflow here.
    auto number = [&text](std::size_t at, std::size_t width) { return std::stoi(text.substr(at, width)); };
    std::chrono::year_month_day date{std::chrono::year(number(6, 4)),
                                     std::chrono::month(static_cast<unsigned>(number(3, 2))),
                                     std::chrono::day(static_cast<unsigned>(number(0, 2)))};
    int hours = number(11, 2), minutes = number(14, 2), seconds = number(17, 2);
    // The calendar check rejects day 31 in month 02, as well as a zero day or month. Clock fields
    // cannot be negative, so only their upper bounds are tested; a leap second of 60 is refused.
    if (!date.ok() || hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    // The fields are taken as they stand, with no time zone shift. A clock of 02:03:04 adds 7384
    // seconds to the date's midnight.
    return std::chrono::sys_days(date) + std::chrono::hours(hours) + std::chrono::minutes(minutes) +
           std::chrono::seconds(seconds);
}

std::string FormatServerTime(std::chrono::sys_seconds time) {
    // Rounds down instead of toward zero, so a time before the epoch still gives a clock reading
    // from 00:00:00 up: one second before it is day -1 at 23:59:59.
    auto days = std::chrono::floor<std::chrono::days>(time);
    std::chrono::year_month_day date(days);
    std::chrono::hh_mm_ss<std::chrono::seconds> clock(time - days);
    return fmt::format("{:02}.{:02}.{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.day()),
                       static_cast<unsigned>(date.month()), static_cast<int>(date.year()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

// May be null, so each caller checks it before reading or writing.
platform::KeyValueStore* Store() {
    return platform::Services::Current().store;
}

}  // namespace

VantrelCMS* VantrelCMS::Instance() {
    return instance.Get();
}

void VantrelCMS::ResetForTests() {
    cmsReady = false;
    bannerReady = false;
    nativePlacmentID = "null";
    OnStartAdFinished.Clear();
    OnStartAdReady.Clear();
}

void VantrelCMS::Awake() {
    Owner().SetName("VantrelCMS");
    // With the setting off, the object neither survives a scene load nor looks for other copies.
    if (!transferObjectsBetweenScenes) {
        return;
    }
    engine::Engine& engine = GetEngine();
    engine.DontDestroyOnLoad(Owner());
    // At once, so that the copy neither hears this load's notices nor is found by Instance.
    if (engine.FindObjectsOfType<VantrelCMS>(true).size() >= 2) {
        engine.DestroyImmediate(Owner());
    }
}

void VantrelCMS::Logger(const std::string& text) {
    Log::Info(text);
}

// Replaces the shared status and optionally logs it. Answer handlers mostly pass false because
// they log `statusText` once at their end; passing true there would write the line twice.
void VantrelCMS::SetStatus(std::string text, bool logged) {
    statusText = std::move(text);
    if (logged) {
        // Logs the member, since `text` has been moved from.
        Logger(statusText);
    }
}

// The common way out to the host. A refused call is logged on the chosen channel and reported as
// false, which matters only to callers that act on the result, such as ToggledCCPA.
bool VantrelCMS::CallHost(std::string_view method, const std::vector<HostArgument>& arguments, bool asError) {
    if (AndroidExtension::CallMethod(method, arguments)) {
        return true;
    }
    Log::Write(asError ? platform::LogChannel::Error : platform::LogChannel::Info, Host::kCallFailedLog);
    return false;
}

void VantrelCMS::EnableAds(std::string enable) {
    SetStatus("Poslata pruka za ukljucivanje reklama " + enable, true);
    CallHost(Host::kEnableAds, {enable});
}

// Only records and logs the action's name; no host call is made from here.
void VantrelCMS::StartCMSAction(std::string actionName) {
    SetStatus("Kliknut je StartCMSAction za " + actionName, true);
}

void VantrelCMS::ShowAd(std::string akcija) {
    // The bridge of the run, which is this one except for a copy that is about to go.
    VantrelCMS* bridge = Instance();
    (bridge != nullptr ? bridge : this)->StartCMSAction(std::move(akcija));
}

// Does not ask the host for an ad: it runs the callback at once, so subscribers to the finished
// notice are called before this returns.
void VantrelCMS::StartAd(std::string /*actionName*/) {
    OnStartAdCallback("Start");
}

void VantrelCMS::ShowBanner(std::string actionName) {
    SetStatus("Kliknut je ShowBanner", true);
    CallHost(Host::kShowBanner, {actionName});
}

// Ignores the number and calls the same host method as the string overload, but with no arguments.
void VantrelCMS::ShowBanner(int /*ID*/) {
    SetStatus("Kliknut je ShowBanner", false);
    CallHost(Host::kShowBanner, {});
}

void VantrelCMS::HideBanner() {
    SetStatus("Kliknut je HideBanner", true);
    CallHost(Host::kHideBanner, {});
}

void VantrelCMS::CheckConsent() {
    CallHost(Host::kCheckConsent, {});
}

void VantrelCMS::CheckIfConsent() {
    CallHost(Host::kCheckIfConsent, {});
}

void VantrelCMS::GetCurrentTimeFromServer() {
    SetStatus("Kliknuto je GetCurrentTimeFromServer", true);
    CallHost(Host::kGetCurrentTimeFromServer, {});
}

void VantrelCMS::IsActionLoaded(std::string actionName) {
    SetStatus("Kliknut je isActionLoaded za ID " + actionName, true);
    CallHost(Host::kIsActionLoaded, {actionName});
}

void VantrelCMS::GetValueFromServer(const std::string& optionName, const std::string& valueName) {
    SetStatus(
        "Kliknut je GetValueFromServer sa optionName-om: : " + optionName + " valueName-om: " + valueName,
        true);
    CallHost(Host::kGetValue, {optionName, valueName});
}

// Sends the two IDs last stored by SetOptionID and SetFieldID, so those must be called first. The
// overload with two names uses a different host method and leaves the stored IDs alone.
void VantrelCMS::GetValueFromServer() {
    SetStatus("Kliknut je GetValueFromServer sa optionID-jem: " + optionID + " , i fieldID-jem: " + fieldID,
              false);
    CallHost(Host::kGetValueFromServer, {optionID, fieldID});
}

void VantrelCMS::GetValueFromServerWithValues(int option_ID, int field_ID) {
    SetStatus("Kliknut je GetValueFromServer sa optionID-jem: " + optionID + " , i fieldID-jem: " + fieldID,
              false);
    // The two numbers travel as different types: the option as a 64-bit integer, the field as
    // text. The stored IDs are not changed.
    CallHost(Host::kGetValueFromServer, {std::int64_t{option_ID}, std::to_string(field_ID)});
}

void VantrelCMS::IsVideoReady(int ID) {
    SetStatus(fmt::format("Kliknut je isVideoReady za ID {}", ID), false);
    // The number is sent as text, as in the other calls that take one ad ID.
    CallHost(Host::kIsVideoReady, {std::to_string(ID)});
}

void VantrelCMS::IsInterstitialReady(int ID) {
    SetStatus(fmt::format("Kliknut je IsInterstitialReady za ID {}", ID), false);
    CallHost(Host::kIsInterstitialReady, {std::to_string(ID)});
}

void VantrelCMS::ShowVantrelCMSInterstial(int ID) {
    SetStatus(fmt::format("Kliknut je ShowInterstial/VideoAd sa ID-jem: {}", ID), false);
    CallHost(Host::kShowVantrelCMSInterstitial, {std::to_string(ID)});
}

void VantrelCMS::GetNativeAdID() {
    CallHost(Host::kGetNativeId, {});
}

void VantrelCMS::ShowVideoAd(int /*ID*/) {}

void VantrelCMS::SetOptionID(int option_ID) {
    optionID = std::to_string(option_ID);
}

void VantrelCMS::SetFieldID(int field_ID) {
    fieldID = std::to_string(field_ID);
}

void VantrelCMS::FlurryEvent(std::string logEvent) {
    Log::Info("Saljemo FLURRY EVENT: {}", logEvent);
    // Goes past CallHost, so a failed call adds no log line here, and `statusText` keeps its
    // earlier message.
    AndroidExtension::CallMethod(Host::kFlurryAnalytics, std::vector<HostArgument>{logEvent});
}

void VantrelCMS::LoadFbVideo(std::string logEvent) {
    Log::Info("Saljemo Zahtev da se ucita FB VIDEO iz scene: {}", logEvent);
    AndroidExtension::CallMethod(Host::kLoadFbVideo, std::vector<HostArgument>{});
}

void VantrelCMS::ToggledGDPR(bool value) {
    CallHost(Host::kSetGDPRConsent, {value}, /*asError=*/true);
}

void VantrelCMS::ToggledCCPA(bool value) {
    // The host is given the opposite of what is stored: true sends false and then stores "True".
    // The value is stored only after the host call succeeded, so a failed call leaves the old
    // setting.
    if (CallHost(Host::kSetCCPAConsent, {!value}, /*asError=*/true)) {
        SetCCPA(value ? "True" : "False");
    }
}

// Reached by name from the host. ToggledGDPR does not store anything itself, unlike its CCPA
// counterpart.
void VantrelCMS::SetGDPR(std::string value) {
    if (platform::KeyValueStore* store = Store()) {
        store->SetString("GDPR", value);
        // Saved right after the write, so the answer does not wait for some later save.
        store->Save();
    }
    Log::Info("GDPR: Postavljam playerpref na {}", value);
}

void VantrelCMS::SetCCPA(std::string value) {
    if (platform::KeyValueStore* store = Store()) {
        store->SetString("CCPA", value);
        store->Save();
    }
    Log::Info("CCPA: Postavljam playerpref na {}", value);
}

void VantrelCMS::onCMSReady(std::string value) {
    // Only the exact words "true" and "false" count. Anything else leaves the flag and the status
    // as they were, and the existing status is logged.
    if (value == "true") {
        cmsReady = true;
        SetStatus("CMS je inicijalizovan :)", false);
    } else if (value == "false") {
        cmsReady = false;
        SetStatus("Doslo je do greske, CMS jos uvek nije inicijalizovan!", false);
    }
    Logger(statusText);
}

void VantrelCMS::OnStartAdCallback(std::string value) {
    // The subscribers run first, within this call; the host's value is not passed to them and only
    // goes to the log.
    StartAdFinishedEvent();
    Logger(value);
}

void VantrelCMS::OnConsentCallback(std::string value) {
    // The flag must be set before the notice is raised, because the subscribed manager reads it to
    // decide on the panel. Any answer but exactly "true" counts as no and shows the panel.
    InternetManager::personalizedAds = value == "true";
    InternetManager::PersonalizedAnswerEvent();
    Logger(value);
}

void VantrelCMS::IsEU(std::string value) {
    // No notice goes with this flag; whoever needs it has to read it.
    InternetManager::isEU = value == "true";
    Logger(value);
}

void VantrelCMS::TurnOffUserInteraction() {
    Logger("TurnOffUserInteraction");
    InputGate::TurnOffUserInteraction();
}

void VantrelCMS::TurnOnUserInteraction() {
    Logger("TurnOnUserInteraction");
    InputGate::TurnOnUserInteraction();
}

void VantrelCMS::ValueFromServer(std::string message) {
    auto fields = Fields("ValueFromServer", message, 3, "option#field#value");
    if (!fields) {
        return;
    }
    // The value comes last here, whereas ReturnedValueFromServer gets it first. Swapping the two
    // layouts would still pass the field count.
    const std::string& option = (*fields)[0];
    const std::string& field = (*fields)[1];
    const std::string& value = (*fields)[2];
    SetStatus("Procitana vrednost za option:" + option + " i field:" + field + " sa servera je: " + value,
              true);
}

void VantrelCMS::BannerAlert(std::string value) {
    if (value == "Ready") {
        bannerReady = true;
        SetStatus("Banner ready!", false);
    } else if (value == "Unavailable") {
        SetStatus("Banner unavailable!", false);
    }
    Logger(statusText);
}

void VantrelCMS::RewardFinished(std::string amount) {
    // An empty amount ends here with only a status: no chapter is opened and no event is sent.
    if (amount.empty()) {
        SetStatus("Reward finnished ", true);
        return;
    }
    platform::KeyValueStore* store = Store();
    // The index is what was stored before the ad. A missing entry or a missing store both read as
    // 0, which is the first chapter.
    int index = store != nullptr ? store->GetInt("ChapterReward", 0) : 0;
    StoryBook* book = GlobalVariables::storyBook.get();
    // With five chapters, indexes 0 to 4 pass. The cast keeps the comparison signed, and the
    // negative test comes first.
    if (book == nullptr || index < 0 || index >= static_cast<int>(book->listChapter.size())) {
        Log::Error("VantrelCMS.RewardFinished: no chapter at the stored index {}", index);
    } else {
        book->SetChaoterUnlockAtIndex(index);
    }
    // The stored index counts from 0 and the names from 1: index 2 gives "RecivedReward3" here and
    // "chapter3" for the notification below.
    FlurryEvent(fmt::format("RecivedReward{}", index + 1));
    engine::Object* canvas = GetEngine().Find("Canvas");
    // Found by type name and called by method name, so this file needs no include for the
    // controller. Renaming either one there would end in the warning below, not in a build error.
    engine::Component* controller =
        canvas != nullptr ? canvas->GetComponent("TemplateStory.ScenaControler") : nullptr;
    if (controller != nullptr) {
        controller->CallMethod("RefreshChapterInterface");
    } else {
        // The chapter is open already: its notification must still go.
        Log::Warning("VantrelCMS.RewardFinished: no ScenaControler on \"Canvas\" to redraw the chapters");
    }
    // The notification component is looked for on the bridge's own object; without one this step
    // is skipped.
    if (auto* notifications = Owner().GetComponent<NotificationLogic>()) {
        notifications->CloseNotification(fmt::format("chapter{}", index + 1));
    }
    SetStatus("Reward finnished Nagrade : " + amount, true);
}

void VantrelCMS::isActionLoadedResult(std::string fullMessage) {
    auto fields = Fields("isActionLoadedResult", fullMessage, 2, "status#action");
    if (!fields) {
        return;
    }
    const std::string& status = (*fields)[0];
    const std::string& action = (*fields)[1];
    // Only "reward" leads to an action when ready; for other names the answer just changes the
    // status.
    if (action == "reward") {
        if (status == "Ready") {
            // Sent through the run's bridge so that the status lands on the lasting object, with
            // this one as the fallback.
            VantrelCMS* bridge = Instance();
            (bridge != nullptr ? bridge : this)->StartCMSAction("Reward");
        } else if (status == "NotReady") {
            SetStatus("No video available", false);
        }
    } else if (status == "Ready") {
        SetStatus("Action sa imenom: " + action + " je dostupan", false);
    } else if (status == "NotReady") {
        SetStatus("Action sa imenom: " + action + " nije dostupan", false);
    }
    Logger(statusText);
}

void VantrelCMS::CurrentTime(std::string time) {
    // Parsing serves as the check: the time is formatted back into the same layout, so a valid
    // message is shown unchanged and a malformed one leaves the status alone.
    std::optional<std::chrono::sys_seconds> parsed = ParseServerTime(time);
    if (!parsed) {
        Log::Error("VantrelCMS.CurrentTime: expected \"dd.MM.yyyy HH:mm:ss\", got \"{}\"", time);
        return;
    }
    SetStatus("Trenutno vreme na serveru je: " + FormatServerTime(*parsed), true);
}

void VantrelCMS::VideoADAlert(std::string value) {
    static constexpr std::pair<std::string_view, std::string_view> kStatuses[] = {
        {"Ready", "VIDEO IS READY"},
        {"NotReady", "Video nije dostupan"},
        {"Started", "VIDEO AD STARTED"},
        {"Ended", "VIDEO AD ENDED"},
        {"Reward", "Dobio si nagradu od XXX coin-a"},
    };
    for (const auto& [answer, status] : kStatuses) {
        // The answers in the table are distinct, so at most one row matches. An unknown answer
        // matches none and the earlier status is logged again.
        if (value == answer) {
            SetStatus(std::string(status), false);
        }
    }
    Logger(statusText);
}

void VantrelCMS::InterstitialStatus(std::string message) {
    auto fields = Fields("InterstitialStatus", message, 2, "status#id");
    if (!fields) {
        return;
    }
    const std::string& status = (*fields)[0];
    const std::string& id = (*fields)[1];
    // A status other than these two keeps the previous message, which the line at the end then
    // logs.
    if (status == "Ready") {
        SetStatus("Interstitial sa ID-jem: " + id + " je dostupan", false);
    } else if (status == "NotReady") {
        SetStatus("Interstitial sa ID-jem: " + id + " nije dostupan", false);
    }
    Logger(statusText);
}

void VantrelCMS::ReturnedValueFromServer(std::string message) {
    auto fields = Fields("ReturnedValueFromServer", message, 3, "value#optionID#fieldID");
    if (!fields) {
        return;
    }
    const std::string& value = (*fields)[0];
    const std::string& option = (*fields)[1];
    const std::string& field = (*fields)[2];
    std::string tail = " , za optionID: " + option + " , za fieldID: " + field;
    // Compared as text, so "010" is not "10". Three option and field pairs are known; any other
    // pair changes nothing.
    if (option == "10" && field == "83") {
        SetStatus("Procitana vrednost 1 sa servera je: " + value + tail, false);
    } else if (option == "12" && field == "100") {
        SetStatus(value + " , optionID: " + option + " , fieldID: " + field, false);
    } else if (option == "10" && field == "102") {
        SetStatus("Procitana vrednost 2 sa servera je: " + value + tail, false);
    }
}

void VantrelCMS::NativeAdsResults(std::string id) {
    if (id.empty()) {
        Log::Error("NativeAdsResults : Error: Null value");
        return;
    }
    // Replaced only by a non-empty ID, so an empty answer keeps the one received before.
    nativePlacmentID = id;
    Logger("NativeAdsResults : " + id);
}

void VantrelCMS::SaveToAllShared(std::string value) {
    Logger("SaveToAllShared : " + value);
}

void VantrelCMS::TestReward() {
    // Takes the same path as a real reward, so it does unlock the chapter at the stored index and
    // send the event.
    RewardFinished("100");
}

// The texts here are the names by which methods are called, so they must match the callers'
// spelling. Entries using Host constants are the host's callbacks; a method left out of this table
// cannot be reached through it.
void VantrelCMS::RegisterMethods(engine::MethodTable& table) {
    using V = VantrelCMS;
    table.Add("Logger", &V::Logger);
    table.Add("EnableAds", &V::EnableAds);
    table.Add("StartCMSAction", &V::StartCMSAction);
    table.Add("ShowAd", &V::ShowAd);
    table.Add("StartAd", &V::StartAd);
    // The cast picks one overload, since the bare name would be ambiguous. Only the string version
    // is registered; the one taking a number is for direct calls.
    table.Add("ShowBanner", static_cast<void (V::*)(std::string)>(&V::ShowBanner));
    table.Add("HideBanner", &V::HideBanner);
    table.Add("CheckConsent", &V::CheckConsent);
    table.Add("CheckIfConsent", &V::CheckIfConsent);
    table.Add("GetCurrentTimeFromServer", &V::GetCurrentTimeFromServer);
    table.Add("IsActionLoaded", &V::IsActionLoaded);
    // Likewise only the version without parameters, which works from the stored IDs.
    table.Add("GetValueFromServer", static_cast<void (V::*)()>(&V::GetValueFromServer));
    table.Add("IsVideoReady", &V::IsVideoReady);
    table.Add("IsInterstitialReady", &V::IsInterstitialReady);
    table.Add("ShowVantrelCMSInterstial", &V::ShowVantrelCMSInterstial);
    table.Add("GetNativeAdID", &V::GetNativeAdID);
    table.Add("ShowVideoAd", &V::ShowVideoAd);
    table.Add("SetOptionID", &V::SetOptionID);
    table.Add("SetFieldID", &V::SetFieldID);
    table.Add("FlurryEvent", &V::FlurryEvent);
    table.Add("LoadFbVideo", &V::LoadFbVideo);
    table.Add("ToggledGDPR", &V::ToggledGDPR);
    table.Add("ToggledCCPA", &V::ToggledCCPA);
    table.Add(std::string(Host::kSetGDPR), &V::SetGDPR);
    table.Add(std::string(Host::kSetCCPA), &V::SetCCPA);
    table.Add(std::string(Host::kOnCMSReady), &V::onCMSReady);
    table.Add(std::string(Host::kOnStartAdCallback), &V::OnStartAdCallback);
    table.Add(std::string(Host::kOnConsentCallback), &V::OnConsentCallback);
    table.Add(std::string(Host::kIsEU), &V::IsEU);
    table.Add(std::string(Host::kTurnOffUserInteraction), &V::TurnOffUserInteraction);
    table.Add(std::string(Host::kTurnOnUserInteraction), &V::TurnOnUserInteraction);
    table.Add(std::string(Host::kValueFromServer), &V::ValueFromServer);
    table.Add(std::string(Host::kBannerAlert), &V::BannerAlert);
    table.Add(std::string(Host::kRewardFinished), &V::RewardFinished);
    table.Add(std::string(Host::kIsActionLoadedResult), &V::isActionLoadedResult);
    table.Add(std::string(Host::kCurrentTime), &V::CurrentTime);
    table.Add(std::string(Host::kVideoADAlert), &V::VideoADAlert);
    table.Add(std::string(Host::kInterstitialStatus), &V::InterstitialStatus);
    table.Add(std::string(Host::kReturnedValueFromServer), &V::ReturnedValueFromServer);
    table.Add(std::string(Host::kNativeAdsResults), &V::NativeAdsResults);
    table.Add(std::string(Host::kSaveToAllShared), &V::SaveToAllShared);
    table.Add("TestReward", &V::TestReward);
}

void VantrelCMS::RegisterSettings(engine::SettingTable& table) {
    // Awake reads this setting once, so a change made afterwards has no effect on that object.
    table.Add("transferObjectsBetweenScenes", &VantrelCMS::transferObjectsBetweenScenes);
}

}  // namespace TemplateStory
