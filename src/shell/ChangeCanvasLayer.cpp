/*
 * Sets the sorting order of one canvas to 0 or 20 through two bound methods that take no argument;
 * with no canvas set, a call does nothing.
 */
#include "shell/ChangeCanvasLayer.h"

namespace TemplateStory {

void ChangeCanvasLayer::SetOrder(int order) {
    if (currentCanvas) {
        currentCanvas->SetSortingOrder(order);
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
