#include <fmt/format.h>

#include "app/Commands.h"

namespace app {

void AddPlayCommand(CLI::App& root) {
    auto* play = root.add_subcommand("play", "Play the story");
    auto* content = new std::string("content");
    play->add_option("--content", *content, "Content folder");
    play->allow_extras();
    play->callback([] {
        fmt::print(
            "TemplateStory is being built. Today this program offers the author tools that are listed by\n"
            "`templatestory --help`; the story player comes next.\n");
    });
}

}  // namespace app
