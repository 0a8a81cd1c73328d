#pragma once
// A running game for the players: the services, the engine with every component type, the scenes of
// the build list, started at its first scene (the loading screen in the bundled story).
#include <memory>
#include <string>

#include "app/AppContext.h"
#include "engine/core/Engine.h"
#include "engine/layout/LayoutLoader.h"
#include "shell/SceneLookup.h"

namespace app {

class PlaySession {
public:
    // False in `started` (with a line on standard error) when the content has no scenes.
    PlaySession(const AppOptions& options, const std::string& language);

    bool Started() const { return started_; }
    AppContext& Context() { return context_; }
    engine::Engine& Engine() { return engine_; }
    // One frame step of `dt` seconds, the host kept in time.
    void Step(double dt);
    // As when a phone app is left: the pause notice (the game saves its place), then the store is
    // committed. False when the store could not keep it.
    bool Leave();

private:
    AppContext context_;
    engine::Engine engine_;
    TemplateStory::SceneLookup::Scope lookup_{engine_};  // the game's static lookups reach this engine
    engine::LayoutLoader loader_;
    bool started_ = false;
};

}  // namespace app
