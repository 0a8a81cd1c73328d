// `templatestory read`: reads the story as a script, walking the cursor the way the story player
// does. Route actions run as the dispatcher runs them; every other action is listed. The cursor
// is saved whenever reading stops, as the game saves it when the player leaves a story scene.
#include <fmt/format.h>

#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/Commands.h"
#include "app/StoryLanguage.h"
#include "progress/GlobalVariables.h"

namespace app {

namespace {

using namespace TemplateStory;
using Type = GlobalEnum::StoryItemType;

struct ReadOptions {
    AppOptions app;
    std::string chapter;
    std::string answers;
    std::string language;
};

std::optional<int> ParseIndex(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// The player's answers: from the --answers list in order, or else typed on standard input.
class AnswerSource {
public:
    explicit AnswerSource(const std::string& list) {
        if (list.empty()) {
            return;
        }
        given_.emplace();
        for (std::size_t start = 0; start <= list.size();) {
            std::size_t comma = std::min(list.find(',', start), list.size());
            std::optional<int> index = ParseIndex(std::string_view(list).substr(start, comma - start));
            if (!index) {
                throw CLI::ValidationError("--answers", "a comma-separated list of answer numbers: " + list);
            }
            given_->push_back(*index);
            start = comma + 1;
        }
    }

    // The chosen position among `count` answers; none when the answers have run out.
    std::optional<int> Next(std::size_t count) {
        if (given_) {
            if (next_ >= given_->size()) {
                return std::nullopt;
            }
            int index = (*given_)[next_++];
            if (static_cast<std::size_t>(index) >= count) {
                platform::Log::Error(fmt::format("--answers: answer {} is not offered here", index));
                throw CLI::RuntimeError(1);
            }
            return index;
        }
        std::string text;
        while (std::getline(std::cin, text)) {
            std::optional<int> index = ParseIndex(text);
            if (index && static_cast<std::size_t>(*index) < count) {
                return index;
            }
            fmt::print("  (answer with a number from 0 to {})\n", count - 1);
            std::fflush(stdout);
        }
        return std::nullopt;
    }

private:
    std::optional<std::vector<int>> given_;
    std::size_t next_ = 0;
};

void RunActions(const std::vector<ActionStory>& actions) {
    for (const ActionStory& action : actions) {
        if (!action.function) {
            continue;  // reported when the scene was parsed
        }
        const std::string& function = *action.function;
        if (function == "NextScene" || function == "Finished") {
            if (action.listParameter.empty()) {
                platform::Log::Error(function + " without a parameter");
            } else if (function == "NextScene") {
                GlobalVariables::SetNextScene(action.listParameter[0]);
            } else {
                GlobalVariables::SetFinished(action.listParameter[0]);
            }
            continue;
        }
        fmt::print("  > {}", function);
        for (const std::string& parameter : action.listParameter) {
            fmt::print(" {}", parameter);
        }
        fmt::print("\n");
    }
}

void ShowLine(const Line& line) {
    fmt::print("{}: {}\n", line.actor, line.textLine);
    RunActions(line.actions);
}

enum class Stop { EndOfChapter, EndOfStory, NoMoreAnswers, NoAnswersOffered };

// The numbered chapters come first in the book; the closing and promotion cards after them hold
// nothing to read, so reaching them is the end of the story.
bool InPlayableChapter(StoryBook& book) {
    int index = book.GetCurrentNumOfChapter();
    return index >= 0 && index < book.numberOfStoryChapter &&
           static_cast<std::size_t>(index) < book.listChapter.size();
}

// Plays one scene from the cursor; none when it ends, else why reading stopped inside it.
std::optional<Stop> ReadScene(StoryBook& book, AnswerSource& answers) {
    const Line* line = book.GetCurrentLine();
    while (true) {
        if (line != nullptr) {
            ShowLine(*line);
            line = book.GetNextLine();
            continue;
        }
        Type type = book.GetCurrentType();
        if (type == Type::Choices || type == Type::ChoicesQuest) {
            const std::vector<Answer>& offered = *book.GetListAnswer();
            for (std::size_t i = 0; i < offered.size(); ++i) {
                fmt::print("  [{}] {}\n", i, offered[i].textAnswer);
            }
            std::fflush(stdout);
            if (offered.empty()) {
                // The game would wait at an empty answer panel for good.
                platform::Log::Error(fmt::format("{}: the question of item {} offers no answers",
                                                 book.GetCurrentScene()->nameScene,
                                                 book.GetCurrentNumOfStoryItem()));
                return Stop::NoAnswersOffered;
            }
            std::optional<int> chosen = answers.Next(offered.size());
            if (!chosen) {
                return Stop::NoMoreAnswers;
            }
            // The response's first line shows before the answer's own actions run.
            std::vector<ActionStory> actions = book.SetAnswer(*chosen);
            line = book.GetCurrentLine();
            if (line != nullptr) {
                ShowLine(*line);
                line = book.GetNextLine();
            }
            RunActions(actions);
            continue;
        }
        if (book.GetNextStoryItem() == nullptr) {
            return std::nullopt;
        }
        line = book.GetCurrentLine();
    }
}

Stop Read(StoryBook& book, AnswerSource& answers) {
    if (!InPlayableChapter(book)) {
        return Stop::EndOfStory;
    }
    while (StoryScene* scene = book.GetCurrentScene()) {
        book.ReadCurrentScene();
        fmt::print("== {} / {} ==\n", book.GetCurrentChapter()->name, scene->nameScene);
        if (std::optional<Stop> stop = ReadScene(book, answers)) {
            return *stop;
        }
        if (book.GetNextScene() == nullptr) {
            break;
        }
    }
    book.GetNextChapter();
    return InPlayableChapter(book) ? Stop::EndOfChapter : Stop::EndOfStory;
}

// The position of the playable chapter of that name; -1 for none and for the cards after them.
int FindChapter(const StoryBook& book, const std::string& name) {
    for (int i = 0; i < book.numberOfStoryChapter && static_cast<std::size_t>(i) < book.listChapter.size();
         ++i) {
        if (book.listChapter[i].name == name) {
            return i;
        }
    }
    return -1;
}

void Run(const ReadOptions& options) {
    AnswerSource answers(options.answers);
    AppContext context(options.app);
    GlobalVariables::SetStoryBook();
    UseStoryLanguage(options.language);
    StoryBook& book = *GlobalVariables::storyBook;
    if (!options.chapter.empty()) {
        int index = FindChapter(book, options.chapter);
        if (index < 0) {
            platform::Log::Error("The book has no playable chapter \"" + options.chapter + "\"");
            throw CLI::RuntimeError(1);
        }
        GlobalVariables::SetChapterStory(index);
    }
    Stop stop = Read(book, answers);
    GlobalVariables::SaveCurrentProgress();
    if (stop == Stop::EndOfChapter) {
        fmt::print("== end of chapter ==\n");
    } else if (stop == Stop::EndOfStory) {
        fmt::print("== end of story ==\n");
    } else if (stop == Stop::NoAnswersOffered) {
        throw CLI::RuntimeError(1);
    }
}

}  // namespace

void AddReadCommand(CLI::App& root) {
    auto options = std::make_shared<ReadOptions>();
    CLI::App* read = root.add_subcommand("read", "Read the story as a script from the saved cursor");
    AddCommonOptions(*read, options->app);
    read->add_option("--chapter", options->chapter, "Start this chapter (by name) as the chapter list does");
    read->add_option("--answers", options->answers, "Answers in order, such as 0,1,0 (else asked on stdin)");
    read->add_option("--lang", options->language, "Language code (the stored language, else _usa)");
    read->callback([options] { Run(*options); });
}

}  // namespace app
