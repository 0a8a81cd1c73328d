/*
 * Draws one chapter card from the story book and answers clicks on it. The card keeps only an
 * index, and each method that needs the chapter looks it up again through data(). SetData fills in
 * thumbnail, title and font, then hands over to OnStatusChange, which picks the look from the
 * chapter's state. For a waiting chapter, SetDurationTime and RefreshUnlockTime take turns under
 * one named sequence until the time is up, then the chapter is unlocked and the card redrawn.
 * OnClick branches on the same state. Thumbnails come from the map that ScrollManager::Awake
 * fills, so that has to run before SetData.
 */
#include "shell/ScrolItemChapter.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>

#include "bridge/VantrelCMS.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "i18n/LanguageManager.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/UrlOpener.h"
#include "playback/ScenaControler.h"
#include "progress/GlobalVariables.h"
#include "shell/PopUpManager.h"
#include "shell/ScrollManager.h"
#include "testtools/TesterNames.h"
#include "timers/NotificationLogic.h"

namespace TemplateStory {

using platform::Log;
using Status = GlobalEnum::ChapterStatus;

namespace {

// The name the countdown is started and stopped under. Start and stop must use the same string, or
// a stop would miss the running chain.
constexpr const char* kCountdown = "RefreshUnlockTime";

// Turns 0-255 channels into 0-1 floats with full alpha: Rgb(255, 131, 171) gives about (1, 0.514,
// 0.671, 1). The float divisor matters, since an integer division would turn every channel below
// 255 into 0.
constexpr platform::Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}
constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr platform::Color kPink = Rgb(255, 131, 171);

// One row of the card's looks.
struct Look {
    bool waitingLock;  // "Chapter_Img/ImgLock"
    bool lock;         // "Lock"
    bool countdown;    // "Slider" and "Chapter/ButtonWatchVideo"
    platform::Color thumb;
    platform::Color plate;
    platform::Color title;
    bool lockTitle;  // "Chapter/TextLock" shown instead of "Chapter/Text"
};

// Maps a status to its complete look, so a redraw never depends on what the card showed before.
// Only End depends on the scene: its plate and title are white in the end menu, pink and light
// green elsewhere. Promotion leaves the switch and takes the look returned at the bottom.
Look LookOf(Status status, bool endMenu) {
    switch (status) {
        case Status::Unlock:
            return {false, false, false, kWhite, kPink, kWhite, false};
        case Status::FreeToUnlock:
            return {true, false, true, kGrey, kPink, Rgb(159, 25, 80), true};
        case Status::Lock:
            return {false, true, false, kGrey, Rgb(127, 64, 85), Rgb(101, 9, 4), false};
        case Status::End:
            return {
                false, false, false, kWhite, endMenu ? kWhite : kPink, endMenu ? kWhite : Rgb(211, 255, 154),
                false};
        case Status::Promotion:
            break;
    }
    return {false, false, false, kWhite, kPink, Rgb(101, 9, 47), false};
}

// Finds a component on a child of the card by path. A missing child and a child without the
// component both give null and the same error, so callers test the result and skip just that part
// of the drawing.
template <typename T>
T* Part(const engine::Object& card, std::string_view path) {
    engine::Object* object = card.FindChild(path);
    T* part = object ? object->GetComponent<T>() : nullptr;
    if (part == nullptr) {
        Log::Error("ScrolItemChapter: {} has no {} at \"{}\"", card.Path(), T::kTypeName, path);
    }
    return part;
}

// Switches a child on or off. A missing child is logged and the rest of the redraw goes on.
void Show(const engine::Object& card, std::string_view path, bool shown) {
    if (engine::Object* object = card.FindChild(path)) {
        object->SetActive(shown);
    } else {
        Log::Error("ScrolItemChapter: {} has no \"{}\"", card.Path(), path);
    }
}

bool RightToLeft() {
    const std::string& code = GeneralGlobalVariables::strMyLanguage;
    return code == "_ar" || code == "_ir";
}

// The chapter's title in the current language; none, with an error naming the chapter, when the
// book has none.
const std::string* Title(const StoryChapter& chapter) {
    const std::string* title = chapter.dicNameLanguages.Find(GeneralGlobalVariables::strMyLanguage);
    if (title == nullptr) {
        Log::Error("ScrolItemChapter: chapter \"{}\" has no title for {}", chapter.name,
                   GeneralGlobalVariables::strMyLanguage);
    }
    return title;
}

// Picks the analytics event for a promoted game. A name that matches none of the three tests gets
// the last event, so a new promotion needs its own branch to be counted separately.
std::string PromotionEvent(std::string_view name) {
    if (name == "brightyardStory") {
        return "Promotion_Brightyard";
    }
    if (name == "talkwisp") {
        return "Promotion_Talkwisp";
    }
    if (name == "goldcrest") {
        return "Promotion_Goldcrest";
    }
    return "Promotion_Duskmere";
}

}  // namespace

