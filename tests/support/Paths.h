#pragma once
// Where the tests find the source tree's fixtures and the built executable.
#include <filesystem>
#include <string>

namespace testsupport {

std::filesystem::path SourceDir();
std::filesystem::path Fixture(const std::string& relative);  // under tests/
std::filesystem::path Binary();                              // the templatestory executable

// A fresh empty folder under the system's temporary folder, removed on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs a command through /bin/sh, returns its exit status and fills `output` with stdout.
int RunCommand(const std::string& command, std::string& output);
// Runs the templatestory executable with `arguments` and its store in `data`; `output` gets what it
// prints on both streams. Returns the exit status.
int RunTool(const std::string& arguments, const std::filesystem::path& data, std::string& output);

}  // namespace testsupport
