#include <fmt/format.h>

#include <memory>
#include <string>

#include "app/Commands.h"

namespace app {

void AddPlayCommand(CLI::App& root) {
    auto* play = root.add_subcommand("play", "Play the story");
    auto content = std::make_shared<std::string>("content");
    play->add_option("--content", *content, "Content folder");
    play->allow_extras();
    play->callback([content] {
        fmt::print(
            "TemplateStory is being built. Today this program offers the author tools that are listed by\n"
            "`templatestory --help`; `templatestory read` reads the story in the terminal.\n");
    });
}

}  // namespace app
