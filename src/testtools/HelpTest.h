#pragma once
// The hidden test panel of the main menu that lets testers jump to any scene: a chapter selector,
// one button per scene of that chapter and, for the scenes listed in dicsShowStoryItem, one button
// per story item. It moves the story cursor and writes the cursor keys directly. The panel shows
// only for the reserved tester name of the tester-names setting.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace TemplateStory {

class HelpTest : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.HelpTest";
    static constexpr int kButtons = 18;

    static inline int chapNum = -1;
    engine::Ref<engine::Button> chapBtn;
    // Scene number part -> item count of the scenes that get item shortcuts.
    static const std::map<std::string, int, std::less<>>& dicsShowStoryItem();

    // Shows the panel's switch "Canvas/MainMenu/TestON" exactly when the player's name is the
    // reserved tester name (TesterNames); a scene without the switch is left alone.
    static void CheckTestOnBtn();
    static void ResetSavedData();
    // Headless there is no screen: an error, and nothing is written.
    static void SaveScreenShoot();

    void Awake() override;

    void SetChapNum();
    void RefereshTestBtnName();
    void SetNextSceneParam(engine::Object* button);
    void RefereshTestStoryItemBtn(int scene);
    void SetNextStoryItemIndex(engine::Object* button);
    void SetNextSceneIndex(int index);

    static void RegisterMethods(engine::MethodTable& table);

private:
    void ShowChapterLabel();
    void ResetSavedDataMessage() { ResetSavedData(); }
    void SaveScreenShootMessage() { SaveScreenShoot(); }
};

}  // namespace TemplateStory
