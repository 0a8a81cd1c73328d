/*
 * Keeps one list of labels per screen, filled by the screen's own SetList when SetFont first finds
 * it absent and reused from then on.
 */
#include "i18n/LanguageBase.h"

namespace TemplateStory {

void LanguageBase::Inicijalizacija() {
    if (!listTextStructura) {
        listTextStructura.emplace();
    }
}

void LanguageBase::SetFont() {
    if (!listTextStructura) {
        SetList();
        Inicijalizacija();  // a screen without labels still counts as registered
    }
    for (TextSturuktua& label : *listTextStructura) {
        label.SetFont();
    }
}

void LanguageBase::Register(const engine::Ref<engine::Text>& label) {
    // The list must already exist, so SetList has to call Inicijalizacija before this.
    listTextStructura->emplace_back(label);
}

void LanguageBase::Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) {
        target->SetText(text);
    }
}

}  // namespace TemplateStory
