#pragma once
// Placed on a label whose scene text is Arabic or Persian: when it first becomes active, the label
// shows its text shaped (letters joined, drawing order), with the diacritics and digits flags given.
#include "engine/core/Component.h"

namespace engine {
class SettingTable;
}

namespace TemplateStory {

class ArabicFixedLabel final : public engine::Component {
public:
    bool showTashkeel = true;     // keep the vowel marks
    bool useHinduNumbers = true;  // Arabic-Indic digits

    void Start() override;
    static void RegisterSettings(engine::SettingTable& table);
};

}  // namespace TemplateStory
