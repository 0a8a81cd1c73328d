#pragma once
// The one object through which the game talks to the host's plug-in: outgoing requests are host
// activity calls, incoming answers are callbacks that the host sends by name, with one text, to
// the object "VantrelCMS". Ads are off: ad requests are only logged, and a start ad reports
// itself finished at once. One bridge lives for the whole run.
#include <string>
#include <string_view>

#include "bridge/Notice.h"
#include "engine/core/Component.h"
#include "engine/core/SettingTable.h"
#include "platform/HostActivity.h"

namespace TemplateStory {

class VantrelCMS : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.VantrelCMS";

    std::string statusText;
    std::string optionID;
    std::string fieldID;
    bool transferObjectsBetweenScenes = true;

    static inline bool cmsReady = false;
    static inline bool bannerReady = false;
    static inline std::string nativePlacmentID = "null";
    static inline Notice OnStartAdFinished;
    static inline Notice OnStartAdReady;

    // The bridge of the running engine; null when there is none.
    static VantrelCMS* Instance();
    static void StartAdFinishedEvent() { OnStartAdFinished.Raise(); }
    static void StartAdReadyEvent() { OnStartAdReady.Raise(); }
    static void ResetForTests();

    // Renames the object, keeps it across loads; a second bridge destroys itself.
    void Awake() override;

    void Logger(const std::string& text);

    // Outgoing.
    void EnableAds(std::string enable);
    void StartCMSAction(std::string actionName);
    void ShowAd(std::string akcija);
    void StartAd(std::string actionName);
    void ShowBanner(std::string actionName);
    void ShowBanner(int ID);
    void HideBanner();
    void CheckConsent();
    void CheckIfConsent();
    void GetCurrentTimeFromServer();
    void IsActionLoaded(std::string actionName);
    void GetValueFromServer(const std::string& optionName, const std::string& valueName);
    void GetValueFromServer();
    void GetValueFromServerWithValues(int option_ID, int field_ID);
    void IsVideoReady(int ID);
    void IsInterstitialReady(int ID);
    void ShowVantrelCMSInterstial(int ID);
    void GetNativeAdID();
    void ShowVideoAd(int ID);
    void SetOptionID(int option_ID);
    void SetFieldID(int field_ID);
    void FlurryEvent(std::string logEvent);
    void LoadFbVideo(std::string logEvent);
    void ToggledGDPR(bool value);
    void ToggledCCPA(bool value);
    void SetGDPR(std::string value);
    void SetCCPA(std::string value);

    // Callbacks from the host.
    void onCMSReady(std::string value);
    void OnStartAdCallback(std::string value);
    void OnConsentCallback(std::string value);
    void IsEU(std::string value);
    void TurnOffUserInteraction();
    void TurnOnUserInteraction();
    void ValueFromServer(std::string message);
    void BannerAlert(std::string value);
    void RewardFinished(std::string amount);
    void isActionLoadedResult(std::string fullMessage);
    void CurrentTime(std::string time);
    void VideoADAlert(std::string value);
    void InterstitialStatus(std::string message);
    void ReturnedValueFromServer(std::string message);
    void NativeAdsResults(std::string id);
    void SaveToAllShared(std::string value);
    void TestReward();

    static void RegisterMethods(engine::MethodTable& table);
    static void RegisterSettings(engine::SettingTable& table);

private:
    // The status, also written to the log when `logged`.
    void SetStatus(std::string text, bool logged);
    // A failed call logs "Error Contacting Android!" (on the error channel when `asError`).
    bool CallHost(std::string_view method, const std::vector<platform::HostArgument>& arguments,
                  bool asError = false);
};

}  // namespace TemplateStory
