#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/Paths.h"

namespace {

using testsupport::RunCommand;

std::string FileBytes(const std::filesystem::path& file) {
    std::stringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

// Reading a chapter with a branch: the answer picks the next scene, the closing scene's actions
// mark the chapter finished, and the saved place carries the next run on.
class ReadCommandTest : public ::testing::Test {
protected:
    // `expectedStatus` -1: any failure. Standard error goes to Errors().
    std::string Read(const std::string& arguments, int expectedStatus = 0,
                     const std::string& environment = "COLUMNS= ") {
        return Tool("read --content '" + content_.string() + "'", arguments, expectedStatus, environment);
    }

    // `arguments` come last: they may end with a here-document.
    std::string Tool(const std::string& tool, const std::string& arguments, int expectedStatus = 0,
                     const std::string& environment = "COLUMNS= ") {
        std::string output;
        std::string command = environment + testsupport::Binary().string() + " " + tool + " --data '" +
                              data_.Path().string() + "' 2>'" + (errors_.Path() / "stderr").string() + "' " +
                              arguments;
        int status = RunCommand(command, output);
        if (expectedStatus >= 0) {
            EXPECT_EQ(status, expectedStatus) << command << "\n" << output << Errors();
        } else {
            EXPECT_NE(status, 0) << command;
        }
        return output;
    }

    std::string Errors() const { return FileBytes(errors_.Path() / "stderr"); }
    std::string Save() const { return FileBytes(data_.Path() / "prefs.sqlite"); }

    // A copy of the fixture to change.
    std::filesystem::path OwnContent() {
        std::filesystem::copy(content_, own_.Path(), std::filesystem::copy_options::recursive);
        content_ = own_.Path();
        return content_;
    }

    std::filesystem::path content_ = testsupport::Fixture("fixtures/scene/read");
    testsupport::TempDir data_, errors_, own_;
};

TEST_F(ReadCommandTest, BranchesEndsTheChapterAndContinuesFromTheSavedPlace) {
    EXPECT_EQ(Read("--answers 1"),
              "== 1 / scene_1 ==\n"
              "The road splits, Player.\n"
              "Player: Which way?\n"
              "  [0] Left\n"
              "  [1] Right\n"
              "Player: Right it is.\n"
              "== 1 / scene_2b ==\n"
              "Player: The right road ends at a hill.\n"
              "== end of chapter ==\n"
              "Your place is saved.\n");

    // The finished chapter opened the next one, as the end menu does.
    EXPECT_EQ(Read("--actions < /dev/null"),
              "== 2 / scene_4 ==\n"
              "Home again.\n"
              "  > AnalitcStoryItem 4 0\n"
              "  > LoadFBVideo 4\n"
              "  > Finished 2\n"
              "== end of story ==\n");
    EXPECT_EQ(Read("< /dev/null"), "== end of story ==\n");
    EXPECT_EQ(Errors(), "");
}

TEST_F(ReadCommandTest, EndOfInputAtAQuestionSavesThePlaceAndAsksItAgain) {
    std::string first = Read("--chapter 1 < /dev/null");
    EXPECT_TRUE(first.ends_with("Player: Which way?\n  [0] Left\n  [1] Right\nYour place is saved.\n"))
        << first;
    EXPECT_EQ(Read("< /dev/null"),
              "== 1 / scene_1 ==\nPlayer: Which way?\n  [0] Left\n  [1] Right\nYour place is saved.\n");

    // Typed answers: a bad one is asked again, blanks around a number are fine. The left road's
    // last line ends the chapter; actions are shown on request.
    EXPECT_EQ(Read("--actions <<'EOF'\n7\nleft\n 0 \nEOF"),
              "== 1 / scene_1 ==\n"
              "Player: Which way?\n"
              "  [0] Left\n"
              "  [1] Right\n"
              "  (answer with a number from 0 to 1)\n"
              "  (answer with a number from 0 to 1)\n"
              "Player: Left it is.\n"
              "  > NextScene 2a\n"
              "== 1 / scene_2a ==\n"
              "Player: The left road ends at a river.\n"
              "  > AnalitcStoryItem 2a 0\n"
              "  > LoadFBVideo 2a\n"
              "  > Finished 1\n"
              "Player: Time to go home.\n"
              "  > NextScene 0\n"
              "== end of chapter ==\n"
              "Your place is saved.\n");
}

TEST_F(ReadCommandTest, RefusesWhatItCannotRead) {
    // The closing card and the promotion card are no chapters to read.
    for (const char* card : {"9", "3", "Sister"}) {
        EXPECT_EQ(Read(std::string("--chapter ") + card, 1), "") << card;
    }
    Read("--answers 0,x", 2);
    Read("--json", 2);
    EXPECT_EQ(Read("--answers 5 --log-level off", 1).substr(0, 18), "== 1 / scene_1 ==\n");
    EXPECT_EQ(Errors(), "error: --answers: answer 5 is not offered here (the answers are 0 to 1)\n");
}

// A question without answers stops the reading with an error, the place kept at the question.
TEST_F(ReadCommandTest, AQuestionWithoutAnswersStopsWithAnError) {
    std::ofstream(OwnContent() / "TemplateStory/XML/1/_usa/scene_1.xml") << R"(<scene>
  <storyItem type="Choices"><question actor="Me" emotion="Neutral">Well?</question></storyItem>
</scene>)";
    const std::string asked = "== 1 / scene_1 ==\nPlayer: Well?\nYour place is saved.\n";
    EXPECT_EQ(Read("--answers 0", 1), asked);
    EXPECT_EQ(Read("--answers 0", 1), asked);
}

// Speakers by their display names (none for narrators and for an actor without one, whose id
// could give a secret away), names for the placeholders, thoughts without their markers.
TEST_F(ReadCommandTest, ShowsLinesAsTheSpeechBoxDoes) {
    std::filesystem::path content = OwnContent();
    std::ofstream(content / "TemplateStory/XML/ActorNames.xml") << R"(<actorNames><actors>
  <actor name="Hiro"><lang langauge="_usa">Hiro</lang></actor>
</actors></actorNames>)";
    std::ofstream(content / "TemplateStory/XML/2/_usa/scene_4.xml") << R"(<scene><storyItem type="StoryLine">
  <line actor="Hiro" emotion="Joy">Hello ****, meet ++++.</line>
  <line actor="Me" emotion="Joy">#Who is he?#</line>
  <line actor="Stranger_Masked" emotion="Joy">You will see.</line>
  <line actor="Narator_Clock" emotion="Joy">Tick.</line>
</storyItem></scene>)";
    EXPECT_EQ(Read("--chapter 2 --all"),
              "== 2 / scene_4 ==\n"
              "Hiro: Hello Player, meet Avatar.\n"
              "Player: *Who is he?*\n"
              "You will see.\n"
              "Tick.\n"
              "== end of story ==\n");
    // Long texts break at spaces within the width, continued under the text's start.
    EXPECT_EQ(Read("--chapter 2 --all", 0, "COLUMNS=22 ").substr(18, 39),
              "Hiro: Hello Player,\n      meet Avatar.\n");
}

