/*
 * Loads the policy text into three strings and puts them on the panel's labels, then opens the
 * link or mail address on request. Awake settles which loader stays, hides the panel and starts
 * Load, which spreads reading, parsing and the layout refresh over several frames. The link and
 * mail methods read the strings Load leaves, so before it has finished they find them empty and
 * log an error.
 */
#include "bridge/PrivacyPolicyLoader.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"
#include "platform/XmlDocument.h"

namespace TemplateStory {

namespace {

using platform::Log;

// Every piece of text below `node`, in document order (markup inside the body included as text).
// The walk keeps no stack of its own, so a deeply nested document cannot exhaust it.
std::string InnerText(pugi::xml_node node) {
    struct Collect : pugi::xml_tree_walker {
        std::string text;
        bool for_each(pugi::xml_node& child) override {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text += child.value();
            }
            // Returning false would end the whole walk at this node and lose the text after it.
            return true;
        }
    } collect;
    node.traverse(collect);
    return collect.text;
}

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

}  // namespace

// The three results are gathered differently: each link element replaces the previous link, while
// body and email pieces are appended without a separator. Bodies "A" and "B" give "AB". A link
// element without an "a" child yields an empty link, even if an earlier one had set it.
PrivacyPolicyTexts PrivacyPolicyTexts::Parse(std::string text, std::string name) {
    PrivacyPolicyTexts texts;
    std::optional<platform::XmlDocument> document =
        platform::XmlDocument::Parse(std::move(text), std::move(name), platform::XmlDocument::Blanks::Keep);
    if (!document) {
        return texts;
    }
    for (pugi::xml_node element : document->Root().children("string")) {
        // A missing attribute reads as an empty string in pugixml, so an element without a name
        // matches none of the kinds and is skipped.
        std::string_view kind = element.attribute("name").value();
        if (kind == "privacy_policy_link_text") {
            texts.link = InnerText(element.child("a"));
        }
        if (kind == "name_of_account" || kind == "privacy_policy_body_text") {
            texts.body += InnerText(element);
        }
        if (kind == "email") {
            texts.email += InnerText(element);
        }
    }
    return texts;
}

void PrivacyPolicyLoader::Awake() {
    // The living loader keeps its texts and its place; the newcomer goes.
    if (instance && instance.Get() != this && !instance->Owner().IsDestroyMarked()) {
        GetEngine().Destroy(Owner());
        return;
    }
    instance = this;
    // Hidden before loading starts; Load fills the labels but never shows the panel itself.
    DisablePanel();
    Show(privacyPolicyTitleText, "Privacy Policy");
    StartSequence("Load", Load());
}

engine::Sequence PrivacyPolicyLoader::Load() {
    // Resources are read at once here; the frame keeps the order of a background load.
    const platform::Resources* resources = platform::Services::Current().resources;
    std::optional<std::string> text =
        resources != nullptr ? resources->LoadText(kResource) : std::optional<std::string>();
    // The result is examined only after this wait, so success and failure both reach the labels on
    // a later frame than Awake.
    co_await engine::NextFrame();
    if (!text) {
        Log::Error("PrivacyPolicyLoader: no resource \"{}\"", kResource);
    } else {
        PrivacyPolicyTexts texts = PrivacyPolicyTexts::Parse(std::move(*text), std::string(kResource));
        linkPrivacyPolicy = std::move(texts.link);
        textPrivacyPolicy = std::move(texts.body);
        emailPrivacyPolicy = std::move(texts.email);
    }
    // Reached after a failed read as well. The strings then keep what they held, which is empty
    // unless something else filled them.
    Show(privacyPolicyLink, linkPrivacyPolicy);
    if (privacyPolicyText) {
        privacyPolicyText->SetRichText(true);
    }
    Show(privacyPolicyText, textPrivacyPolicy);
    Show(privacyPolicyEmail, emailPrivacyPolicy);
    // Off and on over the frames, so that the content's layout takes the new texts.
    for (bool on : {false, true, false}) {
        // Checked again at every step, because the object may have gone during the frame in
        // between.
        if (contentHolder) {
            contentHolder->SetActive(on);
        }
        co_await engine::NextFrame();
    }
    if (contentHolder) {
        // The loop ends with the content off, so this last switch is what leaves it visible: off,
        // on, off, on.
        contentHolder->SetActive(true);
    }
}

void PrivacyPolicyLoader::ShowPanel(bool shown) {
    if (privacyPanel) {
        // The object stays active when hidden. Alpha alone would leave an invisible panel that
        // still catches taps, so the other two are switched with it.
        privacyPanel->SetAlpha(shown ? 1.0f : 0.0f);
        privacyPanel->SetBlocksRaycasts(shown);
        privacyPanel->SetInteractable(shown);
    }
}

void PrivacyPolicyLoader::EnablePanel() {
    ShowPanel(true);
}

void PrivacyPolicyLoader::DisablePanel() {
    ShowPanel(false);
}

void PrivacyPolicyLoader::Open(std::string_view operation, const std::string& address) {
    platform::UrlOpener* urls = platform::Services::Current().urls;
    // A missing opener is reported ahead of an empty address when both apply; `operation` tells
    // the log which control was used.
    if (address.empty() || urls == nullptr) {
        Log::Error("PrivacyPolicyLoader.{}: {}", operation,
                   (urls == nullptr ? "no way to open links" : "no address read from \"privacy_policy\""));
        return;
    }
    if (!urls->Open(address)) {
        Log::Error("PrivacyPolicyLoader.{}: \"{}\" was not opened", operation, address);
    }
}

void PrivacyPolicyLoader::GoToSitePrivacyPolicy() {
    Open("GoToSitePrivacyPolicy", linkPrivacyPolicy);
}

void PrivacyPolicyLoader::GoToEmail() {
    // An empty address is passed on as empty. Adding the prefix first would make it non-empty and
    // slip past the check in Open.
    Open("GoToEmail", emailPrivacyPolicy.empty() ? std::string() : "mailto:" + emailPrivacyPolicy);
}

void PrivacyPolicyLoader::RegisterSettings(engine::SettingTable& table) {
    using P = PrivacyPolicyLoader;
    table.Add("privacyPanel", &P::privacyPanel);
    table.Add("privacyPolicyTitleText", &P::privacyPolicyTitleText);
    table.Add("privacyPolicyText", &P::privacyPolicyText);
    table.Add("privacyPolicyLink", &P::privacyPolicyLink);
    table.Add("privacyPolicyEmail", &P::privacyPolicyEmail);
    table.Add("contentHolder", &P::contentHolder);
}

void PrivacyPolicyLoader::RegisterMethods(engine::MethodTable& table) {
    using P = PrivacyPolicyLoader;
    table.Add("EnablePanel", &P::EnablePanel);
    table.Add("DisablePanel", &P::DisablePanel);
    table.Add("GoToSitePrivacyPolicy", &P::GoToSitePrivacyPolicy);
    table.Add("GoToEmail", &P::GoToEmail);
}

}  // namespace TemplateStory
