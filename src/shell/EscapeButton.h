#pragma once
// Maps the device back key to the "close" button of whatever is showing: the main menu's pop-up
// first, else the screen named by `StateToEscape`, which screen buttons set as screens open and
// close. Keys are read through the input gate, so the back key is ignored while input is off.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingTable.h"
#include "engine/ui/Button.h"

namespace TemplateStory {

class EscapeButton : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.EscapeButton";

    engine::Ref<engine::Button> btnHome;
    engine::Ref<engine::Button> btnOptionsExit;
    engine::Ref<engine::Button> btnSetNameExit;
    engine::Ref<engine::Button> btnChapterExit;
    engine::Ref<engine::Button> btnMomentsExit;
    engine::Ref<engine::Button> btnPopUpExitUpdate;
    engine::Ref<engine::Button> btnPopUpExitPrevious;
    engine::Ref<engine::Button> btnResetEdit;
    engine::Ref<engine::Button> btnOKEdit;
    engine::Ref<engine::Object> popUpMenu;

    const std::string& StateToEscape() const { return stateToEscape_; }
    void SetStateToEscape(std::string state) { stateToEscape_ = std::move(state); }

    // The state by the scene: "exit" in "MainMenu", "editor" in "EditorCharacter", else "story".
    void Start() override;
    void Update() override;
    // What the back key does now.
    void Escape();

    static void RegisterMethods(engine::MethodTable& table);
    static void RegisterSettings(engine::SettingTable& table);

private:
    // Runs the button's click handlers, shown or not; an unset one is an error log naming `what`.
    void Press(const engine::Ref<engine::Button>& button, std::string_view what);

    std::string stateToEscape_;
};

}  // namespace TemplateStory
