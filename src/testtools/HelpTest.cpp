#include "testtools/HelpTest.h"

#include "progress/GlobalVariables.h"
#include "shell/SceneLookup.h"

namespace TemplateStory {

void HelpTest::CheckTestOnBtn() {
    engine::Engine* engine = SceneLookup::Current();
    if (engine::Object* button = engine != nullptr ? engine->Find("Canvas/MainMenu/TestON") : nullptr) {
        button->SetActive(GlobalVariables::strMyName == "Qorvanil");
    }
}

}  // namespace TemplateStory
