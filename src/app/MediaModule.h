#pragma once
// Everything of the program that knows SDL (the window, drawing, audio, image files) is built as a
// module beside the executable, loaded the first time a command needs it: the commands that only
// read and write text start without SDL and its codecs. Loading it also makes its image codec the
// one pictures use.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class AudioOutput;
class Engine;
}  // namespace engine

namespace platform {
class Resources;
}  // namespace platform

namespace app {

class PlaySession;

struct WindowOptions {
    int width = 540, height = 960;
    bool fullscreen = false;
};

// Frames drawn off screen, at the canvases' reference resolution, saved as PNG.
class FrameShots {
public:
    virtual ~FrameShots() = default;
    // False, with an error log, when the file cannot be written.
    virtual bool Save(const engine::Engine& engine, const std::filesystem::path& file) = 0;
};

class MediaModule {
public:
    virtual ~MediaModule() = default;

    // Plays the session in a window, with sound, until the window is closed, and gives the exit
    // status; none, with the reason in `why`, when no window opens.
    virtual std::optional<int> PlayInWindow(PlaySession& session, const WindowOptions& options,
                                            std::string& why) = 0;
    // The desktop's audio output installed on `engine` for as long as it lives (it must go before the
    // engine); null, with one warning, when there is no audio device.
    virtual std::unique_ptr<engine::AudioOutput> OpenAudio(engine::Engine& engine) = 0;
    virtual std::unique_ptr<FrameShots> OpenShots(const platform::Resources& resources) = 0;

    // The module, loaded on the first call; null, after one line on standard error naming the file
    // and what is wrong, when it cannot be loaded.
    static MediaModule* Get();
};

// The module's entry point, looked up by this name.
using MediaModuleEntry = MediaModule*();
inline constexpr const char* kMediaModuleEntry = "templatestory_media_module";
inline constexpr const char* kMediaModuleFile = "templatestory-media.so";

}  // namespace app