// Makes the methods callable by name. Scroll::LateUpdate, for one, sends "OnLanguageChange" as a
// string, so these names must stay in step with the senders.
void ScrolItemChapter::RegisterMethods(engine::MethodTable& table) {
    table.Add("SetData", &ScrolItemChapter::SetData);
    table.Add("OnStatusChange", &ScrolItemChapter::OnStatusChange);
    table.Add("OnClick", &ScrolItemChapter::OnClick);
    table.Add("SetDurationTime", &ScrolItemChapter::SetDurationTime);
    table.Add("OnLanguageChange", &ScrolItemChapter::OnLanguageChange);
    table.Add("RefreshUnlockItemData", &ScrolItemChapter::RefreshUnlockItemData);
}

// Resolves the index at each call, so the card holds no pointer into listChapter that could go
// stale when the book is replaced or the vector grows. Null comes back without a book, for the
// initial index -1, and for an index past the end: with 5 chapters, 0 to 4 are valid. Use the
// pointer within one call and don't store it.
StoryChapter* ScrolItemChapter::data() const {
    StoryBook* book = GlobalVariables::storyBook.get();
    if (book == nullptr || dataIndex < 0 || dataIndex >= static_cast<int>(book->listChapter.size())) {
        return nullptr;
    }
    return &book->listChapter[static_cast<std::size_t>(dataIndex)];
}

std::string ScrolItemChapter::DataName() const {
    const StoryChapter* chapter = data();
    return chapter ? chapter->name : std::string();
}

void ScrolItemChapter::SetData(int index) {
    dataIndex = index;
    // The list may hand over data before Start has run. The button has to be known by the time
    // OnStatusChange runs below, because an End chapter switches it off there.
    EnsureButton();
    const StoryChapter* chapter = data();
    if (chapter == nullptr) {
        Log::Error("ScrolItemChapter: the story book has no chapter at index {}", index);
        return;
    }
    const engine::Object& card = Owner();
    if (auto* thumb = Part<engine::Image>(card, "Chapter_Img")) {
        const auto& thumbs = ScrollManager::dicSpriteChapterThumb;
        // The key is the sprite's bare name: chapter "3" looks for "chapter_3". When it is absent,
        // the card keeps the image it has.
        if (auto found = thumbs.find("chapter_" + chapter->name); found != thumbs.end()) {
            thumb->SetSprite(found->second);
        } else {
            Log::Error("ScrolItemChapter: no thumbnail \"chapter_{}\" for chapter \"{}\"", chapter->name,
                       chapter->name);
        }
    }
    // Hidden for every chapter first, since OnStatusChange only ever switches this badge on, for a
    // promotion. The child is looked up directly, so a card without it logs nothing.
    if (engine::Object* ad = card.FindChild("Chapter_Img/ImgAd")) {
        ad->SetActive(false);
    }
    auto* text = Part<engine::Text>(card, "Chapter/Text");
    auto* textLock = Part<engine::Text>(card, "Chapter/TextLock");
    if (const std::string* title = Title(*chapter)) {
        // Both labels get the title because OnStatusChange shows one or the other by status, and a
        // later change of status doesn't set the text again for left-to-right languages.
        for (engine::Text* label : {text, textLock}) {
            if (label) {
                label->SetText(*title);
            }
        }
    }
    if (text) {
        LanguageManager* languages = LanguageManager::Instance();
        if (languages == nullptr) {
            Log::Error("ScrolItemChapter: no LanguageManager for the font of chapter \"{}\"", chapter->name);
        } else {
            // The font is chosen from the one the normal label has now, and the lock label is
            // given the same one so that the title looks alike in both states.
            const std::string font = languages->GetFont(text->Font());
            text->SetFont(font);
            if (textLock) {
                textLock->SetFont(font);
            }
        }
    }
    // Has to come last: for right-to-left languages it replaces the plain title set above with the
    // shaped one.
    OnStatusChange();
}

