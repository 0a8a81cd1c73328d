#pragma once
// The hidden test panel of the main menu that lets testers jump to any scene.
namespace TemplateStory {

class HelpTest {
public:
    // Shows the panel's switch "Canvas/MainMenu/TestON" exactly when the player's name is the
    // reserved tester name (TesterNames); a scene without the switch is left alone.
    static void CheckTestOnBtn();
};

}  // namespace TemplateStory
