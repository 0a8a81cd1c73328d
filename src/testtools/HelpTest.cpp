#include "testtools/HelpTest.h"

#include "progress/GlobalVariables.h"
#include "shell/SceneLookup.h"
#include "testtools/TesterNames.h"

namespace TemplateStory {

void HelpTest::CheckTestOnBtn() {
    engine::Engine* engine = SceneLookup::Current();
    if (engine::Object* button = engine != nullptr ? engine->Find("Canvas/MainMenu/TestON") : nullptr) {
        button->SetActive(TesterNames::Matches(GlobalVariables::strMyName, TesterNames::Current().panelName));
    }
}

}  // namespace TemplateStory
