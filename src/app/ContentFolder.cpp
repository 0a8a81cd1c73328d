/*
 * Finds the story's folder and turns paths into the short form shown to the player. FindContent
 * and NoContentFound go through the same Candidates list, so the error names the folders that were
 * tried; FromHere leans on Shown to shorten the path in a log text.
 */
#include "app/ContentFolder.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <system_error>
#include <vector>

namespace app {

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Candidates() {
    std::error_code error;
    // Linux keeps a link to the running program here; where it cannot be read there are no
    // candidates.
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    fs::path folder = executable.parent_path();
    // For a program in /usr/bin the second is /usr/share/templatestory/content.
    return {folder / "content", (folder / ".." / "share" / "templatestory" / "content").lexically_normal()};
}

bool HoldsStory(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "TemplateStory", error);
}

}  // namespace

std::optional<fs::path> FindContent(const fs::path& given) {
    if (!given.empty()) {
        // Returned unchecked, even when it holds no story.
        return given;
    }
    for (const fs::path& candidate : Candidates()) {
        if (HoldsStory(candidate)) {
            std::error_code error;
            fs::path real = fs::canonical(candidate, error);  // the build tree links its copy
            return error ? candidate : real;
        }
    }
    return std::nullopt;
}

std::string NoContentFound() {
    std::vector<std::string> shown;
    for (const fs::path& candidate : Candidates()) {
        shown.push_back(Shown(candidate));
    }
    return fmt::format("No story found in {}; give the content folder with --content DIR",
                       fmt::join(shown, " or "));
}

std::string Shown(const fs::path& path) {
    std::error_code error;
    fs::path here = fs::current_path(error);
    if (error || path.is_relative() || here == here.root_path()) {
        return path.string();
    }
    fs::path relative = path.lexically_relative(here);
    // From /work, /work/content becomes content, while /srv/content would need a leading ".." and
    // keeps its full form.
    if (relative.empty() || *relative.begin() == "..") {
        return path.string();
    }
    return relative.string();
}

std::string FromHere(std::string_view text, const fs::path& content) {
    if (content.empty() || !text.starts_with("TemplateStory/")) {
        return std::string(text);
    }
    return Shown(content / "") + std::string(text);
}

}  // namespace app
