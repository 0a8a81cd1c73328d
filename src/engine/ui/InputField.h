#pragma once
// A text the player types (the player's name). Changes from code and from typing are reported
// with the new text; the end of an edit is reported once more.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventListeners.h"
#include "engine/core/SettingTable.h"

namespace engine {

class InputField final : public Component {
public:
    static constexpr const char* kTypeName = "InputField";

    const std::string& GetText() const { return text_; }
    // Cut to the character limit (UTF-16 units, as the player's keyboard counts); 0 means none.
    void SetText(std::string text);
    int CharacterLimit() const { return characterLimit_; }
    // The player types `text` and confirms it.
    void Type(std::string text);
    EventListeners& OnValueChanged() { return onValueChanged_; }
    EventListeners& OnEndEdit() { return onEndEdit_; }
    void RemapReferences(const CloneMap& map) override {
        onValueChanged_.RemapReferences(map);
        onEndEdit_.RemapReferences(map);
    }

    static void RegisterSettings(SettingTable& table);
    static void RegisterMethods(MethodTable& table) { table.Add("SetText", &InputField::SetText); }

private:
    std::string text_;
    int characterLimit_ = 0;
    bool interactable_ = true;
    EventListeners onValueChanged_;
    EventListeners onEndEdit_;
};

}  // namespace engine
