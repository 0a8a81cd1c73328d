// `templatestory read`: reads the story in the terminal the way the story player shows it,
// walking the cursor as the player does. Route actions run as the dispatcher runs them; the
// others are listed with --actions. The place reaches the store's file before the reading waits
// for the reader, when the reader leaves (the end, end of input, Ctrl-C, a closed terminal, a kill,
// an error), and in between at most once a second: each of those is a sync of the file.
#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppContext.h"
#include "app/Commands.h"
#include "app/ContentFolder.h"
#include "app/LeaveSignals.h"
#include "app/ReadScreen.h"
#include "app/StoryStart.h"
#include "platform/KeyValueStore.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "timers/NotificationLogic.h"

namespace app {

namespace {

using namespace TemplateStory;
using Type = GlobalEnum::StoryItemType;
using Status = GlobalEnum::ChapterStatus;

struct ReadOptions {
    AppOptions app;
    std::string chapter;
    std::string answers;
    std::string language;
    bool actions = false;
    bool all = false;
};

// A number with blanks around it allowed, as a player types it.
std::optional<int> ParseIndex(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t\r");
    std::size_t last = text.find_last_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, last - first + 1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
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

    // The chosen position among `count` answers; none when the answers have run out (or a
    // signal interrupted the wait).
    std::optional<int> Next(std::size_t count, const ReadScreen& screen) {
        if (given_) {
            if (next_ >= given_->size()) {
                return std::nullopt;
            }
            int index = (*given_)[next_++];
            if (static_cast<std::size_t>(index) >= count) {
                Fail(fmt::format("--answers: answer {} is not offered here (the answers are 0 to {})", index,
                                 count - 1));
            }
            return index;
        }
        // At a terminal a prompt waits on the line; from a file a bad answer is noted on its own line.
        const std::string how = fmt::format("answer with a number from 0 to {}", count - 1);
        bool typed = isatty(STDIN_FILENO) != 0;
        auto ask = [&] {
            if (typed) {
                fmt::print("  ({}, then Enter) ", how);
                std::fflush(stdout);
            }
        };
        ask();
        std::string text;
        while (ReadLine(text)) {
            std::optional<int> index = ParseIndex(text);
            if (index && static_cast<std::size_t>(*index) < count) {
                return index;
            }
            if (!typed) {
                screen.Say("  (" + how + ")");
            }
            ask();
        }
        if (typed) {
            fmt::print("\n");
        }
        return std::nullopt;
    }

    // Whether taking the next answer would wait for the reader: none given, no line read ahead, and
    // nothing (not even the end) to read on standard input yet.
    bool WouldWait() const {
        if (given_ || ended_ || pending_.find('\n') != std::string::npos) {
            return false;
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        return poll(&input, 1, 0) == 0;
    }

private:
    // A line of standard input without its end; false at the end of input (or once a signal came).
    // Read here rather than through std::cin, so that WouldWait sees what is read ahead.
    bool ReadLine(std::string& line) {
        while (true) {
            if (std::size_t end = pending_.find('\n'); end != std::string::npos) {
                line.assign(pending_, 0, end);
                pending_.erase(0, end + 1);
                return true;
            }
            if (ended_) {
                line = std::exchange(pending_, {});
                return !line.empty();
            }
            char chunk[4096];
            ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
            if (count > 0) {
                pending_.append(chunk, static_cast<std::size_t>(count));
            } else if (count < 0 && errno == EINTR && LeaveSignals::Caught() == 0) {
                continue;
            } else {
                ended_ = true;
            }
        }
    }

    std::optional<std::vector<int>> given_;
    std::size_t next_ = 0;
    std::string pending_;  // read from standard input, not taken yet
    bool ended_ = false;
};

// Holds the store's saves while reading and lets them reach the file at the moments that keep
// the place: before a wait for the reader, when leaving (also by an error), and otherwise at most
// once a second.
class PlaceKeeper {
public:
    explicit PlaceKeeper(platform::KeyValueStore& store) : store_(store) { store_.HoldSaves(true); }
    ~PlaceKeeper() {
        store_.HoldSaves(false);
        store_.Save();
    }
    PlaceKeeper(const PlaceKeeper&) = delete;
    PlaceKeeper& operator=(const PlaceKeeper&) = delete;

    // The cursor written; kept now when `now` or a second has passed since the last time.
    void Keep(bool now) {
        GlobalVariables::SaveCurrentProgress();
        const auto time = std::chrono::steady_clock::now();
        if (now || time - kept_ >= std::chrono::seconds(1)) {
            store_.HoldSaves(false);
            store_.Save();
            store_.HoldSaves(true);
            kept_ = time;
        }
    }

private:
    platform::KeyValueStore& store_;
    std::chrono::steady_clock::time_point kept_ = std::chrono::steady_clock::now();
};

enum class Stop { EndOfChapter, EndOfStory, NoMoreAnswers, NoAnswersOffered, Unreadable, Left };

// The numbered chapters come first in the book; the closing and promotion cards after them hold
// nothing to read, so reaching them is the end of the story.
bool InPlayableChapter(StoryBook& book) {
    int index = book.GetCurrentNumOfChapter();
    return index >= 0 && index < book.numberOfStoryChapter &&
           static_cast<std::size_t>(index) < book.listChapter.size();
}

// Why the chapter at `index` cannot be read yet, as the chapter list would tell it; none when it
// is open. A waiting chapter's time starts with the first question, as on its card, and a
// chapter whose time is over opens.
std::optional<std::string> NotOpenYet(StoryBook& book, int index) {
    StoryChapter& chapter = book.listChapter[static_cast<std::size_t>(index)];
    if (chapter.state == Status::Lock) {
        return index == 0
                   ? fmt::format("Chapter {} is locked.", chapter.name)
                   : fmt::format("Chapter {} is locked: it opens when chapter {} is finished.", chapter.name,
                                 book.listChapter[static_cast<std::size_t>(index) - 1].name);
    }
    if (chapter.state == Status::FreeToUnlock) {
        NotificationLogic timers;
        int remaining = timers.CheckChapterTime(chapter.name);
        if (remaining > 0) {
            return fmt::format("Chapter {} opens in {}.", chapter.name,
                               NotificationLogic::GetFormatedTime(remaining));
        }
        book.SetChaoterUnlock(chapter);
    }
    return std::nullopt;
}

class Reading {
public:
    Reading(StoryBook& book, AnswerSource& answers, const ReadScreen& screen, platform::KeyValueStore& store)
        : book_(book), answers_(answers), screen_(screen), keeper_(store) {}

    Stop Run() {
        bool resumed = true;
        while (StoryScene* scene = book_.GetCurrentScene()) {
            if (!Parse(*scene)) {
                return Stop::Unreadable;
            }
            screen_.Heading(book_.GetCurrentChapter()->name, scene->nameScene);
            if (std::optional<Stop> stop = ReadScene(resumed)) {
                return *stop;
            }
            resumed = false;
            // The routing's choice, asked first: past the chapter's last scene the chapter ends
            // (the cursor's own lookup would log a miss there).
            int next = GlobalVariables::GetNextScene();
            if (next < 0 ||
                static_cast<std::size_t>(next) >= book_.GetCurrentChapter()->listStoryScene.size()) {
                break;
            }
            book_.GetNextScene();
            keeper_.Keep(false);
            if (LeaveSignals::Caught() != 0) {
                return Stop::Left;
            }
        }
        book_.GetNextChapter();
        // What the end menu does for the chapter that follows the finished one.
        book_.SetChapterFreeToUnlock(book_.GetCurrentNumOfChapter());
        return InPlayableChapter(book_) ? Stop::EndOfChapter : Stop::EndOfStory;
    }

private:
    // False, after an error line, when the scene's script gives nothing to read.
    bool Parse(StoryScene& scene) {
        platform::LogCapture errors(platform::LogChannel::Error);
        book_.ReadCurrentScene();
        if (!scene.listStoryItems.empty()) {
            return true;
        }
        if (errors.Lines().empty()) {
            platform::Log::Error("{}.xml has nothing to read", Parser::ScenePath(scene));
        }
        return false;
    }

    void RunActions(const std::vector<ActionStory>& actions) {
        for (const ActionStory& action : actions) {
            if (!action.function) {
                continue;
            }
            const std::string& function = *action.function;
            if (function != "NextScene" && function != "Finished") {
                continue;
            }
            if (action.listParameter.empty()) {
                platform::Log::Error("{} without a parameter", function);
            } else if (function == "NextScene") {
                GlobalVariables::SetNextScene(action.listParameter[0]);
            } else {
                GlobalVariables::SetFinished(action.listParameter[0]);
            }
        }
        screen_.ShowActions(actions);
    }

    void Show(const Line& line) {
        screen_.ShowLine(line);
        RunActions(line.actions);
    }

    bool AtQuestion() {
        Type type = book_.GetCurrentType();
        return (type == Type::Choices || type == Type::ChoicesQuest) && book_.GetCurrentAnswerIndex() < 0;
    }

    // Plays the scene from the cursor; none when it ends, else why reading stopped inside it.
    std::optional<Stop> ReadScene(bool resumed) {
        const Line* line = book_.GetCurrentLine();
        if (resumed && line == nullptr && AtQuestion()) {
            // Coming back to a question: it is asked again (its actions ran the first time).
            if (const Line* question = book_.GetCurrentQuestion()) {
                screen_.ShowLine(*question);
            }
        }
        while (true) {
            if (LeaveSignals::Caught() != 0) {
                return Stop::Left;
            }
            if (line != nullptr) {
                Show(*line);
                line = book_.GetNextLine();
                continue;
            }
            if (AtQuestion()) {
                if (std::optional<Stop> stop = Ask()) {
                    return stop;
                }
                line = book_.GetCurrentLine();
                if (line != nullptr) {
                    line = book_.GetNextLine();
                }
                continue;
            }
            if (book_.GetNextStoryItem() == nullptr) {
                return std::nullopt;
            }
            line = book_.GetCurrentLine();
        }
    }

    // Shows the answers and takes one: the response's first line shows before the answer's own
    // actions run, as in the game.
    std::optional<Stop> Ask() {
        const std::vector<Answer>& offered = *book_.GetListAnswer();
        // In the file before the reader sees the question, should the wait end in a kill.
        keeper_.Keep(answers_.WouldWait());
        screen_.ShowAnswers(offered);
        std::fflush(stdout);
        if (offered.empty()) {
            // The game would wait at an empty answer panel for good.
            platform::Log::Error("{}: the question of item {} offers no answers",
                                 book_.GetCurrentScene()->nameScene, book_.GetCurrentNumOfStoryItem());
            return Stop::NoAnswersOffered;
        }
        std::optional<int> chosen = answers_.Next(offered.size(), screen_);
        if (!chosen) {
            return LeaveSignals::Caught() != 0 ? Stop::Left : Stop::NoMoreAnswers;
        }
        std::vector<ActionStory> actions = book_.SetAnswer(*chosen);
        if (const Line* line = book_.GetCurrentLine()) {
            Show(*line);
        }
        RunActions(actions);
        keeper_.Keep(false);
        return std::nullopt;
    }

    StoryBook& book_;
    AnswerSource& answers_;
    const ReadScreen& screen_;
    PlaceKeeper keeper_;
};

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

// Fails, before anything is written, when the chapter the reading starts in has no script for
// the scene at the cursor in the story language (a language the story is not written in).
void CheckLanguage(AppContext& context, StoryBook& book) {
    StoryScene* scene = InPlayableChapter(book) ? book.GetCurrentScene() : nullptr;
    if (scene == nullptr) {
        return;
    }
    std::string path = Parser::ScenePath(*scene);
    std::optional<std::filesystem::path> file = context.Resources().Locate(path, ".xml");
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        Fail(fmt::format("The story has no scenes in {}: {}.xml is missing in {}",
                         GeneralGlobalVariables::strMyLanguage, path, Shown(context.Content())));
    }
}

void Run(const ReadOptions& options) {
    if (options.app.json) {
        throw CLI::ValidationError("--json",
                                   "read prints the story for a reader; `scene --json` prints records");
    }
    AnswerSource answers(options.answers);
    AppContext context(options.app);
    StartStory(context, options.language);
    StoryBook& book = *GlobalVariables::storyBook;
    ReadScreen screen(ReadScreen::ForStandardOutput(options.actions));
    if (!options.chapter.empty()) {
        int index = FindChapter(book, options.chapter);
        if (index < 0) {
            Fail("The book has no playable chapter \"" + options.chapter + "\"");
        }
        if (std::optional<std::string> closed = options.all ? std::nullopt : NotOpenYet(book, index)) {
            KeepWrites(context);  // a waiting time that started is kept, as on the chapter card
            screen.Say(*closed);
            return;
        }
        GlobalVariables::SetChapterStory(index);
    } else if (InPlayableChapter(book) && !options.all) {
        if (std::optional<std::string> closed = NotOpenYet(book, book.GetCurrentNumOfChapter())) {
            KeepWrites(context);
            screen.Say(*closed);
            return;
        }
    }
    CheckLanguage(context, book);
    KeepWrites(context);

    LeaveSignals signals;
    Stop stop =
        InPlayableChapter(book) ? Reading(book, answers, screen, context.Store()).Run() : Stop::EndOfStory;
    GlobalVariables::SaveCurrentProgress();
    bool kept = context.Store().Save();
    if (stop == Stop::EndOfChapter) {
        screen.Say("== end of chapter ==");
        // The end menu shows the next chapter's card, which tells when a closed chapter opens.
        if (std::optional<std::string> closed =
                options.all ? std::nullopt : NotOpenYet(book, book.GetCurrentNumOfChapter())) {
            screen.Say(*closed);
            context.Store().Save();
        }
    } else if (stop == Stop::EndOfStory) {
        screen.Say("== end of story ==");
        return;
    } else if (stop == Stop::Left) {
        fmt::print("\n");
    }
    screen.Say(kept ? "Your place is saved." : "Your place could not be saved.");
    if (stop == Stop::Left) {
        throw CLI::RuntimeError(128 + LeaveSignals::Caught());
    }
    if (stop == Stop::NoAnswersOffered || stop == Stop::Unreadable) {
        throw CLI::RuntimeError(kExitContent);
    }
}

}  // namespace

void AddReadCommand(CLI::App& root) {
    auto options = std::make_shared<ReadOptions>();
    CLI::App* read = root.add_subcommand("read", "Read the story in the terminal from the saved place");
    AddCommonOptions(*read, options->app);
    read->add_option("--chapter", options->chapter, "Start this chapter (by name) as the chapter list does");
    read->add_option("--answers", options->answers, "Answers in order, such as 0,1,0 (else asked on stdin)");
    read->add_option("--lang", options->language, "Language code (the stored language, else _usa)");
    read->add_flag("--actions", options->actions, "Also list each line's actions");
    read->add_flag("--all", options->all, "Read chapters that are locked or waiting too (for authors)");
    read->callback([options] { Run(*options); });
}

}  // namespace app