// Redraws everything that depends on the status, then starts or stops the countdown. It can be
// called again at any time, by SetData, by a countdown that has run out, or after an unlock.
void ScrolItemChapter::OnStatusChange() {
    const StoryChapter* chapter = data();
    if (chapter == nullptr) {
        Log::Error("ScrolItemChapter: the story book has no chapter at index {}", dataIndex);
        return;
    }
    const engine::Object& card = Owner();
    const bool endMenu = GetEngine().ActiveSceneName() == "EndMenu";
    const Look look = LookOf(chapter->state, endMenu);
    Show(card, "Chapter_Img/ImgLock", look.waitingLock);
    Show(card, "Lock", look.lock);
    Show(card, "Slider", look.countdown);
    Show(card, "Chapter/ButtonWatchVideo", look.countdown);
    if (auto* thumb = Part<engine::Image>(card, "Chapter_Img")) {
        thumb->SetColor(look.thumb);
    }
    if (auto* plate = Part<engine::Image>(card, "Chapter")) {
        plate->SetColor(look.plate);
    }
    if (auto* title = Part<engine::Text>(card, "Chapter/Text")) {
        title->SetColor(look.title);
    }
    // The two title labels take opposite values, so exactly one of them is meant to be visible.
    Show(card, "Chapter/Text", !look.lockTitle);
    Show(card, "Chapter/TextLock", look.lockTitle);
    switch (chapter->state) {
        case Status::Unlock:
            StopSequence(kCountdown);
            break;
        case Status::FreeToUnlock:
            // A redraw from outside restarts the countdown: one chain per card.
            StopSequence(kCountdown);
            // If the time is already up, this unlocks the chapter and calls OnStatusChange again
            // from inside. That inner call sees Unlock and so goes no deeper. The outer call then
            // carries on with the title below.
            SetDurationTime();
            break;
        case Status::Lock:
            break;
        case Status::End:
            if (button) {
                button->SetInteractable(false);
            }
            break;
        case Status::Promotion:
            if (engine::Object* ad = card.FindChild("Chapter_Img/ImgAd")) {
                ad->SetActive(true);
            }
            StopSequence(kCountdown);
            break;
    }
    // Shaped from the book's title every time: shaping the label's own, already shaped, text
    // would turn it back.
    if (RightToLeft()) {
        if (const std::string* title = Title(*chapter)) {
            const std::string shaped = platform::text::Shape(*title, false, false);
            for (std::string_view path : {"Chapter/Text", "Chapter/TextLock"}) {
                if (auto* label = Part<engine::Text>(card, path)) {
                    label->SetText(shaped);
                }
            }
        }
    }
}

// Fetches the timers from the object that carries the bridge. A missing bridge and a missing
// component are treated alike, and the countdown step then ends without booking another.
NotificationLogic* ScrolItemChapter::Timers(const StoryChapter& chapter) const {
    VantrelCMS* bridge = VantrelCMS::Instance();
    NotificationLogic* timers = bridge ? bridge->Owner().GetComponent<NotificationLogic>() : nullptr;
    if (timers == nullptr) {
        Log::Error("ScrolItemChapter: no NotificationLogic on \"VantrelCMS\" for chapter \"{}\"",
                   chapter.name);
    }
    return timers;
}

// Either opens the chapter, when no time is left, or draws the remaining time and books the next
// step. Each early return ends the chain, and a later redraw of a waiting chapter starts it again.
void ScrolItemChapter::SetDurationTime() {
    StoryChapter* chapter = data();
    if (chapter == nullptr) {
        Log::Error("ScrolItemChapter: the story book has no chapter at index {}", dataIndex);
        return;
    }
    NotificationLogic* timers = Timers(*chapter);
    if (timers == nullptr) {
        return;
    }
    const int second = timers->CheckChapterTime(chapter->name);
    if (second <= 0) {
        // By index: unlocking by identity skips the first chapter, which would come straight back.
        GlobalVariables::storyBook->SetChaoterUnlockAtIndex(dataIndex);
        // Guards against endless recursion. If the chapter were still waiting, OnStatusChange
        // would call this method again, which would find the time up once more.
        if (chapter->state != Status::Unlock) {
            Log::Error("ScrolItemChapter: chapter \"{}\" did not open when its time was up", chapter->name);
            StopSequence(kCountdown);
            return;
        }
        OnStatusChange();
        return;
    }
    if (auto* time = Part<engine::Text>(Owner(), "Slider/TextTime")) {
        time->SetText(NotificationLogic::GetFormatedTime(second));
    }
    if (auto* bar = Part<engine::Slider>(Owner(), "Slider")) {
        const int duration = timers->GetChapterDurationInSeconds(chapter->name);
        // The bar fills as time passes: 900 of 3600 seconds left gives 1 - 0.25 = 0.75. The cast
        // keeps the division from being a whole-number one, and a duration of zero or less skips
        // it. The bar never drops below 0.05, so 3500 of 3600 left, about 0.03, still shows a
        // sliver.
        double value = duration > 0 ? 1.0 - static_cast<double>(second) / duration : 0.0;
        bar->SetValue(static_cast<float>(std::max(value, 0.05)));
    }
    // With 3600 seconds or more left the rate isn't touched here. From 3630, a 60-second step
    // leads to about 3570, and from then on the text changes every second.
    if (second < 3600) {
        refreshrate = 1;
    }
    // Books a single wait, which calls this method again when it ends. The name lets
    // OnStatusChange stop it.
    StartSequence(kCountdown, RefreshUnlockTime());
}

