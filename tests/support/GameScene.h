#pragma once
// A running game for behaviour tests: an engine with the engine's and the game's component types,
// installed for the game's static lookups; a temporary content folder that layouts and animator
// controllers are written into; the platform fakes (an in-memory store, the desktop host on a fake
// clock), a recording link opener and a log capture as the platform services; fresh static holders.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/layout/LayoutLoader.h"
#include "platform/HostActivity.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"
#include "shell/SceneLookup.h"
#include "support/Paths.h"
#include "support/PlatformFakes.h"

namespace testsupport {

class GameScene : public PlatformFakes {
public:
    GameScene();
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // Writes a file of the content folder: "TemplateStory/Layouts/MainMenu.xml".
    void Write(const std::string& relative, const std::string& text);
    // Writes the layout of `scene`.
    void WriteLayout(const std::string& scene, const std::string& xml);
    // Loads `scene` (of the build list "Loading", "MainMenu", "EditorCharacter", "EndMenu",
    // "SpringDemo", then any other loaded) and steps once, so that it is active.
    void Load(const std::string& scene);
    void Step(int frames = 1);
    // The desktop host's calls so far as "method(arguments)", oldest first.
    std::vector<std::string> HostCalls() const;
    // From now on every host call fails, as on a platform without the host.
    void FailHost();

    TempDir content;
    platform::Resources resources{content.Path()};
    platform::RecordingUrlOpener urls;
    platform::LogCapture log{platform::LogChannel::Info};
    engine::Engine engine;

private:
    void Install(platform::HostActivity& host);

    platform::AbsentHost absent_;
    engine::LayoutLoader loader_{resources};
    platform::Services previous_;
    TemplateStory::SceneLookup::Scope lookup_{engine};
};

}  // namespace testsupport
