#pragma once
// Base of the screen components whose labels follow the interface language. A screen registers its
// labels the first time it is redrawn (capturing their scene fonts), then on every language change
// gives each label its font and then its text.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "i18n/TextSturuktua.h"

namespace TemplateStory {

class LanguageBase : public engine::Component {
public:
    // Fonts first, then this screen's texts.
    virtual void OnLanguageChange() = 0;
    // Inicijalizacija, then registers this screen's labels in order.
    virtual void SetList() = 0;

    // Creates the empty label list when it is absent.
    void Inicijalizacija();
    // Registers the labels on the first call; then gives every registered label its font.
    void SetFont();

    // Absent until the screen registers its labels.
    std::optional<std::vector<TextSturuktua>> listTextStructura;

protected:
    // Registers `label` (which may be none).
    void Register(const engine::Ref<engine::Text>& label);
    // Writes `text` into `label`, if there is one.
    static void Write(const engine::Ref<engine::Text>& label, const std::string& text);
};

}  // namespace TemplateStory