engine::Sequence ScrolItemChapter::RefreshUnlockTime() {
    co_await engine::WaitSeconds(refreshrate);
    SetDurationTime();
}

// Accepts the name only if all of it is a number that fits an int. "12" gives 12. "12a" parses as
// 12 but stops before the end, so it gives none, as do an empty name and one that is too large.
std::optional<int> ScrolItemChapter::Number(const StoryChapter& chapter) const {
    int number = 0;
    const char* end = chapter.name.data() + chapter.name.size();
    auto [last, error] = std::from_chars(chapter.name.data(), end, number);
    if (error != std::errc() || last != end) {
        Log::Error("ScrolItemChapter: the chapter name \"{}\" is not a number", chapter.name);
        return std::nullopt;
    }
    return number;
}

// Chapter names count from 1 while the stored chapter numbers count from 0, so chapter "3" is
// passed on as 2. A name that isn't a number does nothing beyond the error Number logs.
void ScrolItemChapter::OnClick() {
    StoryChapter* chapter = data();
    if (chapter == nullptr) {
        Log::Error("ScrolItemChapter: the story book has no chapter at index {}", dataIndex);
        return;
    }
    Log::Info("Klikno na ItemChapter {}", chapter->name);
    switch (chapter->state) {
        case Status::Unlock:
            if (std::optional<int> number = Number(*chapter)) {
                // The chapter is set before the scene change, because GoToNextScene takes no
                // argument that would tell it which one was clicked.
                GlobalVariables::SetChapterStory(*number - 1);
                engine::Object* canvas = GetEngine().Find("Canvas");
                auto* controller = canvas ? canvas->GetComponent<ScenaControler>() : nullptr;
                if (controller == nullptr) {
                    Log::Error("ScrolItemChapter: no ScenaControler on \"Canvas\" to open the chapter");
                    return;
                }
                controller->GoToNextScene();
            }
            break;
        case Status::FreeToUnlock:
            if (std::optional<int> number = Number(*chapter)) {
                if (platform::KeyValueStore* store = platform::Services::Current().store) {
                    // Written and saved before the ad is requested, so the chapter the reward
                    // belongs to is on record by the time the ad runs. Nothing is unlocked here,
                    // and the card keeps its waiting look. Without a store the ad is still
                    // requested.
                    store->SetInt("ChapterReward", *number - 1);
                    store->Save();
                }
                if (VantrelCMS* bridge = VantrelCMS::Instance()) {
                    bridge->FlurryEvent("GetReward" + chapter->name);
                    bridge->ShowAd("Reward");
                } else {
                    Log::Error("ScrolItemChapter: no \"VantrelCMS\" for the reward of chapter \"{}\"",
                               chapter->name);
                }
            }
            break;
        case Status::Lock:
            // A player name that matches the configured tester name opens the chapter at once, by
            // index. Otherwise the main menu shows its notice, and in any other scene the click
            // has no effect.
            if (TesterNames::Matches(GlobalVariables::strMyName, TesterNames::Current().chapterGateName)) {
                GlobalVariables::storyBook->SetChaoterUnlockAtIndex(dataIndex);
                OnStatusChange();
            } else if (GetEngine().ActiveSceneName() == "MainMenu") {
                engine::Object* popUp = GetEngine().Find("Canvas/PopUp");
                if (auto* manager = popUp ? popUp->GetComponent<PopUpManager>() : nullptr) {
                    manager->ShowGoBackToChapters();
                } else {
                    Log::Error("ScrolItemChapter: no PopUpManager on \"Canvas/PopUp\"");
                }
            }
            break;
        case Status::End:
            break;
        case Status::Promotion:
            Promote(*chapter);
            break;
    }
}

// Reports the click, then opens the link. The report is optional: without a bridge the link is
// still opened.
void ScrolItemChapter::Promote(const StoryChapter& chapter) {
    if (VantrelCMS* bridge = VantrelCMS::Instance()) {
        bridge->FlurryEvent(PromotionEvent(chapter.name));
    }
    platform::UrlOpener* urls = platform::Services::Current().urls;
    // The order matters: the opener is tested for null before Open is called on it. An empty link,
    // no opener and a failed opening all end in the same error.
    if (chapter.linkgp.empty() || urls == nullptr || !urls->Open(chapter.linkgp)) {
        Log::Error("ScrolItemChapter: cannot open the link \"{}\" of chapter \"{}\"", chapter.linkgp,
                   chapter.name);
    }
}

}  // namespace TemplateStory
