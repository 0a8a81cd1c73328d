// `templatestory scene`: builds the book as the main menu does, parses one scene's script in the
// chosen language and prints its records, with what the parser reported.
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/Commands.h"
#include "app/ContentFolder.h"
#include "app/StoryStart.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;
using namespace TemplateStory;
using Type = GlobalEnum::StoryItemType;

struct SceneOptions {
    AppOptions app;
    std::string chapter;
    std::string scene;
    std::string language;
};

// The emotion's name, or its number when it names none.
Json EmotionJson(GlobalEnum::ActorEmotion emotion) {
    std::string_view name = GlobalEnum::Name(emotion);
    return name.empty() ? Json(static_cast<int>(emotion)) : Json(name);
}

Json ActionsJson(const std::vector<ActionStory>& actions) {
    Json out = Json::array();
    for (const ActionStory& action : actions) {
        // An action with no function gets a JSON null, which keeps it apart from one whose
        // function is an empty string.
        out.push_back({{"function", action.function ? Json(*action.function) : Json()},
                       {"params", action.listParameter}});
    }
    return out;
}

Json LineJson(const Line& line) {
    return {{"actor", line.actor},
            {"emotion", EmotionJson(line.emotion)},
            {"text", line.textLine},
            {"actions", ActionsJson(line.actions)}};
}

Json LinesJson(const std::vector<Line>& lines) {
    Json out = Json::array();
    for (const Line& line : lines) {
        out.push_back(LineJson(line));
    }
    return out;
}

Json ItemJson(const StoryItem& item) {
    Json out = {{"type", GlobalEnum::Name(item.type)}};
    // The type alone decides the cast, and static_cast checks nothing at run time: the two choice
    // types must be Choices objects and whatever else turns up must be a StoryLine. A new kind of
    // item with other fields needs its own branch here and in PrintScene.
    if (item.type == Type::Choices || item.type == Type::ChoicesQuest) {
        const auto& choice = static_cast<const Choices&>(item);
        out["question"] = choice.question ? LineJson(*choice.question) : Json();
        Json answers = Json::array();
        for (const Answer& answer : choice.listAnswers) {
            answers.push_back({{"text", answer.textAnswer},
                               {"idResponse", answer.idResponse},
                               {"actions", ActionsJson(answer.actions)}});
        }
        out["answers"] = std::move(answers);
        Json responses = Json::array();
        for (const Response& response : choice.listResponses) {
            responses.push_back({{"index", response.index}, {"lines", LinesJson(response.listLines)}});
        }
        out["responses"] = std::move(responses);
    } else {
        out["lines"] = LinesJson(static_cast<const StoryLine&>(item).listLines);
    }
    return out;
}

using CapturedLog = std::vector<platform::LogCapture::Line>;

// What the parser reports: its warnings and errors (the action reader's note on valid actions
// without parameters left out).
CapturedLog ParserReports(const platform::LogCapture& capture) {
    CapturedLog log;
    for (const platform::LogCapture::Line& line : capture.Lines()) {
        if (!line.text.starts_with(ActionStory::kNoParametersNote)) {
            log.push_back(line);
        }
    }
    return log;
}

