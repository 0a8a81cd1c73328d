/*
 * Adds the `play` subcommand, which starts a session and plays it in a window, or in the terminal
 * when asked to or when no window can be had. Both ways share the same session, so the fallback
 * carries on with the game already started. A caught signal overrides the player's own exit
 * status.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/LeaveSignals.h"
#include "app/MediaModule.h"
#include "app/PlaySession.h"
#include "app/TtyPlayer.h"
#include "engine/media/AudioOutput.h"

namespace app {

namespace {

struct PlayOptions {
    AppOptions common;
    std::string language;
    std::string window = "540x960";
    bool fullscreen = false;
    bool tty = false;
};

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int Play(const PlayOptions& options) {
    WindowOptions window;
    // Both numbers must be read and lie between 64 and 16384: "540" yields one number and "540x20"
    // is too low, so both are usage errors. The check applies with --tty too.
    if (std::sscanf(options.window.c_str(), "%dx%d", &window.width, &window.height) != 2 ||
        window.width < 64 || window.height < 64 || window.width > 16384 || window.height > 16384) {
        fmt::print(stderr, "--window takes WIDTHxHEIGHT, such as 540x960\n");
        return kExitUsage;
    }
    window.fullscreen = options.fullscreen;
    // Installed before SDL starts, so that Ctrl-C, a closed terminal or a kill leave as closing the
    // window does: the place saved, then 128 + the signal.
    LeaveSignals signals;
    PlaySession session(options.common, options.language);
    // The session has already printed why it has no scenes.
    if (!session.Started()) {
        return kExitContent;
    }
    // Fetched for terminal play as well, since the sound comes from the same module; without it
    // the terminal game runs silent.
    MediaModule* media = MediaModule::Get();
    if (!options.tty) {
        std::string why = "no DISPLAY or WAYLAND_DISPLAY";
        if (media == nullptr) {
            why = "the window's module cannot be loaded";
        } else if (HasDisplay()) {
            // An empty result means no window opened; `why` then holds the reason, and control
            // falls through to the terminal.
            if (std::optional<int> status = media->PlayInWindow(session, window, why)) {
                return LeaveSignals::Caught() != 0 ? 128 + LeaveSignals::Caught() : *status;
            }
        }
        fmt::print("No window ({}): playing in the terminal.\n", why);
    }
    // Declared after the session and therefore destroyed before it, as the audio output must go
    // before the engine it is installed on.
    std::unique_ptr<engine::AudioOutput> audio =
        media != nullptr ? media->OpenAudio(session.Engine()) : nullptr;
    const int status = TtyPlayer(session, STDIN_FILENO).Run();
    // SIGINT, number 2, gives 130 and SIGTERM, number 15, gives 143.
    return LeaveSignals::Caught() != 0 ? 128 + LeaveSignals::Caught() : status;
}

}  // namespace

void AddPlayCommand(CLI::App& root) {
    auto options = std::make_shared<PlayOptions>();
    CLI::App* play =
        root.add_subcommand("play", "Play the story in a window (or in the terminal without a display)");
    AddCommonOptions(*play, options->common);
    play->add_option("--lang", options->language,
                     "Language code to play in (it is stored as the player's choice)");
    play->add_option("--window", options->window, "Window size in points, WIDTHxHEIGHT")
        ->capture_default_str();
    play->add_flag("--fullscreen", options->fullscreen, "Fill the screen");
    play->add_flag("--tty", options->tty, "Play in the terminal");
    play->callback([options] {
        int status = 0;
        try {
            status = Play(*options);
        } catch (const std::exception& error) {
            fmt::print(stderr, "The game stopped: {}\n", error.what());
            status = kExitContent;
        }
        // Thrown outside the try block: CLI::RuntimeError is a std::exception itself, and the
        // handler above would replace its status and print a message.
        if (status != 0) {
            throw CLI::RuntimeError(status);
        }
    });
}

}  // namespace app
