#pragma once
// The application object of the main menu, the end menu and every story scene: links out of the
// game, the moments gallery, analytics events, interface sounds, scene changes, and saving the
// progress when the app goes to the background.
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/SettingTable.h"
#include "engine/ui/Image.h"

namespace TemplateStory {

class Aplikacija : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.Aplikacija";

    std::string rateUrlGooglePlay;
    std::string rateUrlAppStore;
    std::string moreGamesUrlGooglePlay;
    std::string moreGamesUrlAppStore;
    std::string marrowgateUrlGooglePlay;
    // The maker's addresses.
    std::string webSiteUrl;
    std::string facebookUrl;
    std::string vkontakteUrl;
    std::string twitterUrl;
    std::string instagramUrl;
    std::string youTubeUrl;
    std::string shortLinkUrl;
    std::string supportMail;
    bool isShowLikeUs = false;

    // The application object of the running scene; null when there is none.
    static Aplikacija* Instance();

    // In "MainMenu": rebuilds the story book and restores the saved progress.
    void Awake() override;
    // In "MainMenu": the update pop-up, once, when "ShowPopUpUpdate" is stored.
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void SaveProgress();
    void RefreshMoments();
    void DownloadMoment(engine::Image* picture);

    // Links; an empty or refused one is an error log.
    void Rate();
    void MoreGames();
    void DownloadMarrowgate();
    void LikeUsOnFacebook();
    void LikeUsOnVKontakt();
    void LikeUsOnTwitter();
    void LikeUsOnInstagram();
    void LikeUsOnWeb();
    void LikeUsOnYouTube();
    void GoToPrivacyPolicy();
    void CrossPromotion();
    void ReportProblem();

    void PlayVideo();
    void FlurryEvent(std::string name);
    // The name followed by the current chapter's 0-based index.
    void FlurryEventFromEndMenu(std::string name);
    void SoundClick();
    void SoundChoiceser();
    void SoundNext();
    void SetPivotPanel(engine::Object* panel);
    // A story scene is saved before it is left.
    void GoToStart();
    void GoToEditor();
    void GoToSpringDemo();
    void ShowHideLikeUs(engine::Animator* controller);

    static void RegisterMethods(engine::MethodTable& table);
    static void RegisterSettings(engine::SettingTable& table);

private:
    bool OpenLink(std::string_view operation, const std::string& url);
    void LeaveFor(const std::string& sceneName);
};

}  // namespace TemplateStory
