#include "playback/ActionManager.h"

#include <fmt/format.h>

#include "actors/ActorManager.h"
#include "engine/core/Object.h"
#include "platform/Log.h"
#include "playback/ActionTable.h"
#include "playback/StoryManager.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

using platform::Log;

void ActionManager::Start() {
    _actorManager = Owner().GetComponent<ActorManager>();
    _storyManager = Owner().GetComponent<StoryManager>();
}

void ActionManager::DoAction(const ActionStory& action) {
    if (!action.function || action.function->empty()) {
        Log::Info("Nema akcije za ovaj deo price!!!");
        return;
    }
    const std::string& name = *action.function;
    const ActionInfo* info = FindAction(name);
    if (info == nullptr) {
        Log::Error("Ne postoji HANDLER za funkciju : " + name);
        return;
    }
    const std::vector<std::string>& p = action.listParameter;
    if (p.size() < static_cast<std::size_t>(info->parameters)) {
        Log::Error(
            fmt::format("Action {} needs {} parameter(s), it has {}", name, info->parameters, p.size()));
        return;
    }
    switch (info->id) {
        case ActionId::ShowChoiceser:
            if (_storyManager) {
                _storyManager->ShowChoiceser();
            }
            break;
        case ActionId::ShowChapterName:
            if (_storyManager) {
                _storyManager->ShowChapterName();
            }
            break;
        case ActionId::NextScene:
            GlobalVariables::SetNextScene(p[0]);
            break;
        case ActionId::Finished:
            GlobalVariables::SetFinished(p[0]);
            break;
        default:
            Log::Debug("Action {} is not carried out yet", name);
            break;
    }
}

}  // namespace TemplateStory