std::string Dump(const Json& json) {
    // An indent of -1 keeps the value on one line. With the replace handler, bytes that are not
    // valid UTF-8 come out as the replacement character; the default handler would throw, here in
    // the middle of a half-printed document.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Each item written as the parser hands it over, so that a long scene's records are never all in
// memory; the word count, known at the end, follows the items.
CapturedLog ParseAndPrintSceneJson(StoryScene& scene) {
    Json head = {{"chapter", scene.nameChapter},
                 {"scene", scene.nameScene},
                 {"isFirst", scene.isFirst},
                 {"isLast", scene.isLast}};
    std::string text = Dump(head);
    text.pop_back();  // the closing brace: the items, the count and the log follow
    // The head now stops after the value of isLast, and the comma printed here lets the items key
    // go on inside the same object.
    fmt::print("{},\n\"items\": [", text);
    // The separator goes before an item and not after it, since the callback is not told which
    // item is the last. The first gets a bare line break and later ones a comma as well, and a
    // scene without items still closes as a valid empty array.
    const char* separator = "\n";
    platform::LogCapture capture(platform::LogChannel::Warning);
    Parser::ReadXMLScene(scene, [&separator](std::unique_ptr<StoryItem> item) {
        fmt::print("{}{}", separator, Dump(ItemJson(*item)));
        separator = ",\n";
    });
    CapturedLog log = ParserReports(capture);
    Json lines = Json::array();
    for (const platform::LogCapture::Line& line : log) {
        lines.push_back({{"channel", platform::ChannelName(line.channel)}, {"text", line.text}});
    }
    // The doubled brace in the format prints the closing brace that was taken off the head. The
    // word count and the log are complete here because ReadXMLScene has returned.
    fmt::print("\n],\n\"words\": {},\n\"log\": {}}}\n", Parser::test_sceneNumWord, Dump(lines));
    return log;
}

// A function Shake with the parameters 1 and 2 and an indent of two spaces gives "  > Shake 1 2"
// and a line break; an empty list gives an empty string.
std::string ActionsText(const std::vector<ActionStory>& actions, std::string_view indent) {
    std::string out;
    for (const ActionStory& action : actions) {
        out += fmt::format("{}> {}", indent, action.function.value_or("(unset)"));
        for (const std::string& parameter : action.listParameter) {
            out += " " + parameter;
        }
        out += "\n";
    }
    return out;
}

std::string LineText(const Line& line, std::string_view indent) {
    std::string_view emotion = GlobalEnum::Name(line.emotion);
    // The result ends in a line break, from the text or from the last action, so callers add none.
    // Actions take the same indent plus two spaces: below a question, whose indent is "  ? ", they
    // start with "  ?   > ".
    return fmt::format(
        "{}{} ({}): {}\n{}", indent, line.actor,
        emotion.empty() ? std::to_string(static_cast<int>(line.emotion)) : std::string(emotion),
        line.textLine, ActionsText(line.actions, std::string(indent) + "  "));
}

// Reads the complete list kept in the scene, so it has to run after the ReadXMLScene call without
// a callback, not after the JSON path.
void PrintScene(const StoryScene& scene, const CapturedLog& log, const std::filesystem::path& content) {
    fmt::print("chapter {} / {}{}{}: {} items, {} words\n", scene.nameChapter, scene.nameScene,
               scene.isFirst ? " (first)" : "", scene.isLast ? " (last)" : "", scene.listStoryItems.size(),
               Parser::test_sceneNumWord);
    for (std::size_t i = 0; i < scene.listStoryItems.size(); ++i) {
        const StoryItem& item = *scene.listStoryItems[i];
        fmt::print("item {}: {}\n", i + 1, GlobalEnum::Name(item.type));
        if (item.type != Type::Choices && item.type != Type::ChoicesQuest) {
            for (const Line& line : static_cast<const StoryLine&>(item).listLines) {
                fmt::print("{}", LineText(line, "  "));
            }
            continue;
        }
        const auto& choice = static_cast<const Choices&>(item);
        fmt::print("{}", choice.question ? LineText(*choice.question, "  ? ") : "  ? (no question)\n");
        for (std::size_t a = 0; a < choice.listAnswers.size(); ++a) {
            const Answer& answer = choice.listAnswers[a];
            fmt::print("  answer {}: {} -> idResponse {}\n{}", a + 1, answer.textAnswer, answer.idResponse,
                       ActionsText(answer.actions, "    "));
        }
        for (std::size_t r = 0; r < choice.listResponses.size(); ++r) {
            fmt::print("  response {} (index {}):\n", r + 1, choice.listResponses[r].index);
            for (const Line& line : choice.listResponses[r].listLines) {
                fmt::print("{}", LineText(line, "    "));
            }
        }
    }
    for (const platform::LogCapture::Line& line : log) {
        // The comparison counts on the channels more severe than Warning having higher values.
        if (line.channel >= platform::LogChannel::Warning) {
            fmt::print("{}: {}\n", platform::ChannelName(line.channel), FromHere(line.text, content));
        }
    }
}

StoryScene* FindScene(StoryBook& book, const std::string& chapterName, const std::string& sceneName) {
    // The search goes on after a chapter whose name fits but which lacks the scene, so a second
    // chapter of the same name is looked through too; the first match wins. The pointer leads into
    // the book and holds while the book's lists are left alone.
    for (StoryChapter& chapter : book.listChapter) {
        if (chapter.name != chapterName) {
            continue;
        }
        for (StoryScene& scene : chapter.listStoryScene) {
            if (scene.nameScene == sceneName) {
                return &scene;
            }
        }
    }
    return nullptr;
}

void Run(const SceneOptions& options) {
    AppContext context(options.app);
    // This has to come first: it builds the book that the next line dereferences and sets the
    // language before the script is read. It throws when the book has no playable chapter.
    StartStory(context, options.language);
    StoryScene* scene = FindScene(*GlobalVariables::storyBook, options.chapter, options.scene);
    if (scene == nullptr) {
        platform::Log::Error("The book has no scene \"{}\" in a chapter \"{}\"", options.scene,
                             options.chapter);
        throw CLI::RuntimeError(1);
    }
    CapturedLog log;
    if (options.app.json) {
        log = ParseAndPrintSceneJson(*scene);
    } else {
        {
            // The inner scope ends the capture before PrintScene writes; log is a copy and
            // outlives it.
            platform::LogCapture capture(platform::LogChannel::Warning);
            Parser::ReadXMLScene(*scene);
            log = ParserReports(capture);
        }
        PrintScene(*scene, log, context.Content());
    }
    // Warnings alone leave the command successful; a single error makes it fail.
    bool failed = std::any_of(log.begin(), log.end(), [](const platform::LogCapture::Line& line) {
        return line.channel == platform::LogChannel::Error;
    });
    if (failed) {
        throw CLI::RuntimeError(kExitContent);  // the errors are printed with the records
    }
    // Both throws above skip this call, so a failed command does not lift the hold on the store's
    // saves.
    KeepWrites(context);
}

}  // namespace

void AddSceneCommand(CLI::App& root) {
    // The callback's copy of the shared pointer keeps the options alive after this function has
    // returned, as the parser writes into their fields later, before it runs the callback.
    auto options = std::make_shared<SceneOptions>();
    CLI::App* scene = root.add_subcommand("scene", "Parse one scene's script and print its records");
    AddCommonOptions(*scene, options->app);
    scene->add_option("--chapter", options->chapter, "Chapter name, as in the book")->required();
    scene->add_option("--scene", options->scene, "Scene name, such as scene_3")->required();
    scene->add_option("--lang", options->language, "Language code (the stored language, else _usa)");
    scene->callback([options] { Run(*options); });
}

}  // namespace app
