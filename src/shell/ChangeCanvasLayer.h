#pragma once
// Moves a canvas in front of (sorting order 20) or behind (0) the others.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingTable.h"
#include "engine/ui/Canvas.h"

namespace TemplateStory {

class ChangeCanvasLayer : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.ChangeCanvasLayer";

    engine::Ref<engine::Canvas> currentCanvas;

    void SetTo_0() { SetOrder(0); }
    void SetTo_20() { SetOrder(20); }

    static void RegisterMethods(engine::MethodTable& table);
    static void RegisterSettings(engine::SettingTable& table);

private:
    void SetOrder(int order);
};

}  // namespace TemplateStory
