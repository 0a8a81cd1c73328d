// The game in a real window, on an X server of its own (Xvfb): the window opens, shows the frame,
// takes clicks at window coordinates computed from the layout, and leaves cleanly when closed.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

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
            server_ = std::make_unique<Process>(
                std::vector<std::string>{"Xvfb", display_, "-screen", "0", "720x1100x24", "-nolisten", "tcp"});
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

    std::string X(const std::string& command) { return Shell("DISPLAY=" + display_ + " " + command + " 2>/dev/null"); }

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
                return at != std::string::npos && std::sscanf(geometry.c_str() + at, "Position: %d,%d", &left, &top) == 2;
            },
            10s);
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
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                     y * surface->pitch);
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
        10s))
        << "the frame was not drawn";
    EXPECT_EQ(screen[panelY * width + panelX], 0x102030u);

    X("xdotool mousemove " + std::to_string(buttonX) + " " + std::to_string(buttonY) + " click 1");
    EXPECT_TRUE(Eventually(
        [&] {
            screen = Screen(width);
            return !screen.empty() && screen[panelY * width + panelX] == 0x27ae60u;
        },
        10s))
        << "the click did not reach the button";

    play.Signal(SIGTERM);  // what closing the window sends
    ASSERT_TRUE(play.Wait(10s)) << "the player did not leave";
    EXPECT_EQ(play.Status(), 0);
}

}  // namespace
