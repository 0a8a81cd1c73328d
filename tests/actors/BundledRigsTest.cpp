// The bundled rigs and outfits hold every object, layer, trigger and asset that the code and the
// bundled catalogue address.
#include <gtest/gtest.h>

#include "actors/ActorControl.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "progress/GlobalVariables.h"
#include "support/GameScene.h"

namespace {

using namespace TemplateStory;

// Each test gets its own game, with the bundled folders copied into that game's content folder, so
// the checks run on the real assets without working in the source tree.
class BundledRigsTest : public ::testing::Test {
protected:
    BundledRigsTest() {
        // The recursive copy creates the target folder itself but not its parent, so
        // "TemplateStory" has to exist first.
        std::filesystem::create_directories(game.content.Path() / "TemplateStory");
        for (const char* folder : {"Layouts", "Animations", "Outfits", "XML", "Fonts"}) {
            std::filesystem::copy(testsupport::SourceDir() / "content/TemplateStory" / folder,
                                  game.content.Path() / "TemplateStory" / folder,
                                  std::filesystem::copy_options::recursive);
        }
        // Comes after the copies, so that the files are in place when the scene loads.
        game.Load("SpringDemo");
    }

    // Throws instead of returning null, so a missing object fails the test with its path, and
    // callers can chain on the reference.
    engine::Object& At(const std::string& path) {
        engine::Object* object = game.engine.Find(path);
        if (object == nullptr) {
            throw std::runtime_error("no " + path);
        }
        return *object;
    }

