/*
 * On Start, replaces the text of the Text component on the same object with its shaped form, once;
 * text written later is not shaped here, and an object without a Text is left alone.
 */
#include "i18n/ArabicFixedLabel.h"

#include "engine/core/Object.h"
#include "engine/core/SettingTable.h"
#include "engine/ui/Text.h"
#include "platform/Text.h"

namespace TemplateStory {

void ArabicFixedLabel::Start() {
    if (auto* label = Owner().GetComponent<engine::Text>()) {
        label->SetText(platform::text::Shape(label->GetText(), showTashkeel, useHinduNumbers));
    }
}

void ArabicFixedLabel::RegisterSettings(engine::SettingTable& table) {
    table.Add("showTashkeel", &ArabicFixedLabel::showTashkeel);
    table.Add("useHinduNumbers", &ArabicFixedLabel::useHinduNumbers);
}

}  // namespace TemplateStory
