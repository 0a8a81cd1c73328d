#include <gtest/gtest.h>

#include <string>

#include "support/Paths.h"

namespace {

// The listing is one line per entry whatever a key or value holds: control characters escaped,
// strings quoted, no padding.
TEST(PrefsCommand, ListsEveryEntryOnOneLine) {
    testsupport::TempDir data;
    const std::string prefs =
        testsupport::Binary().string() + " prefs --data '" + data.Path().string() + "' ";
    std::string output;
    ASSERT_EQ(
        testsupport::RunCommand(prefs + R"sh(set "$(printf 'a\nb')" "$(printf 'say "hi"\n\001')" && )sh" +
                                    prefs + "set --int a_long_key 5 && " + prefs + "set empty ''",
                                output),
        0);
    ASSERT_EQ(testsupport::RunCommand(prefs, output), 0);
    EXPECT_EQ(output,
              "a\\nb  string  \"say \\\"hi\\\"\\n\\x01\"\n"
              "a_long_key  int  5\n"
              "empty  string  \"\"\n");
}

}  // namespace
