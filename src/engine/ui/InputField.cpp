/*
 * Holds an edited text, cuts it to a limit and reports changes. Typing goes through the same
 * setter as code, so the value report comes before the end-of-edit report.
 */
#include "engine/ui/InputField.h"

#include "platform/Text.h"

namespace engine {

void InputField::SetText(std::string text) {
    if (characterLimit_ > 0 &&
        platform::text::Utf16Length(text) > static_cast<std::size_t>(characterLimit_)) {
        text = platform::text::Utf16Substring(text, 0, characterLimit_);
        // The cut keeps whole characters: one that straddles the limit goes too.
        if (platform::text::Utf16Length(text) > static_cast<std::size_t>(characterLimit_)) {
            // With a limit of 3, two letters and a two-unit emoji can still measure 4 after the
            // first cut; cutting at 2 drops the emoji.
            text = platform::text::Utf16Substring(text, 0, characterLimit_ - 1);
        }
    }
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    onValueChanged_.Invoke(text_);
}

void InputField::Type(std::string text) {
    if (!interactable_ || !IsActiveAndEnabled()) {
        return;
    }
    SetText(std::move(text));
    // Runs even when the text stayed the same, and passes the stored, cut text.
    onEndEdit_.Invoke(text_);
}

void InputField::RegisterSettings(SettingTable& table) {
    table.Add("text", &InputField::text_);
    table.Add("characterLimit", &InputField::characterLimit_);
    table.Add("interactable", &InputField::interactable_);
}

}  // namespace engine
