#include "shell/GameComponents.h"

#include "bridge/InputGate.h"
#include "bridge/VantrelCMS.h"
#include "engine/core/ComponentRegistry.h"
#include "shell/Aplikacija.h"
#include "shell/Menu.h"
#include "shell/MenuManager.h"
#include "shell/PopUpManager.h"
#include "timers/NotificationLogic.h"

namespace TemplateStory {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<VantrelCMS>();
    registry.Register<InputGate>();
    registry.Register<NotificationLogic>();
    registry.Register<Aplikacija>();
    registry.Register<Menu>();
    registry.Register<MenuManager>();
    registry.Register<PopUpManager>();
}

}  // namespace TemplateStory
