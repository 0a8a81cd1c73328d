#include "app/Commands.h"

namespace app {

// Not built yet: the command exists so that every front-end file has its place.
void AddRunCommand(CLI::App& root) {
    root.add_subcommand("run", "(not available yet)")->callback([] { throw CLI::RuntimeError(2); });
}

}  // namespace app