TEST_F(ReadCommandTest, StopsAtAChapterThatIsNotOpenYet) {
    EXPECT_EQ(Read("--chapter 2"), "Chapter 2 is locked: it opens when chapter 1 is finished.\n");
    std::filesystem::path book = OwnContent() / "TemplateStory/XML/StoryBook.xml";
    std::string xml = FileBytes(book);
    xml.replace(xml.find("state=\"Lock\""), 12, "state=\"FreeToUnlock\"");
    std::ofstream(book, std::ios::trunc) << xml;
    // The waiting time starts with the first question, as on the chapter's card, which the end
    // menu shows.
    std::string read = Read("--answers 1");
    EXPECT_TRUE(read.ends_with("== end of chapter ==\nChapter 2 opens in 10 s.\nYour place is saved.\n"))
        << read;
    read = Read("< /dev/null");  // a second or two later
    EXPECT_TRUE(read.starts_with("Chapter 2 opens in ") && read.ends_with(" s.\n")) << read;
    EXPECT_EQ(Read("--chapter 2 --all").substr(0, 18), "== 2 / scene_4 ==\n");
}

// Input that cannot be read is one error line, exit status 1, and the save is left as it was.
TEST_F(ReadCommandTest, WrongContentOrLanguageLeavesTheSaveUntouched) {
    Read("--answers 1");
    const std::string saved = Save();
    std::filesystem::path noChapters = OwnContent();
    std::ofstream(noChapters / "TemplateStory/XML/StoryBook.xml", std::ios::trunc) << "<storyBook/>";
    struct Case {
        std::string command, error;
    };
    const std::string missing = testsupport::Fixture("fixtures/nothing-here").string();
    for (const Case& c : {
             Case{"read --content " + missing, "StoryBook.xml is missing"},
             Case{"book --content " + missing, "StoryBook.xml is missing"},
             Case{"scene --chapter 1 --scene scene_1 --content " + missing, "StoryBook.xml is missing"},
             Case{"read --content " + testsupport::Fixture("fixtures/scene/read").string() + " --lang _xx",
                  "The story has no scenes in _xx: TemplateStory/XML/2/_xx/scene_4.xml is missing"},
             Case{"read --content " + noChapters.string(), "the book has no chapters"},
         }) {
        Tool(c.command, "--log-level off", 1);
        std::string errors = Errors();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << c.command << "\n" << errors;
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.command << "\n" << errors;
        EXPECT_EQ(Save(), saved) << c.command;
    }
}

