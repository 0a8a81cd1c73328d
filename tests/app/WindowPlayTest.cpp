// The game in a real window, on an X server of its own (Xvfb): the window opens, shows the frame,
// takes clicks at window coordinates computed from the layout, and leaves cleanly when closed.
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/layout/EngineComponents.h"
#include "engine/layout/LayoutLoader.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/Paths.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A child process, ended (SIGTERM, then SIGKILL) if still running when it goes.
class Process {
public:
    Process(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
            const std::string& output = "/dev/null") {
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<std::string> env(extraEnv);
        for (char** e = environ; *e; ++e) {
            env.emplace_back(*e);
        }
        std::vector<char*> envp;
        for (const std::string& entry : env) {
            envp.push_back(const_cast<char*>(entry.c_str()));
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() {
        if (Running()) {
            kill(pid_, SIGTERM);
            if (!Wait(3s)) {
                kill(pid_, SIGKILL);
                Wait(3s);
            }
        }
    }
    bool Running() {
        if (pid_ <= 0 || exited_) {
            return false;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return false;
        }
        return true;
    }
    // True once the process has ended within `limit`.
    bool Wait(std::chrono::milliseconds limit) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (!Running()) {
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return !Running();
    }
    void Signal(int signal) { kill(pid_, signal); }
    int Status() const { return status_; }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
};

std::string Shell(const std::string& command) {
    std::string output;
    testsupport::RunCommand(command, output);
    return output;
}

// Polls `done` every 50 ms until it holds or `limit` passes.
// The limits below are generous: on a loaded two-core machine the first frame (fonts, pictures)
// takes seconds; a passing run returns as soon as the condition holds.
template <typename Done>
bool Eventually(Done done, std::chrono::milliseconds limit) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return done();
}

class WindowPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Shell("for t in Xvfb xdotool import; do command -v $t; done | wc -l") != "3\n") {
            GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is not installed (scripts/install-deps)";
        }
        for (int number = 90; number < 140 && !server_; ++number) {
            if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
                std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
                continue;
            }
            display_ = ":" + std::to_string(number);
            server_ = std::make_unique<Process>(std::vector<std::string>{"Xvfb", display_, "-screen", "0",
                                                                         "720x1100x24", "-nolisten", "tcp"});
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            if (!Eventually([&] { return std::filesystem::exists(socket) || !server_->Running(); }, 5s) ||
                !server_->Running()) {
                server_.reset();
            }
        }
        if (!server_) {
            GTEST_SKIP() << "Xvfb cannot start on a free display here";
        }
    }

    std::string X(const std::string& command) {
        return Shell("DISPLAY=" + display_ + " " + command + " 2>/dev/null");
    }

    // The window's top-left corner on the screen, once it is mapped.
    bool FindWindow(int& left, int& top) {
        return Eventually(
            [&] {
                const std::string id = X("xdotool search --name '^TemplateStory$' | head -1");
                if (id.empty()) {
                    return false;
                }
                const std::string geometry = X("xdotool getwindowgeometry " + id);
                const std::size_t at = geometry.find("Position:");
                return at != std::string::npos &&
                       std::sscanf(geometry.c_str() + at, "Position: %d,%d", &left, &top) == 2;
            },
            30s);
    }

    // The screen as 0xRRGGBB pixels; empty when it cannot be read.
    std::vector<std::uint32_t> Screen(int& width) {
        const std::string file = (folder_.Path() / "screen.png").string();
        X("import -window root " + file);
        std::vector<std::uint32_t> pixels;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) {
            return pixels;
        }
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
        width = surface->w;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            pixels.insert(pixels.end(), row, row + surface->w);
        }
        SDL_FreeSurface(surface);
        return pixels;
    }

    testsupport::TempDir folder_;
    std::string display_;
    std::unique_ptr<Process> server_;
};

// A canvas point of the 1080 x 1920 layout on the screen, for a 540 x 960 window at (left, top).
std::pair<int, int> OnScreen(int left, int top, float canvasX, float canvasY) {
    return {left + static_cast<int>(canvasX / 2), top + static_cast<int>(canvasY / 2)};
}

