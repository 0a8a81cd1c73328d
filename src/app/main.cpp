#include <CLI/CLI.hpp>

#include "app/Commands.h"

int main(int argc, char** argv) {
    CLI::App root{"TemplateStory: an illustrated story game and its authoring tools"};
    root.require_subcommand(1);
    app::AddPlayCommand(root);
    app::AddRunCommand(root);
    app::AddPrefsCommand(root);
    app::AddBookCommand(root);
    app::AddSceneCommand(root);
    app::AddReadCommand(root);
    app::AddLintCommand(root);
    CLI11_PARSE(root, argc, argv);
    return 0;
}