// Leaving by a signal saves the place at the question and exits with 128 + the signal.
// A scene that gives nothing to read stops the reading with its error; the place stays at that
// scene, so that the reading goes on there once the file is mended.
TEST_F(ReadCommandTest, AnUnreadableSceneKeepsThePlaceBeforeIt) {
    const std::filesystem::path scene = OwnContent() / "TemplateStory/XML/1/_usa/scene_2b.xml";
    const std::string script = FileBytes(scene);
    std::filesystem::remove(scene);
    std::string read = Read("--answers 1 --log-level off", 1);
    EXPECT_TRUE(read.ends_with("Player: Right it is.\nYour place is saved.\n")) << read;
    EXPECT_NE(Errors().find("scene_2b"), std::string::npos) << Errors();
    std::ofstream(scene) << script;
    EXPECT_EQ(
        Read("< /dev/null"),
        "== 1 / scene_2b ==\nPlayer: The right road ends at a hill.\n== end of chapter ==\nYour place is "
        "saved.\n");
}

// The reader at a question, with no answer typed yet: the child is started reading from an open
// pipe, shown output until `until`, and ended with `signal`; its exit status comes back.
int ReadUntilThenSignal(const std::filesystem::path& content, const std::filesystem::path& data,
                        const std::string& until, int signal, std::string& shown) {
    int input[2], output[2];
    if (pipe(input) != 0 || pipe(output) != 0) {
        return -1;
    }
    pid_t child = fork();
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        close(input[1]);
        close(output[0]);
        execl(testsupport::Binary().c_str(), "templatestory", "read", "--content", content.c_str(), "--data",
              data.c_str(), "--log-level", "off", nullptr);
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    char buffer[256];
    while (shown.find(until) == std::string::npos) {
        ssize_t n = ::read(output[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        shown.append(buffer, static_cast<std::size_t>(n));
    }
    kill(child, signal);
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) {
        shown.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(input[1]);
    close(output[0]);
    return status;
}

// A reading waiting for its reader has its place in the file already: a kill that leaves no
// time to save loses nothing.
TEST_F(ReadCommandTest, ThePlaceIsKeptBeforeWaitingForTheReader) {
    std::string shown;
    const int status = ReadUntilThenSignal(content_, data_.Path(), "[1] Right\n", SIGKILL, shown);
    ASSERT_TRUE(WIFSIGNALED(status)) << shown;
    EXPECT_EQ(Read("< /dev/null"),
              "== 1 / scene_1 ==\nPlayer: Which way?\n  [0] Left\n  [1] Right\nYour place is saved.\n");
}

// Answers that are already there when asked for do not wait, so the place is not synced at each
// of them nor at each scene: a chapter read from piped answers syncs the store a few times only.
TEST_F(ReadCommandTest, PipedAnswersSyncTheStoreAFewTimes) {
    std::string output;
    if (RunCommand("strace -f -qq -e trace=fdatasync,fsync true 2>&1", output) != 0) {
        GTEST_SKIP() << "strace is missing or cannot trace here (scripts/install-deps)";
    }
    content_ = testsupport::SourceDir() / "content";
    Tool("prefs", "set reader piped");  // the store exists: its creation's syncs are not counted
    const std::filesystem::path answers = errors_.Path() / "answers";
    std::ofstream out(answers);
    for (int i = 0; i < 200; ++i) {
        out << "0\n";
    }
    out.close();
    const auto start = std::chrono::steady_clock::now();
    const std::string shown = Read("--all --log-level off < '" + answers.string() + "'", 0,
                                   // The leak checker cannot run under a tracer.
                                   "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=fdatasync,fsync -o '" +
                                       (errors_.Path() / "syncs").string() + "' ");
    const auto seconds =
        std::chrono::ceil<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    ASSERT_NE(shown.find("== end of chapter =="), std::string::npos) << shown;
    const std::string syncs = FileBytes(errors_.Path() / "syncs");
    int questions = 0;
    for (std::size_t at = shown.find("  [0] "); at != std::string::npos; at = shown.find("  [0] ", at + 1)) {
        ++questions;
    }
    ASSERT_GE(questions, 3) << shown;
    // The start's and the end's saves, the closing checkpoint, and one a second on a slow machine.
    EXPECT_LE(std::count(syncs.begin(), syncs.end(), '\n'), 8 + seconds) << syncs;
}

TEST_F(ReadCommandTest, ASignalSavesThePlace) {
    std::string shown;
    const int status = ReadUntilThenSignal(content_, data_.Path(), "[1] Right\n", SIGTERM, shown);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_TRUE(shown.ends_with("\nYour place is saved.\n")) << shown;
    EXPECT_EQ(Read("< /dev/null"),
              "== 1 / scene_1 ==\nPlayer: Which way?\n  [0] Left\n  [1] Right\nYour place is saved.\n");
}

}  // namespace

namespace {

// A data folder that cannot be written: the save is read as it stands, one warning says that
// changes are not kept, and the file is left as it was.
TEST(ReadOnlyData, TheSaveIsReadAndLeftAlone) {
    testsupport::TempDir data, errors;
    const std::string binary = testsupport::Binary().string();
    const std::string store = " --data '" + data.Path().string() + "' ";
    std::string output;
    ASSERT_EQ(RunCommand(binary + " prefs set myname Ana" + store, output), 0);
    const std::string saved = FileBytes(data.Path() / "prefs.sqlite");
    std::filesystem::permissions(data.Path(),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    std::string as = "";
    if (geteuid() == 0) {
        // Permissions do not bind the superuser: run as nobody.
        if (RunCommand("command -v setpriv >/dev/null", output) != 0) {
            GTEST_SKIP() << "running as root without setpriv";
        }
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    const std::string stderrFile = (errors.Path() / "stderr").string();
    EXPECT_EQ(
        RunCommand(as + binary + " prefs get myname" + store + "--log-level off 2>" + stderrFile, output), 0);
    EXPECT_EQ(output, "Ana\n");
    std::string warned = FileBytes(stderrFile);
    EXPECT_EQ(std::count(warned.begin(), warned.end(), '\n'), 1) << warned;
    EXPECT_TRUE(warned.starts_with("warning: The store ")) << warned;

    std::string content = testsupport::Fixture("fixtures/scene/read").string();
    EXPECT_EQ(RunCommand(as + binary + " read --content " + content + store +
                             "--log-level off 2>/dev/null </dev/null",
                         output),
              0);
    EXPECT_TRUE(output.ends_with("Your place could not be saved.\n")) << output;
    EXPECT_EQ(FileBytes(data.Path() / "prefs.sqlite"), saved);
    std::filesystem::permissions(data.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

}  // namespace
