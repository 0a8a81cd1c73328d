/*
 * Presses the settings button on a confirmed name, but only while isOpenedFromSettings is true, so
 * the flag has to be set before SetName is called.
 */
#include "actors/NameSetter.h"

#include "engine/core/Object.h"
#include "platform/Log.h"

namespace TemplateStory {

void NameSetter::SetName() {
    // SetName does not reset the flag; it keeps its value for the next call.
    if (!isOpenedFromSettings) {
        return;
    }
    if (!settingsButton) {
        platform::Log::Error("NameSetter: \"{}\" has no settings button to go back with", Owner().Path());
        return;
    }
    settingsButton->Press();
}

void NameSetter::RegisterSettings(engine::SettingTable& table) {
    table.Add("isOpenedFromSettings", &NameSetter::isOpenedFromSettings);
    table.Add("settingsButton", &NameSetter::settingsButton);
}

void NameSetter::RegisterMethods(engine::MethodTable& table) {
    table.Add("SetIsOpenedFromSettings", &NameSetter::SetIsOpenedFromSettings);
    table.Add("SetName", &NameSetter::SetName);
}

}  // namespace TemplateStory
