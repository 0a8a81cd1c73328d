/*
 * Carries out what the menus ask of the application: links, sounds, scene changes, usage events,
 * the gallery of moments and saving when the app is paused. Buttons reach the methods by the names
 * given in RegisterMethods, and the link addresses come in through RegisterSettings. Progress and
 * branches live in GlobalVariables and the key-value store; this component reads them and triggers
 * the save. The book is loaded in Awake of the main menu only, so other code here checks that it
 * exists. Missing objects, links or services are mostly logged and the action dropped.
 */
#include "shell/Aplikacija.h"

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "bridge/AndroidExtension.h"
#include "bridge/HostMethods.h"
#include "bridge/VantrelCMS.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/media/SpritePictures.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"
#include "progress/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "shell/PopUpManager.h"
#include "shell/SceneLookup.h"
#include "shell/SpritePixels.h"
#include "sound/SoundManager.h"

namespace TemplateStory {

namespace {

using platform::Log;

SceneLookup::Cached<Aplikacija> instance;

// RefreshMoments treats each direct child of this object as one moment, so moving the list in the
// layout means changing this path.
constexpr std::string_view kGallery = "Canvas/Moments/Holder_Chapters/ChapterScroll/Scroll";

// Callers must test the result; the log line names the operation that was dropped.
VantrelCMS* Bridge(std::string_view operation) {
    VantrelCMS* bridge = VantrelCMS::Instance();
    if (bridge == nullptr) {
        Log::Error("Aplikacija.{}: no VantrelCMS in this run", operation);
    }
    return bridge;
}

// A moment item's name: "N" or "N#scene#branch".
struct MomentName {
    int chapter = 0;
    std::optional<std::pair<std::string, std::string>> sceneAndBranch;
};

// Accepts no "#" or exactly two. "3#22#23a" gives chapter 3, scene "22" and branch "23a"; "3#22",
// "3##23a" and "x" give nothing.
std::optional<MomentName> ReadMomentName(const std::string& name) {
    MomentName moment;
    std::string chapter = name;
    if (std::size_t hash = name.find('#'); hash != std::string::npos) {
        std::size_t second = name.find('#', hash + 1);
        if (second == std::string::npos || name.find('#', second + 1) != std::string::npos) {
            return std::nullopt;
        }
        chapter = name.substr(0, hash);
        moment.sceneAndBranch.emplace(name.substr(hash + 1, second - hash - 1), name.substr(second + 1));
        if (moment.sceneAndBranch->first.empty() || moment.sceneAndBranch->second.empty()) {
            return std::nullopt;
        }
    }
    std::optional<int> number = platform::ParseInt(chapter);
    if (!number) {
        return std::nullopt;
    }
    moment.chapter = *number;
    return moment;
}

// A missing child is logged and passed over, so one incomplete item does not stop the rest of the
// gallery from being refreshed.
void ShowChild(engine::Object& item, std::string_view child, bool shown) {
    if (engine::Object* found = item.FindChild(child)) {
        found->SetActive(shown);
    } else {
        Log::Error("Aplikacija.RefreshMoments: no \"{}\" in \"{}\"", child, item.Path());
    }
}

}  // namespace

Aplikacija* Aplikacija::Instance() {
    return instance.Get();
}

void Aplikacija::Awake() {
    // Other scenes work with the static book loaded here earlier. Loading it again also takes the
    // cursor back from the store, which is why progress is saved before a story scene is left.
    if (GetEngine().ActiveSceneName() == "MainMenu") {
        GlobalVariables::SetStoryBook();
    }
}

void Aplikacija::Start() {
    platform::KeyValueStore* store = platform::Services::Current().store;
    if (GetEngine().ActiveSceneName() != "MainMenu" || store == nullptr ||
        !store->HasKey("ShowPopUpUpdate")) {
        return;
    }
    engine::Object* popUp = GetEngine().Find("Canvas/PopUp");
    auto* manager = popUp != nullptr ? popUp->GetComponent<PopUpManager>() : nullptr;
    if (manager == nullptr) {
        // The key stays, so the notice is shown once the layout has its pop-up.
        Log::Error("Aplikacija: no PopUpManager on \"Canvas/PopUp\" to show the update notice");
        return;
    }
    manager->ShowUpdate();
    // Removed only after the notice has been shown, and saved at once so that the next start does
    // not show it again.
    store->DeleteKey("ShowPopUpUpdate");
    store->Save();
}

void Aplikacija::OnApplicationPause(bool paused) {
    // A paused app may be ended by the system without further notice, so this is the moment to
    // save. Before a book is loaded the save does nothing.
    if (paused) {
        Log::Info("Out of game");
        SaveProgress();
    } else {
        Log::Info("Back to game");
    }
}

void Aplikacija::SaveProgress() {
    Log::Info("...Save progress..");
    GlobalVariables::SaveCurrentProgress();
}

// Sets two independent things for each moment: whether the item is visible at all, which depends
// on the branch taken, and whether it shows the download button or the lock, which depends on the
// chapter reached.
void Aplikacija::RefreshMoments() {
    engine::Object* gallery = GetEngine().Find(kGallery);
    if (gallery == nullptr) {
        Log::Error("Aplikacija.RefreshMoments: no \"{}\"", kGallery);
        return;
    }
    StoryChapter* current =
        GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentChapter() : nullptr;
    std::optional<int> currentNumber;
    // In the chapter with this name every moment counts as unlocked; its name is not a number to
    // compare with.
    bool allUnlocked = current != nullptr && current->name == "marrowgate";
    if (current != nullptr && !allUnlocked) {
        currentNumber = platform::ParseInt(current->name);
    }
    // Logged once here rather than per item. The loop still runs, because the visibility of branch
    // moments does not need the chapter number.
    if (!allUnlocked && !currentNumber) {
        if (current == nullptr) {
            Log::Error("Aplikacija.RefreshMoments: no current chapter");
        } else {
            Log::Error("Aplikacija.RefreshMoments: the current chapter \"{}\" is not a number",
                       current->name);
        }
    }
    platform::KeyValueStore* store = platform::Services::Current().store;
    for (std::size_t i = 0; i < gallery->ChildCount(); ++i) {
        engine::Object& item = gallery->Child(i);
        std::optional<MomentName> moment = ReadMomentName(item.Name());
        if (!moment) {
            Log::Error(
                "Aplikacija.RefreshMoments: the moment \"{}\" is named neither \"N\" nor "
                "\"N#scene#branch\"",
                item.Path());
            continue;
        }
        if (moment->sceneAndBranch) {
            // "3#22#23a" is visible only if "NextScene_scene_22" holds "23a". Without a store the
            // item is hidden.
            std::string key = "NextScene_scene_" + moment->sceneAndBranch->first;
            bool taken = store != nullptr && store->HasKey(key) &&
                         store->GetString(key) == moment->sceneAndBranch->second;
            item.SetActive(taken);
        }
        // With no chapter to compare with, the button and the lock stay as they are.
        if (!allUnlocked && !currentNumber) {
            continue;
        }
        // A moment opens once its chapter is behind the player: in chapter "5" those of 1 to 4 are
        // open and that of 5 is still locked.
        bool unlocked = allUnlocked || moment->chapter < *currentNumber;
        ShowChild(item, "DownloadBtn", unlocked);
        ShowChild(item, "Locked", !unlocked);
    }
}

// Writes the picture's sprite as a PNG into the data folder, then hands the file's path to the
// Android side. Each step needs the one before it, so a failure ends the method there.
void Aplikacija::DownloadMoment(engine::Image* picture) {
    if (picture == nullptr) {
        Log::Error("Aplikacija.DownloadMoment: no picture given");
        return;
    }
    Log::Info("CLICKED  {}", picture->Owner().Name());
    const std::string& sprite = picture->Sprite();
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name.
    std::string name = sprite.substr(sprite.rfind('/') + 1);  // "Sheet/Sprite", or a made sprite's name
    // The name becomes a file name in the data folder: nothing that could leave it.
    if (name.empty() || name.find('\\') != std::string::npos || name.find("..") != std::string::npos ||
        name.find('\0') != std::string::npos) {
        Log::Error("Aplikacija.DownloadMoment: \"{}\" has no sprite that can be saved as a file (\"{}\")",
                   picture->Owner().Path(), sprite);
        return;
    }
    const platform::Services& services = platform::Services::Current();
    std::optional<platform::Picture> pixels = SpritePixels(GetEngine(), sprite);
    if (!pixels || services.dataFolder.empty()) {
        Log::Error("Aplikacija.DownloadMoment: no pixels for \"{}\" of \"{}\"", sprite,
                   picture->Owner().Path());
        return;
    }
    std::string path = services.dataFolder.string() + "/" + name + ".png";
    Log::Info("nameOfS {}", name);
    Log::Info("PATH {}", path);
    // The error is not looked at here: if the folder cannot be made, writing the file into it
    // fails and the method stops there.
    std::error_code ignored;
    std::filesystem::create_directories(services.dataFolder, ignored);
    if (!pixels->SavePng(path)) {
        return;
    }
    // Reached only with the file written, since the host gets just its path and the folder name
    // "FablewoodMoments".
    if (!AndroidExtension::CallMethod(HostMethods::kSaveToSD, std::vector<platform::HostArgument>{
                                                                  path, std::string("FablewoodMoments")})) {
        Log::Info(HostMethods::kCallFailedLog);
    }
}

// The one way out for all the link buttons. The operation only serves the log line; false means
// that nothing was opened.
bool Aplikacija::OpenLink(std::string_view operation, const std::string& url) {
    platform::UrlOpener* urls = platform::Services::Current().urls;
    if (url.empty() || urls == nullptr) {
        Log::Error("Aplikacija.{}: {}", operation, url.empty() ? "no link set" : "no way to open links");
        return false;
    }
    return urls->Open(url);
}

void Aplikacija::Rate() {
    OpenLink("Rate", rateUrlGooglePlay);
}

void Aplikacija::MoreGames() {
    OpenLink("MoreGames", moreGamesUrlGooglePlay);
}

void Aplikacija::DownloadMarrowgate() {
    OpenLink("DownloadMarrowgate", marrowgateUrlGooglePlay);
    // The event is sent whether or not the link could be opened.
    FlurryEvent("MarrowgateCrossPromoMain");
}

void Aplikacija::LikeUsOnFacebook() {
    OpenLink("LikeUsOnFacebook", facebookUrl);
}

void Aplikacija::LikeUsOnVKontakt() {
    OpenLink("LikeUsOnVKontakt", vkontakteUrl);
}

void Aplikacija::LikeUsOnTwitter() {
    OpenLink("LikeUsOnTwitter", twitterUrl);
}

void Aplikacija::LikeUsOnInstagram() {
    OpenLink("LikeUsOnInstagram", instagramUrl);
}

void Aplikacija::LikeUsOnWeb() {
    OpenLink("LikeUsOnWeb", webSiteUrl);
}

void Aplikacija::LikeUsOnYouTube() {
    OpenLink("LikeUsOnYouTube", youTubeUrl);
}

void Aplikacija::GoToPrivacyPolicy() {
    // An empty address is passed on as it is, so that OpenLink reports the missing link instead of
    // trying to open "/privacy-policy" alone. CrossPromotion and ReportProblem do the same.
    OpenLink("GoToPrivacyPolicy", webSiteUrl.empty() ? webSiteUrl : webSiteUrl + "/privacy-policy");
}

void Aplikacija::CrossPromotion() {
    OpenLink("CrossPromotion", shortLinkUrl.empty() ? shortLinkUrl : shortLinkUrl + "/FablewoodPromo");
}

void Aplikacija::ReportProblem() {
    OpenLink("ReportProblem",
             supportMail.empty() ? supportMail : "mailto:" + supportMail + "?subject=FablewoodHeartline");
}

void Aplikacija::PlayVideo() {
    if (VantrelCMS* bridge = Bridge("PlayVideo")) {
        bridge->ShowAd("Video");
    }
}

// The name is taken by value so that it can be moved on to the bridge; without a bridge the event
// is dropped.
void Aplikacija::FlurryEvent(std::string name) {
    if (VantrelCMS* bridge = Bridge("FlurryEvent")) {
        bridge->FlurryEvent(std::move(name));
    }
}

void Aplikacija::FlurryEventFromEndMenu(std::string name) {
    if (!GlobalVariables::storyBook) {
        Log::Error("Aplikacija.FlurryEventFromEndMenu: no story book for {}", name);
        return;
    }
    // The number is the chapter's position counted from 0, not its name: "End" at position 3 is
    // sent as "End3".
    FlurryEvent(name + std::to_string(GlobalVariables::storyBook->GetCurrentNumOfChapter()));
}

// This and the next two wrap static SoundManager calls in member functions, the form in which
// RegisterMethods adds them to the table.
void Aplikacija::SoundClick() {
    SoundManager::PlayClickInterface();
}

void Aplikacija::SoundChoiceser() {
    SoundManager::PlayClickChoiceser();
}

void Aplikacija::SoundNext() {
    SoundManager::PlayClickNext();
}

// Puts the pivot at the middle of the width and 0.4 of the height. A missing panel is ignored
// without a log line.
void Aplikacija::SetPivotPanel(engine::Object* panel) {
    if (panel != nullptr) {
        panel->SetPivot({0.5f, 0.4f});
    }
}

void Aplikacija::LeaveFor(const std::string& sceneName) {
    // Only a story scene moves the cursor forward, so only leaving one needs a save, and it comes
    // before the load that replaces the scene.
    if (engine::IsStorySceneName(GetEngine().ActiveSceneName())) {
        SaveProgress();
    }
    GetEngine().LoadScene(sceneName);
}

void Aplikacija::GoToStart() {
    LeaveFor("MainMenu");
}

void Aplikacija::GoToEditor() {
    LeaveFor("EditorCharacter");
}

void Aplikacija::GoToSpringDemo() {
    // Loads directly, without the save that LeaveFor makes.
    GetEngine().LoadScene("SpringDemo");
}

// Opens or closes the panel in turn. isShowLikeUs is the only memory of its state, so it has to
// start out matching the panel in the layout.
void Aplikacija::ShowHideLikeUs(engine::Animator* controller) {
    engine::Object* canvas = GetEngine().Find("Canvas");
    auto* manager = canvas != nullptr ? canvas->GetComponent<MenuManager>() : nullptr;
    // Returns before the flag is touched, so a click that moved no panel does not upset the turn.
    if (manager == nullptr || controller == nullptr) {
        Log::Error("Aplikacija.ShowHideLikeUs: {}", manager ? "no panel" : "no MenuManager on \"Canvas\"");
        return;
    }
    if (isShowLikeUs) {
        manager->PlayStopSingleAnimaton(controller);
        isShowLikeUs = false;
    } else {
        manager->PlayOpenSingleAnimaton(controller);
        isShowLikeUs = true;
    }
}

// The texts are the names by which the methods are called from outside, so renaming a method here
// must leave its text alone. The helpers OpenLink and LeaveFor are not offered.
void Aplikacija::RegisterMethods(engine::MethodTable& table) {
    using A = Aplikacija;
    table.Add("SaveProgress", &A::SaveProgress);
    table.Add("RefreshMoments", &A::RefreshMoments);
    table.Add("DownloadMoment", &A::DownloadMoment);
    table.Add("Rate", &A::Rate);
    table.Add("MoreGames", &A::MoreGames);
    table.Add("DownloadMarrowgate", &A::DownloadMarrowgate);
    table.Add("LikeUsOnFacebook", &A::LikeUsOnFacebook);
    table.Add("LikeUsOnVKontakt", &A::LikeUsOnVKontakt);
    table.Add("LikeUsOnTwitter", &A::LikeUsOnTwitter);
    table.Add("LikeUsOnInstagram", &A::LikeUsOnInstagram);
    table.Add("LikeUsOnWeb", &A::LikeUsOnWeb);
    table.Add("LikeUsOnYouTube", &A::LikeUsOnYouTube);
    table.Add("GoToPrivacyPolicy", &A::GoToPrivacyPolicy);
    table.Add("CrossPromotion", &A::CrossPromotion);
    table.Add("ReportProblem", &A::ReportProblem);
    table.Add("PlayVideo", &A::PlayVideo);
    table.Add("FlurryEvent", &A::FlurryEvent);
    table.Add("FlurryEventFromEndMenu", &A::FlurryEventFromEndMenu);
    table.Add("SoundClick", &A::SoundClick);
    table.Add("SoundChoiceser", &A::SoundChoiceser);
    table.Add("SoundNext", &A::SoundNext);
    table.Add("SetPivotPanel", &A::SetPivotPanel);
    table.Add("GoToStart", &A::GoToStart);
    table.Add("GoToEditor", &A::GoToEditor);
    table.Add("GoToSpringDemo", &A::GoToSpringDemo);
    table.Add("ShowHideLikeUs", &A::ShowHideLikeUs);
}

// Makes these fields settable by name. A link left empty ends in OpenLink's "no link set" message
// when its button is used.
void Aplikacija::RegisterSettings(engine::SettingTable& table) {
    using A = Aplikacija;
    table.Add("rateUrlGooglePlay", &A::rateUrlGooglePlay);
    table.Add("rateUrlAppStore", &A::rateUrlAppStore);
    table.Add("moreGamesUrlGooglePlay", &A::moreGamesUrlGooglePlay);
    table.Add("moreGamesUrlAppStore", &A::moreGamesUrlAppStore);
    table.Add("marrowgateUrlGooglePlay", &A::marrowgateUrlGooglePlay);
    table.Add("webSiteUrl", &A::webSiteUrl);
    table.Add("facebookUrl", &A::facebookUrl);
    table.Add("vkontakteUrl", &A::vkontakteUrl);
    table.Add("twitterUrl", &A::twitterUrl);
    table.Add("instagramUrl", &A::instagramUrl);
    table.Add("youTubeUrl", &A::youTubeUrl);
    table.Add("shortLinkUrl", &A::shortLinkUrl);
    table.Add("supportMail", &A::supportMail);
    table.Add("isShowLikeUs", &A::isShowLikeUs);
}

}  // namespace TemplateStory
