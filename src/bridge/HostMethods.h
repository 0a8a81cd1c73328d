#pragma once
// The host activity's interface: the methods the game calls by name (arguments in order) and
// the callbacks the host sends, each with one text, to the object "VantrelCMS".
#include <string_view>

namespace TemplateStory::HostMethods {

inline constexpr std::string_view kCallbackTarget = "VantrelCMS";

// Calls into the host.
inline constexpr std::string_view kEnableAds = "enableAds";                    // text ("disable")
inline constexpr std::string_view kShowBanner = "showBanner";                  // text ("banner") or none
inline constexpr std::string_view kHideBanner = "hideBanner";                  // none
inline constexpr std::string_view kCheckConsent = "CheckConsent";              // none
inline constexpr std::string_view kCheckIfConsent = "CheckIfConsent";          // none
inline constexpr std::string_view kSetGDPRConsent = "SetGDPRConsent";          // boolean
inline constexpr std::string_view kSetCCPAConsent = "SetCCPAConsent";          // boolean
inline constexpr std::string_view kFlurryAnalytics = "flurryAnalytics";        // text (event name)
inline constexpr std::string_view kLoadFbVideo = "LoadFbVideo";                // none
inline constexpr std::string_view kSendNotification = "sendNotification";      // text, seconds, id
inline constexpr std::string_view kCancelNotification = "cancelNotification";  // id
inline constexpr std::string_view kShareToAll = "ShareToAll";                  // picture path, store link
inline constexpr std::string_view kSaveToSD = "SaveToSD";                      // picture path, album name
inline constexpr std::string_view kGetCurrentTimeFromServer = "getCurrentTimeFromServer";  // none
inline constexpr std::string_view kIsActionLoaded = "isActionLoaded";                      // text
inline constexpr std::string_view kGetValue = "getValue";                                  // text, text
inline constexpr std::string_view kGetValueFromServer = "getValueFromServer";    // text or integer, text
inline constexpr std::string_view kIsVideoReady = "isVideoReady";                // text
inline constexpr std::string_view kIsInterstitialReady = "IsInterstitialReady";  // text
inline constexpr std::string_view kShowVantrelCMSInterstitial = "ShowVantrelCMSInterstitial";  // text
inline constexpr std::string_view kGetNativeId = "getNativeId";                                // none

// Callbacks from the host to kCallbackTarget.
inline constexpr std::string_view kOnCMSReady = "onCMSReady";
inline constexpr std::string_view kOnStartAdCallback = "OnStartAdCallback";
inline constexpr std::string_view kOnConsentCallback = "OnConsentCallback";
inline constexpr std::string_view kIsEU = "IsEU";
inline constexpr std::string_view kTurnOffUserInteraction = "TurnOffUserInteraction";
inline constexpr std::string_view kTurnOnUserInteraction = "TurnOnUserInteraction";
inline constexpr std::string_view kValueFromServer = "ValueFromServer";
inline constexpr std::string_view kBannerAlert = "BannerAlert";
inline constexpr std::string_view kRewardFinished = "RewardFinished";
inline constexpr std::string_view kIsActionLoadedResult = "isActionLoadedResult";
inline constexpr std::string_view kCurrentTime = "CurrentTime";
inline constexpr std::string_view kVideoADAlert = "VideoADAlert";
inline constexpr std::string_view kInterstitialStatus = "InterstitialStatus";
inline constexpr std::string_view kReturnedValueFromServer = "ReturnedValueFromServer";
inline constexpr std::string_view kNativeAdsResults = "NativeAdsResults";
inline constexpr std::string_view kSaveToAllShared = "SaveToAllShared";
inline constexpr std::string_view kSetGDPR = "SetGDPR";
inline constexpr std::string_view kSetCCPA = "SetCCPA";

// What a failed call into the host logs (AndroidExtension returns false instead).
inline constexpr std::string_view kCallFailedLog = "Error Contacting Android!";

}  // namespace TemplateStory::HostMethods
