#pragma once
// Marks a control that would reopen the consent question: this system removes it when it starts.
#include <string_view>

#include "engine/core/Component.h"

namespace TemplateStory {

class DisableNotEU : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.DisableNotEU";

    void Awake() override;
    // The host asks again; never reached, as the object is gone first.
    void OpenPanelForPersonalized();

    static void RegisterMethods(engine::MethodTable& table);
};

}  // namespace TemplateStory
