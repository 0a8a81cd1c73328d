#include "i18n/LanguageBase.h"

#include "engine/core/Object.h"

namespace TemplateStory {

namespace {

engine::Text* TextOn(const engine::Ref<engine::Object>& label) {
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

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

void LanguageBase::Register(const engine::Ref<engine::Object>& label) {
    listTextStructura->emplace_back(TextOn(label));
}

void LanguageBase::Write(const engine::Ref<engine::Object>& label, const std::string& text) {
    if (engine::Text* target = TextOn(label)) {
        target->SetText(text);
    }
}

}  // namespace TemplateStory
