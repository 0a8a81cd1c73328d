#pragma once
// The layout half of `lint`: the build list, every layout file and every animator controller of a
// content tree, read with the loaders the game uses (the engine's and the game's component types
// registered as `run` and `play` register them), their reports turned into findings. A tree
// without a Layouts folder holds a story only and has nothing to check here.
#include <filesystem>

#include "story/LintReport.h"

namespace app {

class LayoutLint {
public:
    explicit LayoutLint(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

    void Run(TemplateStory::LintReport& report) const;

private:
    std::filesystem::path root_;
};

}  // namespace app
