#pragma once
// The localized screens: each knows its labels and which interface string each one shows.
#include <array>

#include "i18n/LabelScreen.h"

namespace TemplateStory {

class Language_EditorCharacter final : public LabelScreen<Language_EditorCharacter> {
public:
    engine::Ref<engine::Text> hairStyle, hairColor, hairAccessories, skinColor, wingsColor, outfits;
    static const std::array<ScreenLabel<Language_EditorCharacter>, 6> kLabels;
    void Awake() override;
};

class Language_EndMenu final : public LabelScreen<Language_EndMenu> {
public:
    engine::Ref<engine::Text> end, moreGames, watchVideo;
    static const std::array<ScreenLabel<Language_EndMenu>, 3> kLabels;
    void Awake() override;
};

class Language_InsertName final : public LabelScreen<Language_InsertName> {
public:
    engine::Ref<engine::Text> insertName;
    static const std::array<ScreenLabel<Language_InsertName>, 1> kLabels;
};

// The sound label shows the switch's state at the moment of the change.
class Language_Options final : public LabelScreen<Language_Options> {
public:
    engine::Ref<engine::Text> languages, rate, setName, sound, settings;
    static const std::array<ScreenLabel<Language_Options>, 5> kLabels;
    void OnLanguageChange() override;
};

class Language_StartLanguage final : public LabelScreen<Language_StartLanguage> {
public:
    engine::Ref<engine::Text> chooseLanguage;
    static const std::array<ScreenLabel<Language_StartLanguage>, 1> kLabels;
};

// The share button follows the font and keeps its scene text.
class Language_PopUpShare final : public LabelScreen<Language_PopUpShare> {
public:
    engine::Ref<engine::Text> btnShare;
    static const std::array<ScreenLabel<Language_PopUpShare>, 1> kLabels;
};

// Pop-ups without labels of their own: a language change leaves them as they are.
class Language_PopUpAlert final : public LabelScreen<Language_PopUpAlert> {
public:
    static const std::array<ScreenLabel<Language_PopUpAlert>, 0> kLabels;
};

class Language_PopUpTemplate final : public LabelScreen<Language_PopUpTemplate> {
public:
    static const std::array<ScreenLabel<Language_PopUpTemplate>, 0> kLabels;
};

}  // namespace TemplateStory
