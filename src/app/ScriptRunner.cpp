/*
 * Drives the engine with the commands of a script and prints a record after an input. Execute
 * hands the input over and steps one frame so that the game can react; Print then collects the
 * screen and what has gathered since the record before: notes, errors, sounds, host calls and
 * opened links. Those are cleared or marked as printed there, so they do not show up twice.
 * Commands that just pass time print nothing, and what happens during them appears in the next
 * record. A failed expectation prints a record and ends the run.
 */
#include "app/ScriptRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/headless/PropertyProbe.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/HostActivity.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A transcript line shows a text's line breaks as "\n", as scripts write them.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// The engine is left holding a pointer to audio_ and a callback that uses this object, so the
// runner must stay at its address, and the destructor has to withdraw both before the members go.
ScriptRunner::ScriptRunner(AppContext& context, engine::Engine& engine, platform::RecordingUrlOpener& links,
                           bool json)
    : context_(context), engine_(engine), json_(json), links_(links) {
    engine::AudioOutput::Install(engine_, &audio_);
    engine_.SetHostCallbacks(&context_.Callbacks());
    engine_.SetTapObserver([this](const std::string& path, engine::TapOutcome outcome) {
        // inputVerb_ is read when an outcome arrives, not when the observer is set; Execute relies
        // on that to name swipes.
        Note(fmt::format("{} {}: {}", inputVerb_, path, engine::TapOutcomeName(outcome)));
    });
}

ScriptRunner::~ScriptRunner() {
    engine_.SetTapObserver(nullptr);
    engine::AudioOutput::Install(engine_, nullptr);
}

void ScriptRunner::Step() {
    engine_.Step(kFrame);
    // The clock moves by the same step as the engine, so both agree on how much time a script has
    // taken. Without a fake clock the pointer is null and nothing is advanced here.
    if (platform::FakeClock* clock = context_.FakeClock()) {
        clock->Advance(std::chrono::duration<double>(kFrame));
    }
    context_.Host().Poll();
}

void ScriptRunner::Note(const std::string& text) {
    notes_.push_back(text);
}

void ScriptRunner::TypeInto(const std::string& path, const std::string& text) {
    engine::Object* object = engine_.Find(path);
    auto* field = object != nullptr ? object->GetComponent<engine::InputField>() : nullptr;
    // A field that was found implies an object that was found, so the second test cannot reach a
    // null object. A failure is just noted, and the script goes on.
    if (field == nullptr || !object->ActiveInHierarchy()) {
        Note(fmt::format("type {}: {}", path,
                         object == nullptr  ? "not found"
                         : field == nullptr ? "no input field"
                                            : "inactive"));
        return;
    }
    field->Type(text);
    // The text is read back, so the note shows what the field now holds and not what was asked
    // for.
    Note(fmt::format("type {}: {}", path, OneLine(field->GetText())));
}

std::vector<std::string> ScriptRunner::TakeCalls() {
    std::vector<std::string> calls;
    if (const platform::DesktopHost* host = context_.DesktopHost()) {
        // The host's list is left as it is, and callsPrinted_ marks how far it has been printed:
        // with 3 printed and 5 in the list, the calls at index 3 and 4 are returned and the mark
        // moves to 5.
        for (; callsPrinted_ < host->Calls().size(); ++callsPrinted_) {
            const auto& call = host->Calls()[callsPrinted_];
            calls.push_back(platform::DescribeCall(call.method, call.arguments));
        }
    }
    return calls;
}

std::vector<std::string> ScriptRunner::TakeOpened() {
    // This counts on the list of links not shrinking, since the start is an offset kept from the
    // last call.
    std::vector<std::string> opened(links_.opened.begin() + static_cast<std::ptrdiff_t>(linksPrinted_),
                                    links_.opened.end());
    linksPrinted_ = links_.opened.size();
    return opened;
}

int ScriptRunner::Run(const engine::RunScript& script, const std::string& scriptName) {
    for (const engine::ScriptCommand& command : script.commands) {
        // False comes from a failed expectation alone. A quit, whether by the script or by the
        // game, ends the run with 0 and leaves later commands unrun.
        if (!Execute(command, scriptName)) {
            return 1;
        }
        if (command.verb == engine::ScriptVerb::Quit || engine_.QuitRequested()) {
            break;
        }
    }
    return 0;
}

