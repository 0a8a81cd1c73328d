#pragma once
// The component on the root of a rigged actor: it blends the rig's face and body from one emotion to
// the next, fades the talking layer in and out, and dresses the rig (outfit pieces, hair, hair
// accessory, colours of hair, skin, wings and eyes, equipment). The controls of the rig test scene
// live here too. Emotions are layer lists of the rig's catalogue entry.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/ActorControlLayers.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/media/SpriteMeshRenderer.h"
#include "engine/media/SpriteRenderer.h"
#include "platform/Log.h"
#include "story/ActorData.h"
#include "story/GlobalEnum.h"

namespace engine {
class Animator;
}

namespace TemplateStory {

class ActorControl final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.ActorControl";
    // The outfit parts in the order they are dressed.
    static const std::vector<std::string_view>& OutfitParts();

    GlobalEnum::ActorEmotion emoCurrent = GlobalEnum::ActorEmotion::Neutral;
    GlobalEnum::ActorEmotion emoToChange = GlobalEnum::ActorEmotion::Neutral;
    std::optional<std::vector<std::string>> listEmoCurrent;
    std::optional<std::vector<std::string>> listEmoToChange;
    std::vector<engine::Ref<engine::Object>> listOfParticles;
    std::vector<engine::Ref<engine::Object>> listOfHairAccessoriesParticles;
    bool isMan = false;
    engine::Ref<engine::Animator> anim;
    engine::Vec3 startPosition;
    std::optional<ActorData> myActorData;
    float speed = 4;
    std::string singleLayer = "none";
    float singleLayerSpeed = 1;
    std::string hairVivid, hairHard;  // material names
    std::vector<engine::Ref<engine::Object>> listOfSkin, listOfWings, listHair;
    engine::Ref<engine::SpriteRenderer> eyeLeft, eyeRight;
    static inline engine::Ref<ActorControl> tempTestActor;
    std::vector<std::string> listTestSkinColor, listTestWingsColor, listTestHairType, listTestAccessories;
    int countSkinColor = 0, countWingsColor = 0, countHairType = 0, countAccessories = 0;
    bool isTalk = false;

    void Awake() override;

    // Emotions and talking.
    void ChangeEmotion(const std::string& name);
    void Talk(bool on);
    void ResetLocalPosition();
    void SetEmoLayer(std::string_view layer, float weight);
    float GetEmoLayer(std::string_view layer) const;
    void SetTriggerAfter();
    void HandInPocket();
    // The position of `name` among the enum's names, or one past the last (logged).
    template <typename E>
    static int GetEnumType(std::string_view name);

    // Dressing.
    void SetClothes(const std::string& outfit);
    void SetClothesPart(std::string_view part, const std::string& outfit);
    void SetAccessories(const HairAccessories& accessory);
    void SetHair(const HairType& hair);
    void SetHairColor(const MyColor& colour);
    void SetHairColorOnObject(const MyColor& colour, engine::Object& piece);
    void SetSkinColor(const MyColor& colour);
    void SetWingsColor(const MyColor& colour);
    void SetEyeColor(const platform::Color& colour);
    void SetRealClothesActorMe(const std::string& unused);
    // One feature of the avatar settings; a stored id the catalogue lacks is reported and skipped.
    enum class Look { HairStyle, SkinColor, WingsColor, HairColor, Outfit, Accessory };
    void ApplyAvatarSetting(Look look);
    void SetMeBowWepon(const std::string& value);
    void SetHiroHelmet(const std::string& value);

    // Controls of the rig test scene.
    void SetTestActor();
    static void RemoveTestActor(ActorControl& rig);
    void SetTestEmo(engine::Object* button);
    void TestTalk(engine::Object* button);
    void RefreshTalk();
    void SetTestClothes(engine::Object* button);
    void SetTestSkinColor();
    void SetWingsColor();
    void SetTestHairType();
    void SetTestAccessories();

    static void RegisterSettings(engine::SettingTable& table);
    static void RegisterMethods(engine::MethodTable& table);

private:
    void CollectMeLists();
    void ShowWingsByProgress();
    engine::Sequence EmotionBlend();
    // One pass of the emotion blend; false, writing nothing, once both weights are through.
    bool EmotionPass();
    engine::Sequence SingleLayerBlend(std::string layer, bool in);
    void FireTrigger(const std::string& name);
    // Steps the rig's test cursor over the catalogue's keys; the key to apply, or none.
    template <typename Map>
    static const std::string* NextTestKey(const Map& catalogue, std::vector<std::string>& keys, int& count);

    ActorControlLayers blend_;  // the emotion layers, and those the running blend writes
};

template <typename E>
int ActorControl::GetEnumType(std::string_view name) {
    auto names = GlobalEnum::Names<E>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    platform::Log::Error("GetEnumType : _{}_", name);
    return static_cast<int>(names.size());
}

}  // namespace TemplateStory
