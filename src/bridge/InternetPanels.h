#pragma once
// The consent panel: its three labels from the interface strings, a "yes" that lets the host ask
// for consent again, and a "no" that leaves the game (saving the story first in a story scene).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingTable.h"
#include "engine/ui/Text.h"

namespace TemplateStory {

class InternetPanels : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.InternetPanels";

    // Each optional.
    engine::Ref<engine::Text> adPersonalizationQuestion;
    engine::Ref<engine::Text> yesContinue;
    engine::Ref<engine::Text> noExitApp;

    void OnEnable() override;

    void OpenPersonalizedAds();
    void ExitApp();
    void Quit();

    static void RegisterSettings(engine::SettingTable& table);
    static void RegisterMethods(engine::MethodTable& table);
};

}  // namespace TemplateStory
