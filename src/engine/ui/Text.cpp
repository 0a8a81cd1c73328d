/*
 * Registers the settings of a text by name, with the base class adding the colour it shares with
 * other graphics.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::RegisterSettings(SettingTable& table) {
    Graphic::RegisterSettings(table);
    table.Add("text", &Text::text_);
    table.Add("font", &Text::font_);
    table.Add("fontStyle", &Text::fontStyle_);
    table.Add("fontSize", &Text::fontSize_);
    table.Add("alignment", &Text::alignment_);
    table.Add("richText", &Text::richText_);
}

}  // namespace engine
