/*
 * Plays a script against the real layouts and game components without a window, and turns the
 * outcome into an exit status. Run parses the script before it builds anything, then sets up the
 * context, the engine and the scene loader, settles the build list and the first scene, and leaves
 * the playing to ScriptRunner. The command's callback passes a nonzero status on as a
 * CLI::RuntimeError.
 */
#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "app/AppContext.h"
#include "app/Commands.h"
#include "app/ContentFolder.h"
#include "app/ScriptRunner.h"
#include "engine/core/BuildList.h"
#include "engine/layout/EngineComponents.h"
#include "engine/layout/LayoutLoader.h"
#include "shell/GameComponents.h"
#include "shell/SceneLookup.h"

namespace app {

namespace {

// Filled by the option parser. An empty `scene` means the build list's first, an empty `shots`
// means no pictures.
struct RunOptions {
    AppOptions common;
    std::string scene;
    std::filesystem::path script;
    std::filesystem::path shots;
};

// Exit status 2: the script cannot be run (unreadable or malformed); 1: the content cannot start
// it (no build list, no layout for the first scene) or an expectation failed.
int Run(const RunOptions& options) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
        fmt::print(stderr, "Cannot read the script {}\n", options.script.string());
        return 2;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string scriptName = options.script.filename().string();
    engine::RunScript script = engine::ReadRunScript(text, scriptName);
    if (!script.errors.empty()) {
        // Prints every error found, so that a script can be corrected in one go.
        for (const std::string& error : script.errors) {
            fmt::print(stderr, "{}\n", error);
        }
        return 2;
    }

    AppContext context(options.common, /*fakeClock=*/true);
    if (context.Content().empty()) {
        // The message is built only when the error channel is on.
        if (platform::Log::Enabled(platform::LogChannel::Error)) {
            platform::Log::Error(NoContentFound());
        }
        return kExitContent;
    }
    engine::Engine engine;
    engine::RegisterEngineComponents(engine.Registry());
    TemplateStory::RegisterGameComponents(engine.Registry());
    // Declared after the engine, so it is destroyed first, while the engine it was given still
    // exists.
    TemplateStory::SceneLookup::Scope lookup(engine);
    engine::LayoutLoader loader(context.Resources());
    engine.SetSceneBuilder(loader.Builder());
    // Links are recorded and listed in the transcript, never opened.
    platform::RecordingUrlOpener links;
    // Starts from the services already installed, so that only the link opener changes.
    platform::Services services = platform::Services::Current();
    services.urls = &links;
    platform::Services::Install(services);
    ScriptRunner runner(context, engine, links, options.common.json);
    if (!options.shots.empty()) {
        std::error_code error;
        // With an error code this call does not throw, and a folder that already exists is no
        // error.
        std::filesystem::create_directories(options.shots, error);
        runner.SetShotFolder(options.shots);
    }

    std::optional<engine::BuildList> list = engine::BuildList::Load(context.Resources());
    // A missing build list ends the run only without --scene; a named scene can form a list of its
    // own.
    if (!list && options.scene.empty()) {
        platform::Log::Error("No build list in {} and no --scene", Shown(context.Resources().Root()));
        return kExitContent;
    }
    // With a list of A and B, --scene C gives A, B, C; without a list it gives C alone. A scene
    // already listed leaves the list as it is.
    if (!options.scene.empty() && (!list || list->IndexOf(options.scene) < 0)) {
        // A scene outside the build list (a story scene, say) comes after it: the others stay loadable.
        std::vector<std::string> names;
        for (std::size_t i = 0; list && i < list->Size(); ++i) {
            names.push_back(*list->NameAt(static_cast<int>(i)));
        }
        names.push_back(options.scene);
        list = engine::BuildList(std::move(names));
    }
    // An empty list gives an empty name here. The name is copied, since the list is moved into the
    // engine below.
    const std::string first =
        options.scene.empty() ? (list->NameAt(0) ? *list->NameAt(0) : std::string()) : options.scene;
    // Checked before loading, so that a scene without a layout ends with a message and a status
    // instead of a run.
    if (loader.LayoutFor(first).empty()) {
        platform::Log::Error("Scene \"{}\" has no layout in {}", first, Shown(context.Resources().Root()));
        return kExitContent;
    }
    engine.SetBuildList(std::move(*list));
    if (options.scene.empty()) {
        engine.LoadScene(0);
    } else {
        engine.LoadScene(options.scene);
    }
    runner.Step();  // the first scene activates at the start of a step
    return runner.Run(script, scriptName);
}

}  // namespace

void AddRunCommand(CLI::App& root) {
    // Shared with the callback, which keeps the fields bound to the options alive until parsing is
    // over and the command runs.
    auto options = std::make_shared<RunOptions>();
    CLI::App* run = root.add_subcommand(
        "run", "Play a script headless at 60 frames per second on a fake clock and print what a player sees");
    AddCommonOptions(*run, options->common);
    run->add_option("--scene", options->scene, "Start in this scene (the build list's first by default)");
    run->add_option("--script", options->script, "The script to play")->required();
    run->add_option("--shots", options->shots,
                    "Save a picture of the screen into this folder after every input");
    run->callback([options] {
        int status = 0;
        try {
            status = Run(*options);
        } catch (const std::exception& error) {
            fmt::print(stderr, "The run stopped: {}\n", error.what());
            status = kExitContent;
        }
        if (status != 0) {
            // Thrown outside the try block: CLI::RuntimeError is a std::exception too, and the
            // handler above would replace its status with kExitContent. A status of 0 returns
            // normally.
            throw CLI::RuntimeError(status);
        }
    });
}

}  // namespace app
