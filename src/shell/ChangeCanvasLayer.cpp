#include "shell/ChangeCanvasLayer.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace TemplateStory {

void ChangeCanvasLayer::SetOrder(int order) {
    if (auto* canvas = currentCanvas ? currentCanvas->GetComponent<engine::Canvas>() : nullptr) {
        canvas->SetSortingOrder(order);
    }
}

void ChangeCanvasLayer::RegisterMethods(engine::MethodTable& table) {
    table.Add("SetTo_0", &ChangeCanvasLayer::SetTo_0);
    table.Add("SetTo_20", &ChangeCanvasLayer::SetTo_20);
}

void ChangeCanvasLayer::RegisterSettings(engine::SettingTable& table) {
    table.Add("currentCanvas", &ChangeCanvasLayer::currentCanvas);
}

}  // namespace TemplateStory
