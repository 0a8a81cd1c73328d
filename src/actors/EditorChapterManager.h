#pragma once
// The avatar editor: one page list per feature built from the avatar catalogue, the avatar rig in
// the saved look, every swipe or colour tap shown on the rig at once, and the six choices stored as
// the avatar settings only when the player confirms.
#include <string>
#include <string_view>

#include "actors/ActorControl.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageSnapList.h"
#include "engine/ui/Text.h"
#include "story/StoryBook.h"

namespace TemplateStory {

class EditorChapterManager final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.EditorChapterManager";

    engine::Ref<engine::PageSnapList> snapHairType, snapHairColor, snapSkinColor, snapWingsColor,
        snapClothesType, snapHairAccessories;
    std::string hairVivid, hairHard;  // material names, kept for the scene
    engine::Ref<ActorControl> actorMe;
    engine::Ref<engine::Button> btnReset;
    engine::Ref<engine::Text> textMyAvatarName;
    std::string chooseHairType = "0", chooseSkinColor = "0", chooseWingsColor = "0", chooseHairColor = "0",
                chooseClothesType = "0", chooseHairAccessories = "0";
    int pageHairType = 0, pageClothes = 0, pageAccessories = 0;

    void Awake() override;
    void Start() override;

    void OnScrollSnapHairType(int page);
    void OnScrollSnapClothesType(int page);
    void OnScrollSnapHairAccessories(int page);
    void ColorPickerHair(engine::Button* button);
    void ColorPickerSkin(engine::Button* button);
    void ColorPickerWings(engine::Button* button);
    void StartSetHairType();
    void StartSetClothesType();
    void StartSetHairAccessories();
    void SetAllParamOK();
    // `field` holds the typed name: an InputField, or else a Text.
    void SetMyAvatarName(engine::Object* field);
    void SetBtnMyAvatarName();
    void SetStartParameter();

    static void RegisterSettings(engine::SettingTable& table);
    static void RegisterMethods(engine::MethodTable& table);

private:
    void BuildLists();
    // The page (or colour slot) of `list` that shows `id`.
    static void ScrollToChoice(engine::PageSnapList* list, const std::string& id);
    template <typename T, typename Apply>
    void OnPage(int page, int& remembered, const engine::PageSnapList* list, std::string_view log,
                std::string& choice, const T* (StoryBook::*lookup)(std::string_view) const,
                std::string_view feature, Apply apply);
    void PickColour(const engine::Button* button, std::string& choice,
                    const MyColor* (StoryBook::*lookup)(std::string_view) const, std::string_view feature,
                    void (ActorControl::*apply)(const MyColor&));
};

}  // namespace TemplateStory
