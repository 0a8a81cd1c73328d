/*
 * Assembles a game in the order its parts depend on: component types, scene builder and host
 * callbacks come before the first scene, which is built with them. The player then calls Step for
 * each frame and Leave at the end.
 */
#include "app/PlaySession.h"

#include <fmt/format.h>

#include "engine/core/BuildList.h"
#include "engine/layout/EngineComponents.h"
#include "progress/GlobalVariables.h"
#include "shell/GameComponents.h"

namespace app {

PlaySession::PlaySession(const AppOptions& options, const std::string& language)
    : context_(options), loader_(context_.Resources()) {
    engine::RegisterEngineComponents(engine_.Registry());
    TemplateStory::RegisterGameComponents(engine_.Registry());
    engine_.SetSceneBuilder(loader_.Builder());
    engine_.SetHostCallbacks(&context_.Callbacks());
    // Stored before the first scene loads, so that scene can already use it; an empty code leaves
    // the stored choice alone.
    if (!language.empty()) {
        TemplateStory::GeneralGlobalVariables::SetMyLanguge(language);
    }
    std::optional<engine::BuildList> list = engine::BuildList::Load(context_.Resources());
    // Returning here leaves `started_` false with no scene loaded, which callers check before
    // playing.
    if (!list || list->Size() == 0) {
        fmt::print(stderr, "No scenes to play: {} has no build list\n", options.content.string());
        return;
    }
    engine_.SetBuildList(std::move(*list));
    engine_.LoadScene(0);
    started_ = true;
}

void PlaySession::Step(double dt) {
    engine_.Step(dt);
    context_.Host().Poll();
}

bool PlaySession::Leave() {
    engine_.NotifyApplicationPause(true);
    return context_.Store().Save();
}

}  // namespace app
