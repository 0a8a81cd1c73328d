#pragma once
// A phone chat on an actor's panel: the latest message is the line in the speech box; each earlier
// one is filed in the chat list as a copy of the owner's or the other side's bubble.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace TemplateStory {

class PhoneSMSConversation final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.PhoneSMSConversation";

    engine::Ref<engine::Object> mainSms;   // the owner's bubble template; its parent is the list
    engine::Ref<engine::Object> otherSms;  // everyone else's bubble template
    std::string mainActor;                 // the phone's owner
    std::string prevMessage;               // received, not yet in the list
    std::string prevActor;
    engine::Ref<engine::Object> meThumbMain;
    engine::Ref<engine::Object> meThumbOther;

    void SetText(const std::string& message, const std::string& sender);

    static void RegisterSettings(engine::SettingTable& table);

private:
    void File(const std::string& message, bool fromOwner);
};

}  // namespace TemplateStory
