/*
 * Prepares the story for a command and controls when its writes reach the store. StartStory checks
 * that the content and the book file exist, holds saves, then builds the book; KeepWrites is for
 * the command to call once it has succeeded.
 */
#include "app/StoryStart.h"

#include <fmt/format.h>

#include <filesystem>

#include "app/ContentFolder.h"
#include "app/StoryLanguage.h"
#include "progress/GlobalVariables.h"

namespace app {

void StartStory(AppContext& context, const std::string& language) {
    using TemplateStory::GlobalVariables;
    if (context.Content().empty()) {
        Fail(NoContentFound());
    }
    const std::string bookPath = GlobalVariables::projectName + "/XML/StoryBook";
    std::optional<std::filesystem::path> bookFile = context.Resources().Locate(bookPath, ".xml");
    std::error_code error;
    if (!bookFile || !std::filesystem::is_regular_file(*bookFile, error)) {
        Fail(fmt::format("No story book in {}: {}.xml is missing", Shown(context.Content()), bookPath));
    }
    // The hold has to be in place before the book is built and progress restored.
    context.Store().HoldSaves(true);
    platform::LogCapture errors(platform::LogChannel::Error);
    GlobalVariables::SetStoryBook();
    UseStoryLanguage(language);
    if (GlobalVariables::storyBook->numberOfStoryChapter == 0) {
        // A message is added just when the build logged no error, so the cause is not reported
        // twice.
        if (errors.Lines().empty()) {
            platform::Log::Error(
                "{}: the book has no {}", Shown(*bookFile),
                GlobalVariables::storyBook->listChapter.empty() ? "chapters" : "playable chapter");
        }
        throw CLI::RuntimeError(kExitContent);
    }
}

void KeepWrites(AppContext& context) {
    context.Store().HoldSaves(false);
    context.Store().Save();
}

}  // namespace app
