#pragma once
// The hidden test panel of the main menu that lets testers jump to any scene.
namespace TemplateStory {

class HelpTest {
public:
    // Shows the panel's switch exactly when the player's name is the reserved tester name. The
    // panel is not built yet, so this does nothing.
    static void CheckTestOnBtn();
};

}  // namespace TemplateStory
