/*
 * Resolves test paths from two macros that the build must define, manages temporary folders, and
 * runs shell commands while collecting their output.
 */
#include "support/Paths.h"

#include <sys/wait.h>
#include <cstdio>
#include <random>

namespace testsupport {

std::filesystem::path SourceDir() {
    return TEMPLATESTORY_SOURCE_DIR;
}
std::filesystem::path Fixture(const std::string& relative) {
    return SourceDir() / "tests" / relative;
}
std::filesystem::path Binary() {
    return TEMPLATESTORY_BINARY;
}

TempDir::TempDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("templatestory-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(path_, ignored);
}

int RunCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, n);
    }
    int status = pclose(pipe);
    // An exit status exists only after a normal exit; a command ended by a signal gives -1, as a
    // failed popen does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunTool(const std::string& arguments, const std::filesystem::path& data, std::string& output) {
    return RunCommand(Binary().string() + " " + arguments + " --data " + data.string() + " 2>&1", output);
}

}  // namespace testsupport
