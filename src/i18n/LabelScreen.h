#pragma once
// A localized screen described by a table of its labels: `Self::kLabels` lists, in registration
// order, each label's setting name, its field and the interface string it shows (null for a label
// that only follows the font). Registering, the font pass and the text pass all read that table.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SettingTable.h"
#include "i18n/LanguageBase.h"

namespace TemplateStory {

template <typename Self>
struct ScreenLabel {
    const char* setting;
    engine::Ref<engine::Text> Self::*field;
    const std::string* text;
};

template <typename Self>
class LabelScreen : public LanguageBase {
public:
    void SetList() override {
        Inicijalizacija();
        for (const ScreenLabel<Self>& label : Self::kLabels) {
            Register(self().*label.field);
        }
    }
    void OnLanguageChange() override {
        SetFont();
        for (const ScreenLabel<Self>& label : Self::kLabels) {
            if (label.text) {
                Write(self().*label.field, *label.text);
            }
        }
    }

    static void RegisterSettings(engine::SettingTable& table) {
        for (const ScreenLabel<Self>& label : Self::kLabels) {
            table.Add(label.setting, label.field);
        }
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace TemplateStory
