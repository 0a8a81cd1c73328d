#pragma once
// The files of a content tree as the game reaches them: a story may link shared folders (the art,
// the sounds) from another tree, and the game follows such links, so the checks follow them too;
// a folder reached twice (a link back up the tree) is walked once.
#include <filesystem>
#include <vector>

namespace TemplateStory {

// The regular files below `folder`, in path order; none when it is not there.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder);

}  // namespace TemplateStory
