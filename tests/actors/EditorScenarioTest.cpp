// The avatar editor of the bundled story through `templatestory run`, and what it stored.
#include <gtest/gtest.h>

#include "support/Paths.h"

namespace {

// Runs the built program in separate processes that share one data directory, so the choices can
// be read back only if the first run wrote them there. Error output is merged in, which lets a
// failed run print its messages.
TEST(EditorScenarioTest, SwipesTapsAndANameAreStoredWhenThePlayerConfirms) {
    testsupport::TempDir data;
    const std::string tool = testsupport::Binary().string() + " ";
    const std::string where = " --data " + data.Path().string();
    std::string output;
    ASSERT_EQ(testsupport::RunCommand(tool + "run" + where + " --content " +
                                          (testsupport::SourceDir() / "content").string() +
                                          " --log-level off --scene MainMenu --script " +
                                          testsupport::Fixture("scenarios/editor.run").string() + " 2>&1",
                                      output),
              0)
        << output;
    struct Stored {
        const char* key;
        const char* value;
    };
    // The keys are spelled as they are stored, some with "Avatart" and some with "Avatar"; prefs
    // get prints the value and a line break.
    for (const Stored& s :
         {Stored{"AvatartHairType", "1"}, Stored{"AvatartClothesType", "2"}, Stored{"AvatarSkinColor", "3"},
          Stored{"AvatartHairColor", "0"}, Stored{"myAvatarName", "Lark"}}) {
        ASSERT_EQ(testsupport::RunCommand(tool + "prefs" + where + " get " + s.key, output), 0) << s.key;
        EXPECT_EQ(output, std::string(s.value) + "\n") << s.key;
    }
}

}  // namespace
