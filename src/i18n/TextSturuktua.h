#pragma once
// One label of a localized screen, with the font it had when it was registered: every later font
// choice starts from that one, so a label gets its own font back when a language needs no substitute.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace TemplateStory {

class TextSturuktua {
public:
    // Registers `text` (which may be none), remembering its current font.
    explicit TextSturuktua(const engine::Ref<engine::Text>& text);

    // The label's font = the one the current language needs for fontStart.
    void SetFont();

    engine::Ref<engine::Text> textGUI;
    std::string fontStart;
};

}  // namespace TemplateStory
