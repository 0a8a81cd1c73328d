/*
 * Decides from the story's current position whether the wings are shown. WingsShownByProgress
 * parses the chapter first and needs SceneNumber only in chapter 10; when a number it needs is
 * missing, Problem logs the reason and the answer is false.
 */
#include "actors/WingsByProgress.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/NumberText.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

using platform::Log;

namespace {

// The number of a scene name without its "scene_" and one trailing "a" or "b".
std::optional<int> SceneNumber(std::string_view scene) {
    std::size_t underscore = scene.find('_');
    // Cuts at the first underscore: "scene_68a" gives "68a", then 68; a name with no underscore is
    // parsed whole.
    std::string_view number = underscore == std::string_view::npos ? scene : scene.substr(underscore + 1);
    if (!number.empty() && (number.back() == 'a' || number.back() == 'b')) {
        number.remove_suffix(1);
    }
    return platform::ParseInt(number);
}

// An error line: "No ..." on its own, "Reporter: no ..." after a reporter's name.
void Problem(std::string_view reporter, std::string_view text) {
    if (!Log::Enabled(platform::LogChannel::Error)) {
        return;
    }
    std::string line = reporter.empty() ? std::string(text) : fmt::format("{}: {}", reporter, text);
    if (reporter.empty() && !line.empty()) {
        // toupper is undefined for most negative values, hence the cast to unsigned char first.
        line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    }
    Log::Error(line);
}

}  // namespace

bool WingsShownByProgress(std::string_view reporter) {
    StoryScene* scene = GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentScene() : nullptr;
    std::optional<int> chapter = scene ? platform::ParseInt(scene->nameChapter) : std::nullopt;
    if (!chapter) {
        Problem(reporter, fmt::format("no chapter number to place the wings by (\"{}\"); they stay hidden",
                                      scene ? scene->nameChapter : std::string("no current scene")));
        return false;
    }
    // Chapter 9 gives false and chapter 11 true whatever the scene is called, so a bad scene name
    // matters only in chapter 10.
    if (*chapter != 10) {
        return *chapter > 10;
    }
    std::optional<int> number = SceneNumber(scene->nameScene);
    if (!number) {
        Problem(reporter, fmt::format("no scene number to place the wings by (\"{}\"); they stay hidden",
                                      scene->nameScene));
        return false;
    }
    Log::Info("ID OF SCENE {}", *number);
    // Scene 67 still gives false; scene 68 is the first to give true.
    return *number > 67;
}

}  // namespace TemplateStory
