#pragma once
// Fills and opens the main menu's one message pop-up: an update notice, a "finish the previous
// chapters" notice, or a promotion of another game with a link to its store page.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TemplateStory {

class PopUpManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.PopUpManager";

    engine::Ref<engine::Text> textMessageUpdate;
    engine::Ref<engine::Text> textMessagePromotion;
    engine::Ref<engine::Button> btnUpdate;
    engine::Ref<engine::Button> btnPromotion;
    engine::Ref<engine::Image> promotionImage;
    engine::Ref<engine::Object> panelPromotion;
    engine::Ref<engine::Object> panelUpdate;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnChapters;

    void ShowPopUpMenu();
    void DisableAll();
    void ShowUpdate();
    void ShowGoBackToChapters();
    void ShowFinishPrevious();
    void ShowPromotion(std::string appName);
    // Opens the promoted game's store page.
    void ConfirmFinishPrevios();

    const std::string& Link() const { return link_; }

    static void RegisterMethods(engine::MethodTable& table);
    static void RegisterSettings(engine::SettingTable& table);

private:
    void SetMessage(const engine::Ref<engine::Text>& label, const std::string& text);

    std::string link_;
};

}  // namespace TemplateStory
