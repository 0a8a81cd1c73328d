/*
 * Turns the parsed command-line options into running platform services. The constructor resolves
 * the content folder, picks a log output, then builds the clock, store, resources and host in an
 * order where later ones use earlier ones, and installs them all; the destructor withdraws them.
 * Fail ends a command through an exception that carries the exit status.
 */
#include "app/AppContext.h"

#include <chrono>
#include <fstream>

#include "app/ContentFolder.h"

namespace app {

namespace {

// The headless runner's clock starts at the same instant every run.
constexpr std::chrono::sys_seconds kFakeStart{std::chrono::sys_days{std::chrono::January / 1 / 2026} +
                                              std::chrono::hours(12)};

}  // namespace

void Fail(const std::string& message) {
    platform::Log::Error(message);
    throw CLI::RuntimeError(kExitContent);
}

void AddCommonOptions(CLI::App& command, AppOptions& options) {
    command.add_option("--content", options.content,
                       "Content folder holding TemplateStory/ (the bundled story by default)");
    command.add_option("--data", options.data,
                       "Data folder holding the save store (the user's data folder by default)");
    command
        .add_option("--log-level", options.logLevel,
                    "Console log level; off leaves only warnings and errors, one line each")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
    command.add_option("--log-file", options.logFile, "Also append every log line to this file");
    command.add_option("--host-log", options.hostLog, "Append every host call to this file");
    command.add_flag("--no-host", options.noHost,
                     "Run as on a platform without the host: every host call fails");
    command.add_flag("--json", options.json, "Machine-readable output");
}

AppContext::AppContext(const AppOptions& options, bool fakeClock) {
    content_ = FindContent(options.content).value_or(std::filesystem::path());
    platform::LogChannel level = platform::LogChannel::Warning;
    // The level "off" gets the PlayerSink, unless ParseLogChannel accepts the word; any other text
    // gets the console sink.
    if (platform::ParseLogChannel(options.logLevel, level) || options.logLevel != "off") {
        console_ = std::make_unique<platform::ConsoleSink>(level);
    } else {
        player_ = std::make_unique<PlayerSink>(content_);
    }
    if (!options.logFile.empty()) {
        file_ = std::make_unique<platform::FileSink>(options.logFile);
    }
    dataFolder_ = platform::AppDataFolder(options.data);
    if (fakeClock) {
        auto fake = std::make_unique<platform::FakeClock>(kFakeStart);
        // The raw pointer is taken before the move, which leaves `fake` null; clock_ keeps the
        // ownership.
        fakeClock_ = fake.get();
        clock_ = std::move(fake);
    } else {
        clock_ = std::make_unique<platform::SystemClock>();
    }
    // StoreFile() is built from dataFolder_, so the folder has to be set before this.
    store_ = platform::KeyValueStore::Open(StoreFile());
    resources_ = std::make_unique<platform::Resources>(content_);
    if (options.noHost) {
        host_ = std::make_unique<platform::AbsentHost>();
    } else {
        auto desktop = std::make_unique<platform::DesktopHost>(callbacks_, *clock_);
        if (!options.hostLog.empty()) {
            // Opening for append tests that the file can be written without emptying it; a failure
            // is only logged, and the path is still handed to the host.
            if (!std::ofstream(options.hostLog, std::ios::app)) {
                platform::Log::Error("Cannot write the host log {}", Shown(options.hostLog));
            }
            desktop->SetCallLog(options.hostLog);
        }
        desktopHost_ = desktop.get();
        host_ = std::move(desktop);
    }
    urls_ = std::make_unique<platform::DesktopUrlOpener>();
    // Services gets bare pointers while this object keeps the ownership, so it must outlive their
    // use.
    platform::Services::Install(
        {store_.get(), resources_.get(), clock_.get(), host_.get(), &callbacks_, urls_.get(), dataFolder_});
}

AppContext::~AppContext() {
    // The destructor's body runs before the members are destroyed, so the pointers are withdrawn
    // while their targets still exist.
    platform::Services::Install({});
}

}  // namespace app