    testsupport::GameScene game;
};

TEST_F(BundledRigsTest, BothRigsHaveTheirCatalogueLayersTriggersAndPieces) {
    // Errors logged while the scene loaded fail here first; comparing with an empty list prints
    // their texts.
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error), std::vector<std::string>{});
    for (const char* name : {"Me", "Hiro"}) {
        engine::Object& rig = At(std::string("Actors/") + name + "/" + name);
        auto* control = rig.GetComponent<ActorControl>();
        // ASSERT rather than EXPECT, because the checks below dereference the control and the
        // animator.
        ASSERT_TRUE(control && control->myActorData) << name;
        auto* animator = rig.GetComponent<engine::Animator>();
        ASSERT_TRUE(animator && animator->Controller()) << name;
        auto has = [&](const std::string& parameter, engine::ParameterType type) {
            for (const auto& p : animator->Controller()->parameters) {
                // Name and type must both match: a Bool named like an emotion does not pass as its
                // trigger.
                if (p.name == parameter && p.type == type) {
                    return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(has("IsOpen", engine::ParameterType::Bool)) << name;
        for (std::string_view emotion : GlobalEnum::Names<GlobalEnum::ActorEmotion>()) {
            EXPECT_TRUE(has(std::string(emotion), engine::ParameterType::Trigger)) << name << " " << emotion;
            // An emotion needs an entry in the rig's own data, and each layer named there has to
            // exist in the animator along with a "Trigger_" parameter of its own.
            const auto* layers = control->myActorData->dicEmoParameter.Find(emotion);
            ASSERT_TRUE(layers) << name << " " << emotion;
            for (const std::string& layer : *layers) {
                int index = animator->GetLayerIndex(layer);
                ASSERT_GE(index, 0) << name << " " << layer;
                // At rest the layers listed for Neutral weigh 1 and those of other emotions 0. A
                // layer listed under both would be expected to be 1 and 0, so this also requires
                // that Neutral shares no layer with another emotion.
                EXPECT_FLOAT_EQ(animator->GetLayerWeight(index), emotion == "Neutral" ? 1 : 0)
                    << name << " " << layer;
                EXPECT_TRUE(has("Trigger_" + layer, engine::ParameterType::Trigger)) << name << " " << layer;
            }
        }
        ASSERT_GE(animator->GetLayerIndex("Talk"), 0) << name;
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(animator->GetLayerIndex("Talk")), 0);
        for (std::string_view part : ActorControl::OutfitParts()) {
            engine::Object* piece = rig.FindChild("OUTFIT_" + std::string(part));
            EXPECT_TRUE(piece && piece->GetComponent<engine::SpriteMeshRenderer>()) << name << " " << part;
        }
        EXPECT_TRUE(rig.FindChild("AC_Hair")) << name;
    }
    // From here on the checks concern Hiro alone.
    EXPECT_GE(At("Actors/Hiro/Hiro").GetComponent<engine::Animator>()->GetLayerIndex("HandInPocket"), 0);
    EXPECT_TRUE(At("Actors/Hiro/Hiro").GetComponent<ActorControl>()->isMan);
    // At throws when the path is missing, so this demands that the object exists and starts
    // inactive.
    EXPECT_FALSE(At("Actors/Hiro/Hiro/BONE_Hips/BONE_Spine_1/BONE_Spine_2/BONE_Spine_3/BONE_Neck/BONE_Head/"
                    "SPRITE_Hiroki_Slem")
                     .ActiveSelf());
}

TEST_F(BundledRigsTest, MeHasEveryHairPieceOfTheCatalogueSkinWingsAndBow) {
    ActorControl& me = *At("Actors/Me/Me").GetComponent<ActorControl>();
    std::vector<std::string> pieces;
    for (const auto& piece : me.listHair) {
        pieces.push_back(piece->Name());
    }
    for (const auto& [id, hair] : GlobalVariables::storyBook->dicHairType) {
        for (const std::string& name : {hair.back, hair.front, hair.side}) {
            // The text "null" stands for a piece that a hair type does not have, so it is skipped
            // rather than searched for.
            if (name != "null") {
                EXPECT_NE(std::find(pieces.begin(), pieces.end(), name), pieces.end()) << id << " " << name;
            }
        }
    }
    // The order counts: SKIN_Legs has to be the first entry. An empty list gives "", which fails
    // the comparison instead of calling front() on nothing.
    EXPECT_EQ(me.listOfSkin.size() >= 1 ? me.listOfSkin.front()->Name() : "", "SKIN_Legs");
    EXPECT_TRUE(At("Actors/Me/Me/SKIN_Head").CompareTag("skin"));
    EXPECT_GE(me.listOfWings.size(), 2u);
    EXPECT_FALSE(At("Actors/Me/Me/SpriteMeshes/Body/SPRITE_Me_Weapon").ActiveSelf());
    EXPECT_TRUE(me.eyeLeft && me.eyeRight);
}

TEST_F(BundledRigsTest, EveryOutfitAndAccessoryOfTheCatalogueAndTheTestWalkHasItsAssets) {
    const std::string folder = GlobalVariables::projectName + "/Outfits/Fablewood/";
    // These names are checked whether or not the catalogue has them; the loop below adds the
    // catalogue's own. A name present in both is merely looked up twice.
    std::vector<std::string> outfits{"Costume01", "Costume02", "Costume03", "Costume04", "Costume05", "Naked",
                                     "Costume06", "Costume07", "Costume08", "Costume09", "Costume10"};
    for (const auto& [id, clothes] : GlobalVariables::storyBook->dicClothesType) {
        outfits.push_back(clothes.name);
    }
    for (const std::string& outfit : outfits) {
        // The outfit name appears twice in the path: "Costume04" is looked up as
        // "Costume04/OutfitCostume04_Body" below the folder.
        EXPECT_TRUE(game.resources.FindSpriteMesh(folder + outfit + "/Outfit" + outfit + "_Body")) << outfit;
    }
    for (const char* part : {"UpperArmUp_L", "UpperArmUp_R"}) {
        EXPECT_TRUE(game.resources.FindSpriteMesh(folder + "Costume04/OutfitCostume04_" + part)) << part;
    }
    for (const auto& [id, accessory] : GlobalVariables::storyBook->dicHairAccessories) {
        // Checks both directions: an accessory named "None" must have no mesh, and any other name
        // must have one.
        EXPECT_EQ(game.resources.FindSpriteMesh(folder + "HairAccessories/" + accessory.name).has_value(),
                  accessory.name != "None")
            << accessory.name;
    }
    // Kept last so that it also catches errors logged during the lookups above, besides those from
    // loading the scene.
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error), std::vector<std::string>{});
}

}  // namespace