bool ScriptRunner::Execute(const engine::ScriptCommand& command, const std::string& scriptName) {
    using engine::ScriptVerb;
    switch (command.verb) {
        case ScriptVerb::Frames:
            for (int i = 0; i < command.frames && !engine_.QuitRequested(); ++i) {
                Step();
            }
            return true;
        case ScriptVerb::Wait: {
            // Whole frames, the last one reaching or passing the time asked for.
            auto frames = static_cast<long>(std::ceil(command.seconds / kFrame - 1e-6));
            for (long i = 0; i < frames && !engine_.QuitRequested(); ++i) {
                Step();
            }
            return true;
        }
        case ScriptVerb::Tap:
            engine_.Tap(command.path);
            Step();
            Print("tap", command.line);
            return true;
        case ScriptVerb::Swipe:
            engine_.Swipe(command.path, command.direction);
            // The observer puts this word into its notes, so it is switched for the step that
            // delivers the swipe and set back before a later tap can be reported.
            inputVerb_ = "swipe";
            Step();
            inputVerb_ = "tap";
            Print("swipe", command.line);
            return true;
        case ScriptVerb::Type:
            TypeInto(command.path, command.text);
            Step();
            Print("type", command.line);
            return true;
        case ScriptVerb::Back:
            engine_.PressBack();
            Step();
            Print("back", command.line);
            return true;
        case ScriptVerb::Pause:
        case ScriptVerb::Resume:
            engine_.NotifyApplicationPause(command.verb == ScriptVerb::Pause);
            Step();
            Print(command.verb == ScriptVerb::Pause ? "pause" : "resume", command.line);
            return true;
        case ScriptVerb::Host:
            context_.Callbacks().Push({"VantrelCMS", command.path, command.text});
            Step();
            Print("host", command.line);
            return true;
        case ScriptVerb::ExpectActive:
        case ScriptVerb::ExpectInactive:
        case ScriptVerb::ExpectText:
        case ScriptVerb::ExpectProp: {
            // This looks at the state the last step left; no frame is run, and an expectation that
            // holds prints nothing.
            std::string failure = Check(command);
            if (failure.empty()) {
                return true;
            }
            Note(fmt::format("{}:{}: {}", scriptName, command.line, failure));
            Print("failure", command.line);
            return false;
        }
        case ScriptVerb::Shot:
            if (!Shot(command.path)) {
                Note(fmt::format("{}:{}: the shot {} could not be written", scriptName, command.line,
                                 command.path));
            }
            Print("shot", command.line);
            return true;
        case ScriptVerb::Screen:
        case ScriptVerb::Quit:
            Print(command.verb == ScriptVerb::Screen ? "screen" : "quit", command.line);
            return true;
    }
    return true;
}

std::string ScriptRunner::Check(const engine::ScriptCommand& command) const {
    const engine::Object* object = engine_.Find(command.path);
    // A missing object fails ExpectInactive too: the object has to exist and be inactive.
    if (!object) {
        return fmt::format("expected \"{}\", which does not exist", command.path);
    }
    if (command.verb == engine::ScriptVerb::ExpectActive) {
        return object->ActiveInHierarchy() ? std::string()
                                           : fmt::format("expected \"{}\" to be active", command.path);
    }
    if (command.verb == engine::ScriptVerb::ExpectProp) {
        return engine::CheckProperty(*object, command.property, command.text);
    }
    if (command.verb == engine::ScriptVerb::ExpectInactive) {
        return !object->ActiveInHierarchy() ? std::string()
                                            : fmt::format("expected \"{}\" to be inactive", command.path);
    }
    // The other three verbs have returned by now, so this is ExpectText. The whole text is
    // compared with its real line breaks; OneLine serves the message alone.
    const engine::Text* text = object->GetComponent<engine::Text>();
    if (!text) {
        return fmt::format("expected a text on \"{}\", which has none", command.path);
    }
    if (text->GetText() != command.text) {
        return fmt::format("expected \"{}\" to read \"{}\", it reads \"{}\"", command.path,
                           OneLine(command.text), OneLine(text->GetText()));
    }
    return {};
}

bool ScriptRunner::Shot(const std::filesystem::path& file) {
    // The renderer is opened at the first shot and kept for later ones, so a script that takes no
    // shots does not ask for the media module.
    if (!frameShots_) {
        MediaModule* media = MediaModule::Get();
        if (media == nullptr) {
            return false;
        }
        frameShots_ = media->OpenShots(context_.Resources());
    }
    return frameShots_->Save(engine_, file);
}

void ScriptRunner::Print(const std::string& event, int line) {
    // The number goes up with each shot saved this way, quit included: if the third is for a
    // swipe, its file is 0003-swipe.png. The shot comes before the errors are collected, so an
    // error logged while drawing lands in this record.
    if (!shotFolder_.empty() && event != "shot" && event != "screen" && event != "failure") {
        Shot(shotFolder_ / fmt::format("{:04}-{}.png", ++shots_, event));
    }
    engine::ScreenModel model = engine::ScreenModel::Capture(engine_);
    std::vector<std::string> errors = errors_.Texts(platform::LogChannel::Error);
    errors_.Clear();
    std::vector<std::string> audio = audio_.TakeDescriptions();
    std::vector<std::string> calls = TakeCalls();
    std::vector<std::string> opened = TakeOpened();
    if (json_) {
        nlohmann::json out{{"event", event},
                           {"line", line},
                           {"frame", engine_.FrameCount()},
                           {"scene", model.scene},
                           {"notes", notes_},
                           {"buttons", model.buttons},
                           {"errors", errors},
                           {"audio", audio},
                           {"calls", calls},
                           {"opened", opened},
                           {"texts", nlohmann::json::array()}};
        for (const engine::ScreenModel::Label& label : model.labels) {
            out["texts"].push_back({{"path", label.path}, {"text", label.text}});
        }
        fmt::print("{}\n", out.dump());
    } else {
        fmt::print("== {} (line {}, frame {})\n", event, line, engine_.FrameCount());
        for (const std::string& note : notes_) {
            fmt::print("{}\n", note);
        }
        fmt::print("scene: {}\n", model.scene);
        for (const engine::ScreenModel::Label& label : model.labels) {
            fmt::print("text {}: {}\n", label.path, OneLine(label.text));
        }
        for (const std::string& button : model.buttons) {
            fmt::print("button {}\n", button);
        }
        for (const std::string& played : audio) {
            fmt::print("audio {}\n", played);
        }
        for (const std::string& call : calls) {
            fmt::print("call {}\n", call);
        }
        for (const std::string& link : opened) {
            fmt::print("open {}\n", link);
        }
        for (const std::string& error : errors) {
            fmt::print("error: {}\n", error);
        }
    }
    notes_.clear();
    // Output to a pipe or file is buffered, so without the flush a reader would get the record
    // late.
    std::fflush(stdout);
}

}  // namespace app
