/*
 * Keeps the chat list one message behind the story: SetText files the previous message through
 * File, then holds the new one in prevMessage until the next call. File clones a bubble template
 * into the list and fills in its text.
 */
#include "playback/PhoneSMSConversation.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SettingTable.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "playback/PathLookup.h"

namespace TemplateStory {

using platform::Log;

void PhoneSMSConversation::RegisterSettings(engine::SettingTable& table) {
    using P = PhoneSMSConversation;
    table.Add("mainSms", &P::mainSms);
    table.Add("otherSms", &P::otherSms);
    table.Add("meThumbMain", &P::meThumbMain);
    table.Add("meThumbOther", &P::meThumbOther);
}

void PhoneSMSConversation::SetText(const std::string& message, const std::string& sender) {
    // Nothing is pending on the first call. After "Hi" and then "Bye", the second call files "Hi"
    // and keeps "Bye".
    if (!prevMessage.empty()) {
        File(prevMessage, prevActor == mainActor);
    }
    prevMessage = message;
    prevActor = sender;
    // The thumbs follow the literal name "Me", while the side of a filed bubble follows mainActor.
    const bool fromMe = sender == "Me";
    if (meThumbMain) {
        meThumbMain->SetActive(fromMe);
    }
    if (meThumbOther) {
        meThumbOther->SetActive(!fromMe);
    }
}

void PhoneSMSConversation::File(const std::string& message, bool fromOwner) {
    const engine::Ref<engine::Object>& bubble = fromOwner ? mainSms : otherSms;
    // The list is found through mainSms for both sides, so mainSms is needed even to file the
    // other side's message.
    engine::Object* list = mainSms ? mainSms->Parent() : nullptr;
    if (!bubble || list == nullptr) {
        Log::Error("PhoneSMSConversation: \"{}\" lacks its {} bubble or its list", Owner().Path(),
                   fromOwner ? "mainSms" : "otherSms");
        return;
    }
    // Filed bubbles come before the last two children, the templates.
    const int before = static_cast<int>(list->ChildCount()) - 2;
    // The count is taken before the clone joins the list: with 5 children, two of them templates,
    // the copy goes to index 3, right after the filed bubbles.
    engine::Object& copy = GetEngine().Clone(*bubble, list);
    if (copy.ChildCount() > 0 && copy.Child(0).ChildCount() > 0) {
        engine::Object& label = copy.Child(0).Child(0);
        if (auto* text = label.GetComponent<engine::Text>()) {
            text->SetText(message);
        } else {
            LogMissingComponent(label, "Text", "PhoneSMSConversation");
        }
    } else {
        Log::Error("PhoneSMSConversation: bubble \"{}\" has no text below its first child", bubble->Path());
    }
    copy.SetLocalPosition({0, 0, 0});
    copy.SetScale({1, 1, 1});
    copy.SetActive(true);
    copy.SetSiblingIndex(before > 0 ? before : 0);
}

}  // namespace TemplateStory
