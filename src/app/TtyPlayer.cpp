/*
 * Plays the game in a terminal: the screen is printed as text with its buttons numbered, and
 * typing a number taps that button. Run alternates between Settle, which steps the engine until
 * the screen rests, Print, which stores the scene and the buttons it shows, and NextLine, which
 * keeps the game running in real time while it waits. A number is looked up in the stored list, so
 * buttons_ has to match what was last printed.
 */
#include "app/TtyPlayer.h"

#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <utility>

#include "app/LeaveSignals.h"
#include "engine/core/Object.h"
#include "engine/headless/ScreenModel.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60;

bool Same(const engine::ScreenModel& a, const engine::ScreenModel& b) {
    auto sameLabel = [](const engine::ScreenModel::Label& x, const engine::ScreenModel::Label& y) {
        return x.path == y.path && x.text == y.text;
    };
    return a.scene == b.scene && a.buttons == b.buttons &&
           std::equal(a.labels.begin(), a.labels.end(), b.labels.begin(), b.labels.end(), sameLabel);
}

// The first label below a button, which is what the player reads on it.
std::string Caption(const engine::Engine& engine, const std::string& path) {
    const engine::Object* button = engine.Find(path);
    const engine::Text* text = button ? button->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

}  // namespace

void TtyPlayer::Settle() {
    engine::Engine& engine = session_.Engine();
    engine::ScreenModel last = engine::ScreenModel::Capture(engine);
    int still = 0;
    // A screen with nothing to tap (a loading screen) is not waiting for the player.
    for (int frame = 0; frame < 30 * 60 && (still < 60 || last.buttons.empty()) && !engine.QuitRequested();
         ++frame) {
        session_.Step(kFrame);
        engine::ScreenModel now = engine::ScreenModel::Capture(engine);
        still = Same(now, last) ? still + 1 : 0;
        last = std::move(now);
    }
}

void TtyPlayer::Print() {
    const engine::Engine& engine = session_.Engine();
    const engine::ScreenModel model = engine::ScreenModel::Capture(engine);
    fmt::print("\n== {}\n", model.scene);
    for (const engine::ScreenModel::Label& label : model.labels) {
        fmt::print("  {}\n", label.text);
    }
    scene_ = model.scene;
    buttons_ = model.buttons;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const std::string caption = Caption(engine, buttons_[i]);
        fmt::print("  [{}] {}{}\n", i + 1, buttons_[i], caption.empty() ? "" : " \"" + caption + "\"");
    }
    fmt::print("number: tap, b: back, q: save and quit > ");
    std::fflush(stdout);
}

bool TtyPlayer::ReadInput(int waitMs) {
    pollfd wanted{input_, POLLIN, 0};
    const int ready = poll(&wanted, 1, waitMs);
    if (ready == 0 || (ready < 0 && errno == EINTR)) {
        return false;  // a signal is looked at by the caller
    }
    char chunk[512];
    const ssize_t got = ready > 0 ? read(input_, chunk, sizeof chunk) : -1;
    if (got > 0) {
        // One read can bring several lines or part of one, so the bytes are collected here and
        // NextLine cuts them up.
        pending_.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
        ended_ = true;
    }
    return true;
}

bool TtyPlayer::NextLine(std::string& line) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
    engine::Engine& engine = session_.Engine();
    Clock::time_point due = Clock::now() + frame;
    while (true) {
        if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return true;
        }
        if (ended_) {
            // Input may end without a line break: what is left counts as one last line, and the
            // call after that returns false.
            line = std::exchange(pending_, {});
            return !line.empty();
        }
        if (engine.QuitRequested() || LeaveSignals::Caught() != 0) {
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
        // poll takes a negative timeout as a wait without limit, so the time left is raised to 0
        // when the frame is overdue.
        if (ReadInput(static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)))) {
            continue;
        }
        if (Clock::now() < due) {
            continue;
        }
        due = std::max(due + frame, Clock::now());  // after a stall, no burst of catching-up frames
        session_.Step(kFrame);
        const engine::ScreenModel now = engine::ScreenModel::Capture(engine);
        // A changed label alone does not print the screen again, so running text does not flood
        // the terminal while the player types.
        if (now.scene != scene_ || now.buttons != buttons_) {
            Settle();
            Print();
        }
    }
}

int TtyPlayer::Run() {
    engine::Engine& engine = session_.Engine();
    std::string line;
    Settle();
    Print();
    while (NextLine(line) && line != "q") {
        if (line == "b") {
            engine.PressBack();
        } else if (!line.empty()) {
            std::size_t used = 0;
            int number = 0;
            try {
                number = std::stoi(line, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // The whole line must be a number: for "3x" stoi uses 1 of 2 characters, and the line
            // is refused. Text without a number, or one too large for an int, throws and leaves
            // used at 0, which a line that is not empty cannot match.
            if (used != line.size() || number < 1 || number > static_cast<int>(buttons_.size())) {
                fmt::print("Type a button's number, b or q.\n");
            } else {
                engine.Tap(buttons_[number - 1]);
            }
        }
        Settle();
        Print();
    }
    // The q command, the end of input, a quit by the game and a caught signal all lead here.
    const bool kept = session_.Leave();
    fmt::print("\n{}\n", kept ? "Your place is saved." : "Your place could not be saved.");
    return 0;
}

}  // namespace app
