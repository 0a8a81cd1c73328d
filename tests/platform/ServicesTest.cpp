/*
 * Checks where the application data folder ends up for different values of XDG_DATA_HOME and HOME,
 * and that asking for it also creates it. Environment changes are scoped, so they are undone when
 * a block ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Services.h"
#include "support/Paths.h"

using platform::AppDataFolder;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before the change because setenv may invalidate the pointer from
    // getenv. had_ keeps "unset" apart from "set but empty", and a null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        old_ = had_ ? old : "";
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    // Kept as a pointer, so the name must outlive the object; literals do.
    const char* name_;
    bool had_;
    std::string old_;
};

}  // namespace

TEST(AppDataFolder, FollowsTheDesktopConventionAndIsCreated) {
    testsupport::TempDir dir;
    {
        ScopedEnv data("XDG_DATA_HOME", (dir.Path() / "xdg").c_str());
        EXPECT_EQ(AppDataFolder(), dir.Path() / "xdg" / "templatestory");
        EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "xdg" / "templatestory"));
        // A folder passed in is used as it is, without "templatestory" added.
        EXPECT_EQ(AppDataFolder(dir.Path() / "given"), dir.Path() / "given");
        EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "given"));
    }
    ScopedEnv home("HOME", dir.Path().c_str());
    // Unset, empty and relative values all fall back to .local/share under HOME. The cast gives
    // the braced list one element type, which a bare nullptr would prevent.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnv data("XDG_DATA_HOME", xdg);
        EXPECT_EQ(AppDataFolder(), dir.Path() / ".local" / "share" / "templatestory");
    }
}
