#pragma once
// The name-entry panel: confirming a name opened from the settings screen goes back there.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace TemplateStory {

class NameSetter final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.NameSetter";

    bool isOpenedFromSettings = false;
    engine::Ref<engine::Button> settingsButton;

    void SetIsOpenedFromSettings(bool value) { isOpenedFromSettings = value; }
    // Presses `settingsButton` when the panel came from the settings; otherwise nothing.
    void SetName();

    static void RegisterSettings(engine::SettingTable& table);
    static void RegisterMethods(engine::MethodTable& table);
};

}  // namespace TemplateStory
