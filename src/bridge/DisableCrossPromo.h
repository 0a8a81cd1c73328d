#pragma once
// Marks a promotion for other games: its picture and button go off and its child goes when it is
// created.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace TemplateStory {

class DisableCrossPromo : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.DisableCrossPromo";

    // Each optional.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Object> child;

    void Awake() override;

    static void RegisterSettings(engine::SettingTable& table);
};

}  // namespace TemplateStory
