#pragma once
// Plays a runner script against an engine at a fixed 60 frames per second on the fake clock, and
// prints what a player would see after every input and at each `screen`.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppContext.h"
#include "app/MediaModule.h"
#include "engine/core/Engine.h"
#include "engine/headless/RunScript.h"
#include "engine/headless/ScreenModel.h"
#include "engine/media/AudioOutput.h"
#include "platform/Log.h"
#include "platform/UrlOpener.h"

namespace app {

// Besides the screen, each print lists the host calls and the opened links since the last one.
class ScriptRunner {
public:
    // `links` records the links the game opens, so that a script never starts a browser.
    ScriptRunner(AppContext& context, engine::Engine& engine, platform::RecordingUrlOpener& links, bool json);
    ~ScriptRunner();

    // 0 when every command ran and every expectation held, 1 at the first failed expectation.
    int Run(const engine::RunScript& script, const std::string& scriptName);
    // One frame step, with the fake clock and the host kept in time.
    void Step();
    // Saves a shot into `folder` after every input (0001-tap.png, ...).
    void SetShotFolder(std::filesystem::path folder) { shotFolder_ = std::move(folder); }

private:
    bool Execute(const engine::ScriptCommand& command, const std::string& scriptName);
    // The failure's message, or empty when the expectation holds.
    std::string Check(const engine::ScriptCommand& command) const;
    void Print(const std::string& event, int line);
    void Note(const std::string& text);
    // The frame as the window would draw it, at the reference resolution.
    bool Shot(const std::filesystem::path& file);
    // The player types `text` into the input field at `path` and confirms it.
    void TypeInto(const std::string& path, const std::string& text);
    // The host calls ("flurryAnalytics(GetReward2)") and opened links not printed yet.
    std::vector<std::string> TakeCalls();
    std::vector<std::string> TakeOpened();

    AppContext& context_;
    engine::Engine& engine_;
    bool json_;
    platform::LogCapture errors_{platform::LogChannel::Error};
    engine::AudioRecorder audio_;
    platform::RecordingUrlOpener& links_;
    std::vector<std::string> notes_;  // tap outcomes since the last print
    const char* inputVerb_ = "tap";   // what the input being delivered is called in the notes
    std::unique_ptr<FrameShots> frameShots_;
    std::filesystem::path shotFolder_;
    int shots_ = 0;
    std::size_t callsPrinted_ = 0;
    std::size_t linksPrinted_ = 0;
};

}  // namespace app
