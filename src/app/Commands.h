#pragma once
// Each subcommand lives in its own file and adds itself to the root command here.
#include <CLI/CLI.hpp>

namespace app {

void AddPlayCommand(CLI::App& root);
void AddRunCommand(CLI::App& root);
void AddPrefsCommand(CLI::App& root);
void AddBookCommand(CLI::App& root);
void AddSceneCommand(CLI::App& root);
void AddReadCommand(CLI::App& root);
void AddLintCommand(CLI::App& root);

}  // namespace app
