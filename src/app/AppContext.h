#pragma once
// What every subcommand shares: the common options, and the platform services built from them.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/HostActivity.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"

#include "app/PlayerSink.h"

namespace app {

struct AppOptions {
    std::filesystem::path content;  // empty: the bundled story (see ContentFolder.h)
    std::filesystem::path data;     // empty: the user's data folder
    std::string logLevel = "warning";
    std::filesystem::path logFile;
    std::filesystem::path hostLog;
    bool noHost = false;
    bool json = false;
};

// Exit statuses, the same for every command.
inline constexpr int kExitContent = 1;  // content errors, a failed expectation
inline constexpr int kExitUsage = 2;    // the command line asks for what cannot be done
inline constexpr const char* kExitHelp =
    "Exit status: 0 done, 1 content errors or a failed expectation, 2 usage errors.";

// Logs `message` as an error and leaves the command with the content error status.
[[noreturn]] void Fail(const std::string& message);

// Adds --content, --data, --log-level, --log-file, --host-log, --no-host, --json to a subcommand.
void AddCommonOptions(CLI::App& command, AppOptions& options);

// Builds the services from the options and installs them; uninstalls on destruction.
class AppContext {
public:
    // `fakeClock`: the headless runner's deterministic clock instead of the system's.
    explicit AppContext(const AppOptions& options, bool fakeClock = false);
    ~AppContext();

    platform::KeyValueStore& Store() { return *store_; }
    platform::Resources& Resources() { return *resources_; }
    platform::HostActivity& Host() { return *host_; }
    // Null with --no-host.
    platform::DesktopHost* DesktopHost() { return desktopHost_; }
    platform::HostCallbackQueue& Callbacks() { return callbacks_; }
    platform::Clock& Clock() { return *clock_; }
    platform::UrlOpener& Urls() { return *urls_; }
    // Null unless built with fakeClock.
    platform::FakeClock* FakeClock() { return fakeClock_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    // The content root; empty when no --content was given and no bundled story was found.
    const std::filesystem::path& Content() const { return content_; }
    // The save store's file inside the data folder.
    std::filesystem::path StoreFile() const { return dataFolder_ / "prefs.sqlite"; }

private:
    std::unique_ptr<platform::ConsoleSink> console_;
    std::unique_ptr<PlayerSink> player_;
    std::unique_ptr<platform::FileSink> file_;
    std::filesystem::path content_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<platform::Clock> clock_;
    platform::FakeClock* fakeClock_ = nullptr;
    std::unique_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<platform::Resources> resources_;
    platform::HostCallbackQueue callbacks_;
    std::unique_ptr<platform::HostActivity> host_;
    platform::DesktopHost* desktopHost_ = nullptr;
    std::unique_ptr<platform::UrlOpener> urls_;
};

}  // namespace app
