#pragma once
// Where the bundled story lives when no --content is given: next to the executable (the build
// tree links it there) or under the install prefix beside it, so that the tools work from any
// working folder.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// `given` when not empty; else the first folder with a story of the candidates; none when none has.
std::optional<std::filesystem::path> FindContent(const std::filesystem::path& given);
// The error when FindContent finds none: the folders it tried, and what to do.
std::string NoContentFound();
// `path` as the player would type it: relative to the working folder when it lies below it.
std::string Shown(const std::filesystem::path& path);
// A log text that begins with a resource path ("TemplateStory/XML/...:3: ...") with that path
// named from the working folder instead; other texts as they are.
std::string FromHere(std::string_view text, const std::filesystem::path& content);

}  // namespace app