// Where the centre of each object of a bundled layout lies in a 540 x 960 window (half the canvas).
class LayoutPoints {
public:
    explicit LayoutPoints(const std::string& layout) : resources_(testsupport::SourceDir() / "content") {
        platform::LogCapture quiet(platform::LogChannel::Error);  // the game's types are not registered here
        engine::RegisterEngineComponents(engine_.Registry());
        engine::LayoutLoader(resources_).Load(engine_, "TemplateStory/Layouts/" + layout);
    }
    // Window coordinates (from the window's top-left corner) of the object's centre.
    std::pair<int, int> Centre(const std::string& path) const {
        const engine::Object* object = engine_.Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) {
            return {0, 0};
        }
        const engine::Rect r = object->WorldRect();
        return {static_cast<int>(270 + (r.x + r.width / 2) / 2),
                static_cast<int>(480 - (r.y + r.height / 2) / 2)};
    }

private:
    platform::Resources resources_;
    engine::Engine engine_;
};

bool Near(std::uint32_t a, std::uint32_t b) {
    int distance = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        distance += std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
    }
    return distance < 40;
}

// The bundled story from a fresh store: choose English, type a name, Continue into the first scene,
// read on two lines, close the window: the place is saved.
TEST_F(WindowPlayTest, FirstScreensOfTheStoryByClicksAndClosingSavesThePlace) {
    const LayoutPoints menu("MainMenu");
    const LayoutPoints story("StoryScene");
    const std::filesystem::path data = folder_.Path() / "data";
    Process play(
        {testsupport::Binary().string(), "play", "--content", (testsupport::SourceDir() / "content").string(),
         "--data", data.string(), "--window", "540x960"},
        {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"}, (folder_.Path() / "play.log").string());
    int left = 0, top = 0;
    ASSERT_TRUE(FindWindow(left, top)) << "no window appeared";
    int width = 0;
    std::vector<std::uint32_t> screen;
    auto at = [&](std::pair<int, int> point) {
        return screen[(top + point.second) * width + left + point.first];
    };
    auto click = [&](std::pair<int, int> point) {
        X("xdotool mousemove " + std::to_string(left + point.first) + " " +
          std::to_string(top + point.second) + " click 1");
    };
    auto until = [&](auto done, const char* what) {
        EXPECT_TRUE(Eventually(
            [&] {
                screen = Screen(width);
                return !screen.empty() && done();
            },
            40s))
            << what;
    };

    const auto english = menu.Centre("Canvas/StartLanguage/_usa");
    until([&] { return Near(at(english), 0xe4725a); }, "the language buttons did not show");
    std::this_thread::sleep_for(1s);  // the language panel is in front by now
    click(english);
    const auto name = menu.Centre("Canvas/InsertName/Panel/InputName");
    until([&] { return Near(at(name), 0xf4e9d0); }, "the name panel did not open");
    click(name);
    X("xdotool type --delay 40 Ada");
    click(menu.Centre("Canvas/InsertName/Panel/ButtonOK"));
    // The story scene: the town's daylight sky at the top. The menu takes taps again once its own
    // animations after the name panel have ended, so Continue is clicked until the story opens.
    const auto resume = menu.Centre("Canvas/MainMenu/ButtonContinue");
    auto daylight = [&](std::pair<int, int> point) {
        const std::uint32_t sky = at(point);
        return (sky & 0xff) > 150 && (sky >> 16) < 200;
    };
    bool opened = false;
    for (int attempt = 0; attempt < 4 && !opened; ++attempt) {
        click(resume);
        opened = Eventually(
            [&] {
                screen = Screen(width);
                return !screen.empty() && (daylight({60, 150}) || daylight({480, 150}));
            },
            15s);
    }
    ASSERT_TRUE(opened) << "the story scene did not open";
    const auto box = story.Centre("Canvas/Panel/Talk/Actor_Narator/HolderTexBox/Image");
    until(
        [&] {
            int ink = 0;
            for (int dy = -60; dy < 60; ++dy) {
                for (int dx = -160; dx < 160; ++dx) {
                    ink += Near(at({box.first + dx, box.second + dy}), 0xffffff);
                }
            }
            return ink > 100;
        },
        "no line of the story appeared");
    for (int i = 0; i < 2; ++i) {
        click({270, 480});  // the whole screen is the Next button
        std::this_thread::sleep_for(1500ms);
    }

    play.Signal(SIGTERM);  // a kill leaves as closing the window does: the place is saved
    ASSERT_TRUE(play.Wait(20s)) << "the player did not leave";
    EXPECT_EQ(play.Status(), 128 + SIGTERM);
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::Open(data / "prefs.sqlite");
    ASSERT_TRUE(store);
    EXPECT_GE(store->GetInt("currentLine", -1), 1);
}

TEST_F(WindowPlayTest, WindowShowsTheFrameTakesClicksAndLeavesWhenClosed) {
    const std::string log = (folder_.Path() / "play.log").string();
    Process play({testsupport::Binary().string(), "play", "--content",
                  testsupport::Fixture("fixtures/render/content").string(), "--data",
                  (folder_.Path() / "data").string(), "--window", "540x960"},
                 {"DISPLAY=" + display_}, log);
    int left = 0, top = 0;
    ASSERT_TRUE(FindWindow(left, top)) << "no window appeared";
    int width = 0;
    // The layout's button (centre 540, 1360) and the panel it shows (540, 1660).
    auto [buttonX, buttonY] = OnScreen(left, top, 540, 1360);
    auto [panelX, panelY] = OnScreen(left, top, 540, 1660);
    std::vector<std::uint32_t> screen;
    ASSERT_TRUE(Eventually(
        [&] {
            screen = Screen(width);
            return !screen.empty() && screen[buttonY * width + buttonX - 100] == 0xe67e22u;
        },
        40s))
        << "the frame was not drawn";
    EXPECT_EQ(screen[panelY * width + panelX], 0x102030u);

    X("xdotool mousemove " + std::to_string(buttonX) + " " + std::to_string(buttonY) + " click 1");
    EXPECT_TRUE(Eventually(
        [&] {
            screen = Screen(width);
            return !screen.empty() && screen[panelY * width + panelX] == 0x27ae60u;
        },
        20s))
        << "the click did not reach the button";

    play.Signal(SIGTERM);  // a kill leaves as closing the window does
    ASSERT_TRUE(play.Wait(20s)) << "the player did not leave";
    EXPECT_EQ(play.Status(), 128 + SIGTERM);
}

}  // namespace

namespace {

// Without a display the game plays in the terminal: the buttons numbered, a number taps, q leaves.
TEST(TerminalPlayTest, NoDisplayFallsBackToTheTerminalWhereANumberTapsAndQLeaves) {
    testsupport::TempDir data;
    std::string output;
    const std::string command = "printf '1\\nx\\nq\\n' | env -u DISPLAY -u WAYLAND_DISPLAY " +
                                testsupport::Binary().string() + " play --content " +
                                testsupport::Fixture("fixtures/render/content").string() + " --data " +
                                data.Path().string() + " --log-level off";
    ASSERT_EQ(testsupport::RunCommand(command, output), 0) << output;
    EXPECT_EQ(output.find("No window (no DISPLAY or WAYLAND_DISPLAY): playing in the terminal.\n"), 0u)
        << output;
    EXPECT_NE(output.find("[1] Canvas/Next \"Next\""), std::string::npos) << output;
    EXPECT_NE(output.find("Type a button's number, b or q."), std::string::npos) << output;
    EXPECT_NE(output.find("Your place is saved."), std::string::npos) << output;

    const std::string badSize = testsupport::Binary().string() + " play --tty --window 10x10 --data " +
                                data.Path().string() + " 2>&1";
    EXPECT_EQ(testsupport::RunCommand(badSize, output), 2);
    EXPECT_NE(output.find("--window takes WIDTHxHEIGHT"), std::string::npos) << output;
}

// The game goes on while the terminal waits: a screen with nothing to tap is passed through (as a
// loading screen gives way to the menu), and what comes on its own later is printed unasked.
TEST(TerminalPlayTest, TheGameGoesOnWhileTheTerminalWaitsForInput) {
    testsupport::TempDir data;
    std::string output;
    const std::string command = "(sleep 3; echo q) | " + testsupport::Binary().string() +
                                " play --tty --content " +
                                testsupport::Fixture("fixtures/tty/content").string() + " --data " +
                                data.Path().string() + " --log-level off 2>&1";
    ASSERT_EQ(testsupport::RunCommand(command, output), 0) << output;
    EXPECT_EQ(output.find("ALSA lib"), std::string::npos) << output;  // no sound card: one warning at most
    const std::size_t first = output.find("== Reveal");
    const std::size_t second = output.find("== Reveal", first + 1);
    ASSERT_NE(second, std::string::npos) << output;
    EXPECT_NE(output.substr(first, second - first).find("[1] Canvas/Go \"Go\""), std::string::npos) << output;
    EXPECT_NE(output.find("[2] Canvas/Later \"Later\"", second), std::string::npos) << output;
    EXPECT_NE(output.find("Your place is saved.", second), std::string::npos) << output;
}

}  // namespace
