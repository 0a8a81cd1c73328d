#pragma once
// The options panel: the sound switch, the language buttons, the name entry and the two consent
// switches. It keeps no settings of its own; each control forwards to the owner of its setting and
// the panel only keeps its pictures and switches in step. Every opening re-reads them.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace TemplateStory {

class AplicationOptionController : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.AplicationOptionController";

    engine::Ref<engine::Image> soundButton;
    engine::Ref<engine::Image> curentlanguageImage;
    engine::Ref<engine::Object> btnLanguageHolder;  // one button per language, named by its code
    std::string sprtSoundOn;
    std::string sprtSoundOff;
    engine::Ref<engine::InputField> inputName;
    engine::Ref<engine::Toggle> gdprToggle;  // optional
    engine::Ref<engine::Toggle> ccpaToggle;  // optional

    void OnEnable() override;

    void SetSound();
    void SetSoundOn();
    void SetSoundOff();
    void SetLanguage(engine::Object* button);
    void SetName(engine::InputField* text);
    void GDPROnToggle();
    void CCPAOnToggle();
    void RateApp() {}
    void SetStartSound();
    void SetStartLanguage();
    // The switches take the stored answers without reporting a change: opening the panel makes no
    // host call.
    void SetConsents();

    static void RegisterSettings(engine::SettingTable& table);
    static void RegisterMethods(engine::MethodTable& table);

private:
    void ShowSound(const std::string& sprite);

    bool opened_ = false;
};

}  // namespace TemplateStory
