#include "testtools/HelpTest.h"

namespace TemplateStory {

void HelpTest::CheckTestOnBtn() {}

}  // namespace TemplateStory
