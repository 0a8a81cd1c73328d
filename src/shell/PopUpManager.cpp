/*
 * Fills one pop-up with one of several contents and opens it through the `MenuManager` on
 * "Canvas". The `Show...` methods use `DisableAll` to clear the buttons and panels, then turn on
 * what they need. Update and finish-previous messages share a panel and a text, while a promotion
 * has its own and also stores the link that `ConfirmFinishPrevios` opens later.
 */
#include "shell/PopUpManager.h"

#include <fmt/format.h>

#include <type_traits>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "i18n/LanguageManager.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/UrlOpener.h"
#include "progress/GlobalVariables.h"
#include "shell/MenuManager.h"

namespace TemplateStory {

namespace {

using platform::Log;

// Languages whose titles go through `Shape` before they are shown; others are shown as stored.
bool IsRightToLeft(const std::string& language) {
    return language == "_ar" || language == "_ir";
}

// Shows or hides the object of `target`; an unset one is an error log naming `what`.
template <typename T>
void SetShown(const engine::Ref<T>& target, bool shown, std::string_view what) {
    if (!target) {
        Log::Error("PopUpManager: {} is not set", what);
        return;
    }
    // Decided at compile time: an Object is switched directly, while a component is switched
    // through the object that owns it.
    if constexpr (std::is_same_v<T, engine::Object>) {
        target->SetActive(shown);
    } else {
        target->Owner().SetActive(shown);
    }
}

}  // namespace

void PopUpManager::ShowPopUpMenu() {
    SetShown(btnClose, true, "btnClose");
    engine::Object* canvas = GetEngine().Find("Canvas");
    auto* manager = canvas != nullptr ? canvas->GetComponent<MenuManager>() : nullptr;
    auto* animator = Owner().GetComponent<engine::Animator>();
    if (manager == nullptr || animator == nullptr) {
        Log::Error("PopUpManager.ShowPopUpMenu: {} missing",
                   manager ? "the pop-up's Animator" : "the MenuManager of \"Canvas\"");
        return;
    }
    // `PlayOpenAnimation` toggles, so a call while this pop-up is the open panel closes it.
    manager->PlayOpenAnimation(animator);
}

// Leaves `btnClose` alone; `ShowPopUpMenu` turns that one on.
void PopUpManager::DisableAll() {
    SetShown(btnChapters, false, "btnChapters");
    SetShown(btnUpdate, false, "btnUpdate");
    SetShown(btnPromotion, false, "btnPromotion");
    SetShown(panelPromotion, false, "panelPromotion");
    SetShown(panelUpdate, false, "panelUpdate");
}

void PopUpManager::SetMessage(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (!label) {
        Log::Error("PopUpManager: no text to show \"{}\" in", text);
        return;
    }
    label->SetText(text);
}

void PopUpManager::ShowUpdate() {
    DisableAll();
    SetShown(btnUpdate, true, "btnUpdate");
    SetShown(panelUpdate, true, "panelUpdate");
    ShowPopUpMenu();
    SetMessage(textMessageUpdate, LanguageManager::updatePopUp);
}

void PopUpManager::ShowGoBackToChapters() {
    DisableAll();
    ShowPopUpMenu();
    // Has to follow `ShowPopUpMenu`, which shows the close button; here the chapters button is
    // offered in its place.
    SetShown(btnClose, false, "btnClose");
    SetShown(panelUpdate, true, "panelUpdate");
    SetShown(btnChapters, true, "btnChapters");
    SetMessage(textMessageUpdate, LanguageManager::completPrevious);
}

// Same message as `ShowGoBackToChapters`, but the close button stays and the chapters button stays
// hidden.
void PopUpManager::ShowFinishPrevious() {
    DisableAll();
    ShowPopUpMenu();
    SetShown(panelUpdate, true, "panelUpdate");
    SetMessage(textMessageUpdate, LanguageManager::completPrevious);
}

void PopUpManager::ShowPromotion(std::string appName) {
    ShowPopUpMenu();
    if (promotionImage) {
        // For the name "demo" the sprite is "chapter_demo".
        promotionImage->SetSprite("chapter_" + appName);
    }
    if (GlobalVariables::storyBook) {
        const std::string& language = GeneralGlobalVariables::strMyLanguage;
        for (StoryChapter& chapter : GlobalVariables::storyBook->listChapter) {
            if (chapter.name != appName) {
                continue;
            }
            // Kept for `ConfirmFinishPrevios`. The loop runs on after a match, so with two
            // chapters of the same name the later one sets both link and title.
            link_ = chapter.linkgp;
            const std::string* title = chapter.dicNameLanguages.Find(language);
            // A chapter with no title in the current language shows an empty text.
            std::string text = title != nullptr ? *title : std::string();
            SetMessage(textMessagePromotion,
                       IsRightToLeft(language) ? platform::text::Shape(text, false, false) : text);
        }
    }
    // Must come before the two lines below, since it hides the same button and panel. The close
    // button shown by `ShowPopUpMenu` is not affected.
    DisableAll();
    SetShown(btnPromotion, true, "btnPromotion");
    SetShown(panelPromotion, true, "panelPromotion");
}

void PopUpManager::ConfirmFinishPrevios() {
    platform::UrlOpener* urls = platform::Services::Current().urls;
    // An empty link or an absent URL service ends in an error log, and nothing is opened.
    if (link_.empty() || urls == nullptr) {
        Log::Error("PopUpManager.ConfirmFinishPrevios: no store link to open");
        return;
    }
    urls->Open(link_);
}

void PopUpManager::RegisterMethods(engine::MethodTable& table) {
    using P = PopUpManager;
    table.Add("ShowPopUpMenu", &P::ShowPopUpMenu);
    table.Add("DisableAll", &P::DisableAll);
    table.Add("ShowUpdate", &P::ShowUpdate);
    table.Add("ShowGoBackToChapters", &P::ShowGoBackToChapters);
    table.Add("ShowFinishPrevious", &P::ShowFinishPrevious);
    table.Add("ShowPromotion", &P::ShowPromotion);
    table.Add("ConfirmFinishPrevios", &P::ConfirmFinishPrevios);
}

// The promotion link is not among the settings; it comes from the chapter that `ShowPromotion`
// finds.
void PopUpManager::RegisterSettings(engine::SettingTable& table) {
    using P = PopUpManager;
    table.Add("textMessageUpdate", &P::textMessageUpdate);
    table.Add("textMessagePromotion", &P::textMessagePromotion);
    table.Add("btnUpdate", &P::btnUpdate);
    table.Add("btnPromotion", &P::btnPromotion);
    table.Add("promotionImage", &P::promotionImage);
    table.Add("panelPromotion", &P::panelPromotion);
    table.Add("panelUpdate", &P::panelUpdate);
    table.Add("btnClose", &P::btnClose);
    table.Add("btnChapters", &P::btnChapters);
}

}  // namespace TemplateStory
