#include <fmt/format.h>
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/Commands.h"
#include "app/MediaModule.h"
#include "platform/Picture.h"

namespace {

std::vector<std::string> CommandNames(CLI::App& root) {
    std::vector<std::string> names;
    for (const CLI::App* command : root.get_subcommands({})) {
        names.push_back(command->get_name());
    }
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures are read and written by the media module, loaded only by a command that needs one.
    platform::Picture::WhenCodecNeeded([] { app::MediaModule::Get(); });
    CLI::App root{"TemplateStory: an illustrated story game and its authoring tools"};
    root.require_subcommand(1);
    app::AddPlayCommand(root);
    app::AddRunCommand(root);
    app::AddPrefsCommand(root);
    app::AddBookCommand(root);
    app::AddSceneCommand(root);
    app::AddReadCommand(root);
    app::AddLintCommand(root);
    std::function<void(CLI::App&)> footer = [&](CLI::App& command) {
        command.footer(app::kExitHelp);
        for (CLI::App* sub : command.get_subcommands({})) {
            footer(*sub);
        }
    };
    footer(root);
    std::vector<std::string> names = CommandNames(root);
    if (argc > 1 && argv[1][0] != '-' && std::find(names.begin(), names.end(), argv[1]) == names.end()) {
        fmt::print(stderr, "templatestory: unknown command '{}'; the commands are {}\n", argv[1],
                   fmt::join(names, ", "));
        return app::kExitUsage;
    }
    try {
        root.parse(argc, argv);
    } catch (const CLI::RuntimeError& status) {
        return status.get_exit_code();  // the command has said why
    } catch (const CLI::ParseError& error) {
        // Help prints and succeeds; every other fault of the command line is a usage error.
        return root.exit(error) == 0 ? 0 : app::kExitUsage;
    } catch (const std::exception& error) {
        fmt::print(stderr, "templatestory: {}\n", error.what());
        return app::kExitContent;
    }
    return 0;
}
