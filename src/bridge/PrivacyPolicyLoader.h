#pragma once
// The in-game privacy policy panel: filled once from the text resource "privacy_policy" (an XML
// document of <string name="..."> elements), shown and hidden by its controls, and opening the
// policy's web page or a mail to its contact address. The first loader stays in charge; a later
// one removes its own object.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/SettingTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace TemplateStory {

// What the resource gives: the last link, the account and body texts and the mail addresses,
// each run together in document order.
struct PrivacyPolicyTexts {
    std::string link;
    std::string body;
    std::string email;

    // A broken document logs an error naming `name` and gives empty texts.
    static PrivacyPolicyTexts Parse(std::string text, std::string name);
};

class PrivacyPolicyLoader : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.PrivacyPolicyLoader";
    static constexpr std::string_view kResource = "privacy_policy";

    static inline engine::Ref<PrivacyPolicyLoader> instance;

    engine::Ref<engine::CanvasGroup> privacyPanel;
    engine::Ref<engine::Text> privacyPolicyTitleText;
    engine::Ref<engine::Text> privacyPolicyText;
    engine::Ref<engine::Text> privacyPolicyLink;
    engine::Ref<engine::Text> privacyPolicyEmail;
    engine::Ref<engine::Object> contentHolder;

    std::string textPrivacyPolicy;
    std::string linkPrivacyPolicy;
    std::string emailPrivacyPolicy;

    void Awake() override;

    void EnablePanel();
    void DisablePanel();
    // Both go through the link opener's allow-list; an empty or refused address is an error.
    void GoToSitePrivacyPolicy();
    void GoToEmail();

    static void RegisterSettings(engine::SettingTable& table);
    static void RegisterMethods(engine::MethodTable& table);

private:
    engine::Sequence Load();
    void ShowPanel(bool shown);
    void Open(std::string_view operation, const std::string& address);
};

}  // namespace TemplateStory
