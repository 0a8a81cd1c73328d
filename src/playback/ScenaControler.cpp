/*
 * Changes scenes in two steps: a GoTo method records a target in GlobalVariables::isNextScene and
 * starts closing the cover, and the matching method for the end of the animation loads the scene.
 * Awake prepares the scene that has just opened, or sends a run that began elsewhere to the main
 * menu; Start then opens the cover, updates the end menu's chapter card and may ask for an ad.
 * Which story scene comes next is read from the story book's cursor, so the cursor must be moved
 * before GoToNextScene is called.
 */
#include "playback/ScenaControler.h"

#include <fmt/format.h>

#include "bridge/VantrelCMS.h"
#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/Log.h"
#include "playback/PathLookup.h"
#include "progress/GlobalVariables.h"
#include "shell/Aplikacija.h"
#include "shell/MenuManager.h"

namespace TemplateStory {

using platform::Log;

namespace {

constexpr const char* kMainMenu = "MainMenu";

engine::Animator* AnimatorAt(const engine::Object& from, std::string_view path, std::string_view operation) {
    engine::Object* object = FindChildFor(from, path, operation);
    auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
    // A missing object has already been logged by FindChildFor, so only a missing component is
    // reported here.
    if (object && !animator) {
        LogMissingComponent(*object, "Animator", operation);
    }
    return animator;
}

}  // namespace

// Hooks reach these methods by string, so renaming an entry breaks callers that the compiler
// cannot check.
void ScenaControler::RegisterMethods(engine::MethodTable& table) {
    table.Add("GoToNextScene", &ScenaControler::GoToNextScene);
    table.Add("GoToHome", &ScenaControler::GoToHome);
    table.Add("GoToEditorCharacter", &ScenaControler::GoToEditorCharacter);
    table.Add("GoToEndMenu", &ScenaControler::GoToEndMenu);
    table.Add("GoToNextSceneAfterAnima", &ScenaControler::GoToNextSceneAfterAnima);
    table.Add("GoToHomeAfterAnim", &ScenaControler::GoToHomeAfterAnim);
    table.Add("GoToEditorCharacterAfterAnim", &ScenaControler::GoToEditorCharacterAfterAnim);
    table.Add("GoToEndMenuAfterAnim", &ScenaControler::GoToEndMenuAfterAnim);
    table.Add("ShowInsertName", &ScenaControler::ShowInsertName);
    table.Add("SetScrollChapters", &ScenaControler::SetScrollChapters);
    table.Add("RefreshChapterInterface", &ScenaControler::RefreshChapterInterface);
}

void ScenaControler::Awake() {
    engine::Engine& engine = GetEngine();
    engine.UnloadUnusedAssets();
    // Kept as a copy, so the name used for the log and the banner below stays the one seen on
    // entry even if LoadScene changes the active scene.
    const std::string scene = engine.ActiveSceneName();
    if (!GlobalVariables::isFirstSceneLoaded && scene != kMainMenu) {
        // A run always begins in the main menu, whatever scene opened first.
        engine.LoadScene(kMainMenu);
    } else if (scene != kMainMenu) {
        _menuManager = Owner().GetComponent<MenuManager>();
        blackCover = FindChildFor(Owner(), "Panel/TransitionCover", "ScenaControler");
    } else {
        _menuManager = Owner().GetComponent<MenuManager>();
        blackCover = FindChildFor(Owner(), "TransitionCover", "ScenaControler");
        // The flag is still false when a run starts in the main menu, so the reverse cover appears
        // only on later visits, or when a start in another scene was redirected here.
        if (GlobalVariables::isFirstSceneLoaded) {
            if (engine::Object* reverse = FindChildFor(Owner(), "TransitionCoverReverse", "ScenaControler")) {
                reverse->SetActive(true);
            }
        }
        // The language screen takes the place of the current menu; only one of the two is opened.
        if (GlobalVariables::ShowStartLanguage()) {
            FirstMainMenu();
        } else if (_menuManager) {
            _menuManager->ShowMenu(_menuManager->CurrentMenu.Get());
        }
    }
    // Set after the branches above have read it, and also when redirecting, so that the main menu
    // loaded next sees true and the redirect happens at most once.
    GlobalVariables::isFirstSceneLoaded = true;
    Log::Info("Application.loadedLevelName = {}", scene);
    OnSceneLoaded(scene);
}

void ScenaControler::FirstMainMenu() {
    Log::Info("Prikazujem startni screen za jezike!!!");
    if (engine::Animator* language = AnimatorAt(Owner(), "StartLanguage", "ScenaControler");
        language && _menuManager) {
        _menuManager->PlayOpenAnimation(language);
    }
    if (engine::Object* play = FindChildFor(Owner(), "MainMenu/PlayBtn", "ScenaControler")) {
        if (auto* group = play->GetComponent<engine::CanvasGroup>()) {
            // The button is faded to a tenth rather than deactivated, so its object stays active
            // while the language screen is up.
            group->SetAlpha(0.1f);
        }
    }
    if (engine::Object* ads = FindChildFor(Owner(), "MainMenu/NativeAdsHolder", "ScenaControler")) {
        ads->SetActive(false);
    }
    // The name screen cannot be closed during the first start.
    if (engine::Object* close = FindChildFor(Owner(), "InsertName/Panel/ButtonClose", "ScenaControler")) {
        close->SetActive(false);
    }
}

void ScenaControler::OnSceneLoaded(const std::string& name) {
    VantrelCMS* bridge = VantrelCMS::Instance();
    if (name == kMainMenu) {
        Log::Info("SHOW BANNNNNNNNNNNNNNNNNNNERRRRRRRRRRRRRRRRR  {}", Owner().Name());
        if (bridge) {
            bridge->ShowBanner("banner");
        }
    } else {
        Log::Info("HIDEEEE BANNNNNNNNNNNNNNNNNNNERRRRRRRRRRRRRRRRR{}", Owner().Name());
        if (bridge) {
            bridge->HideBanner();
        }
    }
    if (!bridge) {
        Log::Error("ScenaControler.OnSceneLoaded: no \"VantrelCMS\" for the banner");
    }
}

void ScenaControler::Start() {
    engine::Engine& engine = GetEngine();
    const std::string& scene = engine.ActiveSceneName();
    // The main menu was set up in Awake; it opens no cover here, fills no chapter card and asks
    // for no ad.
    if (scene == kMainMenu) {
        return;
    }
    if (auto* cover = blackCover ? blackCover->GetComponent<engine::Animator>() : nullptr;
        cover && _menuManager) {
        _menuManager->PlayOpenSingleAnimaton(cover);
    }
    StoryBook* book = GlobalVariables::storyBook.get();
    if (book == nullptr) {
        Log::Error("ScenaControler: no story book is loaded");
        return;
    }
    if (scene == "EndMenu") {
        // The story player has already moved the cursor on to the next chapter.
        int chapter = book->GetCurrentNumOfChapter();
        // The book is updated before the card is filled, and both get the same chapter number.
        book->SetChapterFreeToUnlock(chapter);
        if (engine::Component* card = ChapterCard("ScenaControler")) {
            card->CallMethod("SetData", chapter);
        }
    }
    const StoryScene* current = book->GetCurrentScene();
    // No ad is asked for when the cursor has no scene, when its scene is marked isFirst, or in the
    // character editor. In the end menu the cursor already stands in the next chapter, so the flag
    // tested is that of the upcoming scene.
    if (current == nullptr || current->isFirst || scene == "EditorCharacter") {
        return;
    }
    if (VantrelCMS* bridge = VantrelCMS::Instance()) {
        bridge->ShowAd("Click");
    } else {
        Log::Error("ScenaControler: no \"VantrelCMS\" for the ad");
    }
}

// The card is fetched by type name as a plain Component, so callers reach its methods through
// CallMethod and their string names. Null, already logged, when the object or the component is
// missing.
engine::Component* ScenaControler::ChapterCard(const char* operation) const {
    engine::Object* card = FindChildFor(Owner(), "MainMenu/ButtonEmptyEnd", operation);
    engine::Component* item = card ? card->GetComponent("TemplateStory.ScrolItemChapter") : nullptr;
    if (card && !item) {
        LogMissingComponent(*card, "TemplateStory.ScrolItemChapter", operation);
    }
    return item;
}

void ScenaControler::CloseCover(int target) {
    // Written before the animation starts, so that the target is in place by the time the closing
    // hook fires.
    GlobalVariables::isNextScene = target;
    auto* cover = blackCover ? blackCover->GetComponent<engine::Animator>() : nullptr;
    if (cover == nullptr || !_menuManager) {
        // No cover to close means no hook at its end: go at once rather than strand the player.
        Log::Error("ScenaControler: no transition cover to close in {}", GetEngine().ActiveSceneName());
        // This requests the scene load before returning; the callers that save do so afterwards,
        // on both routes.
        AfterAnim(target);
        return;
    }
    _menuManager->PlayStopSingleAnimaton(cover);
}

// Saves through the application object when there is one, and otherwise straight from the global
// progress, so a save is attempted either way.
void ScenaControler::SaveProgress() {
    if (Aplikacija* app = Aplikacija::Instance()) {
        app->SaveProgress();
    } else {
        GlobalVariables::SaveCurrentProgress();
    }
}

void ScenaControler::GoToNextScene() {
    // In the main menu the cover is switched on first, so that CloseCover has an active object to
    // animate.
    if (GetEngine().ActiveSceneName() == kMainMenu && blackCover) {
        blackCover->SetActive(true);
    }
    // Of the four moves this is the one that does not save progress.
    CloseCover(1);
}

void ScenaControler::GoToHome() {
    CloseCover(0);
    SaveProgress();
}

void ScenaControler::GoToEditorCharacter() {
    CloseCover(3);
    SaveProgress();
}

void ScenaControler::GoToEndMenu() {
    CloseCover(2);
    // Saved like the way home: a player who quits in the end menu resumes after the finished chapter.
    SaveProgress();
}

// The direct route used by CloseCover when no animation can run. Target 3 is the character editor,
// 2 the end menu and 1 the story scene at the cursor; 0 and any other number lead to the main
// menu, so an unexpected value still ends in a scene.
void ScenaControler::AfterAnim(int target) {
    switch (target) {
        case 3:
            GoToEditorCharacterAfterAnim();
            break;
        case 2:
            GoToEndMenuAfterAnim();
            break;
        case 1:
            GoToNextSceneAfterAnima();
            break;
        default:
            GoToHomeAfterAnim();
            break;
    }
}

void ScenaControler::GoToNextSceneAfterAnima() {
    engine::Engine& engine = GetEngine();
    StoryBook* book = GlobalVariables::storyBook.get();
    const StoryScene* scene = book ? book->GetCurrentScene() : nullptr;
    // The name comes from story data, so it is checked against the build list before loading; a
    // negative index means it is not there. The main menu is the fallback for that case as well as
    // for a missing book or scene.
    if (scene == nullptr || engine.GetBuildList().IndexOf(scene->nameScene) < 0) {
        // The cursor stays as it is; the main menu can offer it again.
        if (scene != nullptr) {
            Log::Error("GoToNextSceneAfterAnima: \"{}\" is not in the build list; loading MainMenu",
                       scene->nameScene);
        } else {
            Log::Error("GoToNextSceneAfterAnima: the cursor has no current scene; loading MainMenu");
        }
        engine.LoadScene(kMainMenu);
        return;
    }
    engine.LoadScene(scene->nameScene);
    int index = book->GetCurrentNumOfScene();
    // Only the log text depends on this number: index 8 is written as scene_8, while 9 and above
    // are written as scene_0.
    Log::Info("Application.LoadLevel - scene_{}", index < 9 ? index : 0);
}

void ScenaControler::GoToHomeAfterAnim() {
    GetEngine().LoadScene(kMainMenu);
}

void ScenaControler::GoToEditorCharacterAfterAnim() {
    GetEngine().LoadScene("EditorCharacter");
}

void ScenaControler::GoToEndMenuAfterAnim() {
    GetEngine().LoadScene("EndMenu");
}

void ScenaControler::ShowInsertName() {
    Log::Info("Prikazujem screen za ubacivanje!!!");
    if (engine::Animator* insert = AnimatorAt(Owner(), "InsertName", "ShowInsertName");
        insert && _menuManager) {
        _menuManager->PlayOpenAnimation(insert);
    }
}

void ScenaControler::SetScrollChapters() {
    // Looked up until found and then kept. A miss leaves the reference empty, so the next call
    // tries again.
    if (!scrollManager) {
        engine::Object* scroll = Owner().FindChild("Chapters/Holder_Chapters/ChapterScroll/Scroll");
        scrollManager = scroll ? scroll->GetComponent("TemplateStory.ScrollManager") : nullptr;
        if (!scrollManager) {
            Log::Error("Ne mogu da pronadjem objekat Chapters/ChapterScroll/Scroll");
            return;
        }
    }
    scrollManager->CallMethod("OpenScroll", std::string("Chapter"));
}

void ScenaControler::RefreshChapterInterface() {
    // The main menu reopens its whole chapter list, while the end menu has a single card to
    // update. In other scenes a refresh does nothing.
    const std::string& scene = GetEngine().ActiveSceneName();
    if (scene == kMainMenu) {
        SetScrollChapters();
    } else if (scene == "EndMenu") {
        if (engine::Component* card = ChapterCard("RefreshChapterInterface")) {
            card->CallMethod("OnStatusChange");
        }
    }
}

}  // namespace TemplateStory
