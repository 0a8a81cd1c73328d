// Action texts come from scene files written by story authors: any name with any parameters, run
// on the bundled story scene, must end in its effect or an error log, never a crash.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/layout/LayoutLoader.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "playback/ActionManager.h"
#include "progress/GlobalVariables.h"
#include "shell/GameComponents.h"
#include "story/ActionStory.h"
#include "support/PlatformFakes.h"

namespace {

struct Game : testsupport::PlatformFakes {
    Game() {
        TemplateStory::RegisterGameComponents(engine.Registry());
        platform::Services::Install(Services(&resources));
        TemplateStory::GlobalVariables::storyBook = std::make_unique<TemplateStory::StoryBook>();
        TemplateStory::GlobalVariables::storyBook->listChapter.emplace_back();
        engine::LayoutLoader(resources).Load(engine, "TemplateStory/Layouts/StoryScene");
        engine.Step(1.0 / 60);
        actions = engine.Find("Aplikacija")->GetComponent<TemplateStory::ActionManager>();
    }

    platform::Resources resources{TEMPLATESTORY_SOURCE_DIR "/content"};
    engine::Engine engine;
    TemplateStory::ActionManager* actions = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::LogCapture quiet;  // keeps the errors off the console
    // Rebuilt now and then: chat messages add objects, and the scene would grow without end.
    static std::unique_ptr<Game> fresh;
    static int runs = 0;
    if (runs++ % 2000 == 0) {
        fresh.reset();
        fresh = std::make_unique<Game>();
    }
    Game& game = *fresh;
    quiet.Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Several actions in one attribute are separated by "#", as in the scene files.
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('#', start), text.size());
        game.actions->DoAction(TemplateStory::ActionStory(text.substr(start, end - start)));
        start = end + 1;
    }
    game.engine.Step(0.6);
    game.engine.Step(0.6);
    return 0;
}
