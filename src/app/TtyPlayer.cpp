#include "app/TtyPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <istream>
#include <string>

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
    for (int frame = 0; frame < 30 * 60 && still < 60 && !engine.QuitRequested(); ++frame) {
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
    buttons_ = model.buttons;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const std::string caption = Caption(engine, buttons_[i]);
        fmt::print("  [{}] {}{}\n", i + 1, buttons_[i], caption.empty() ? "" : " \"" + caption + "\"");
    }
    fmt::print("number: tap, b: back, q: save and quit > ");
    std::fflush(stdout);
}

int TtyPlayer::Run() {
    engine::Engine& engine = session_.Engine();
    std::string line;
    while (!engine.QuitRequested() && LeaveSignals::Caught() == 0) {
        Settle();
        Print();
        if (!std::getline(in_, line) || line == "q") {
            break;
        }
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
            if (used != line.size() || number < 1 || number > static_cast<int>(buttons_.size())) {
                fmt::print("Type a button's number, b or q.\n");
                continue;
            }
            engine.Tap(buttons_[number - 1]);
        }
    }
    const bool kept = session_.Leave();
    fmt::print("\n{}\n", kept ? "Your place is saved." : "Your place could not be saved.");
    return 0;
}

}  // namespace app
