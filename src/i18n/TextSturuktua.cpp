/*
 * Construct this before any substitute font reaches the label, because the font read then is the
 * input to every later FontFor call.
 */
#include "i18n/TextSturuktua.h"

#include "i18n/LanguageManager.h"

namespace TemplateStory {

TextSturuktua::TextSturuktua(const engine::Ref<engine::Text>& text) : textGUI(text) {
    if (text) {
        fontStart = text->Font();
    }
}

void TextSturuktua::SetFont() {
    if (engine::Text* text = textGUI.Get()) {
        text->SetFont(LanguageManager::FontFor(fontStart));
    }
}

}  // namespace TemplateStory
