/*
 * Walks a folder and the directory links in it, and returns its regular files sorted; a set of
 * canonical folder paths keeps link cycles from being followed.
 */
#include "story/ContentFiles.h"

#include <algorithm>
#include <set>

namespace TemplateStory {

namespace fs = std::filesystem;

std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::set<fs::path> walked;
    std::error_code ec;
    walked.insert(fs::canonical(folder, ec));
    for (auto it =
             fs::recursive_directory_iterator(folder, fs::directory_options::follow_directory_symlink, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code entry;
        if (it->is_directory(entry)) {
            // The insert fails for a folder already walked, by whatever path it was reached. The
            // root was put in first, so a link back to it stops here.
            if (!walked.insert(fs::canonical(it->path(), entry)).second) {
                it.disable_recursion_pending();
            }
        } else if (it->is_regular_file(entry)) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace TemplateStory
