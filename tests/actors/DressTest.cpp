// Dressing a rig: outfit pieces, particles, hair and its colour, skin, wings, equipment and the walks
// of the rig test scene.
#include <gtest/gtest.h>

#include "actors/StageScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GlobalVariables.h"

namespace {

using namespace TemplateStory;
using testsupport::StageScene;
using Texts = std::vector<std::string>;

// Loads the rig test scene afresh for each test: googletest builds a new fixture object per
// TEST_F, so a piece renamed or recoloured in one test is back in the next. The helpers take a
// path below "Actors/Me/Me/", so they look at the rig "Me" and not at "Hiro".
class DressTest : public ::testing::Test {
protected:
    DressTest() { scene.Load(); }

    engine::SpriteMeshRenderer& Mesh(const std::string& piece) {
        return *scene.At("Actors/Me/Me/" + piece).GetComponent<engine::SpriteMeshRenderer>();
    }
    // "none" stands for a renderer without a mesh, so an emptied piece can be compared like a
    // named one.
    std::string MeshName(const std::string& piece) {
        const auto& mesh = Mesh(piece).Mesh();
        return mesh ? mesh->name : "none";
    }
    bool Shown(const std::string& piece) { return scene.At("Actors/Me/Me/" + piece).ActiveSelf(); }

    StageScene scene;
};

// Every part but Bow_Left gets a mesh file, so one call covers both outcomes: a part with a file
// ends up with the mesh named after it, and Bow_Left ends up with no mesh while its renderer stays
// enabled and no error is logged.
TEST_F(DressTest, EveryPartLoadsItsOwnAssetAndALackingAssetEmptiesThePieceQuietly) {
    for (std::string_view part : ActorControl::OutfitParts()) {
        if (part != "Bow_Left") {
            scene.WriteMesh("Outfits/Fablewood/Costume07/OutfitCostume07_" + std::string(part));
        }
    }
    scene.Rig().SetClothes("Costume07");
    for (std::string_view part : ActorControl::OutfitParts()) {
        const std::string piece = "OUTFIT_" + std::string(part);
        EXPECT_EQ(MeshName(piece), part == "Bow_Left" ? "none" : "OutfitCostume07_" + std::string(part))
            << part;
        EXPECT_TRUE(Mesh(piece).Enabled()) << part;
    }
    // Fixes the size of the part list, as the loops above would pass over a shorter list without
    // noticing.
    EXPECT_EQ(ActorControl::OutfitParts().size(), 28u);
    EXPECT_EQ(scene.Errors(), Texts{});
}

TEST_F(DressTest, AMissingPieceIsNamedAndTheRestIsDressed) {
    // Renaming the object makes the lookup of "OUTFIT_Hosiery" fail. The parts that merely lack a
    // mesh file add nothing to the errors, which hold the Hosiery line alone.
    scene.At("Actors/Me/Me/OUTFIT_Hosiery").SetName("Gone");
    scene.WriteMesh("Outfits/Fablewood/Costume02/OutfitCostume02_BowArm_R");
    scene.Rig().SetClothes("Costume02");
    EXPECT_EQ(scene.Errors(), Texts{"SetClothesPart( Hosiery, Costume02)"});
    EXPECT_EQ(MeshName("OUTFIT_BowArm_R"), "OutfitCostume02_BowArm_R");
}

TEST_F(DressTest, OutfitParticlesAndTheRaisedArmsFollowTheOutfit) {
    scene.Rig().SetClothes("Costume01");
    EXPECT_TRUE(Shown("Particles_Costume01"));
    EXPECT_FALSE(Shown("Particles_Costume02"));
    EXPECT_FALSE(Shown("OUTFIT_UpperArmUp_R"));
    scene.Rig().SetClothes("Costume04");  // no particles of its own
    // A change of outfit has to turn off the particles of the one before, even when the new outfit
    // brings none.
    EXPECT_FALSE(Shown("Particles_Costume01"));
    EXPECT_FALSE(Shown("Particles_Costume02"));
    EXPECT_TRUE(Shown("OUTFIT_UpperArmUp_R"));
    EXPECT_TRUE(Shown("OUTFIT_UpperArmUp_L"));
}

TEST_F(DressTest, AccessoriesLoadQuietlyAndShowTheirParticles) {
    scene.WriteMesh("Outfits/Fablewood/HairAccessories/Daisy");
    scene.Rig().SetAccessories(HairAccessories("2", "Daisy"));
    EXPECT_EQ(MeshName("AC_Hair"), "Daisy");
    EXPECT_TRUE(Shown("Particles_Hair_2"));
    // No file was written for "None", so the piece loses its Daisy mesh, and the empty error list
    // below shows that this isn't reported.
    scene.Rig().SetAccessories(HairAccessories("0", "None"));
    EXPECT_EQ(MeshName("AC_Hair"), "none");
    EXPECT_FALSE(Shown("Particles_Hair_2"));
    EXPECT_EQ(scene.Errors(), Texts{});
    scene.At("Actors/Me/Me/AC_Hair").SetName("Gone");
    scene.Rig().SetAccessories(HairAccessories("1", "Crimson"));
    EXPECT_EQ(scene.Errors(), Texts{"SetAccessories: no \"AC_Hair\" piece for Crimson"});
}

TEST_F(DressTest, AHairStyleShowsItsPiecesAndASideThatNamesNoneIsSkipped) {
    scene.Rig().SetHair(HairType("1", "HairBack02", "HairFront1", "HairMiddle1"));
    EXPECT_TRUE(Shown("HOLDER_HairBack/HairBack02"));
    EXPECT_FALSE(Shown("HOLDER_HairBack/HairBack01"));
    EXPECT_TRUE(Shown("HOLDER_HairMiddle/HairMiddle1"));
    // The second style names a middle piece that doesn't exist: HairMiddle1 of the first style is
    // hidden and nothing takes its place, while back and front are still set.
    scene.Rig().SetHair(HairType("2", "HairBack01", "HairFront1", "Nowhere"));
    EXPECT_TRUE(Shown("HOLDER_HairBack/HairBack01"));
    EXPECT_TRUE(Shown("HOLDER_HairFront/HairFront1"));
    EXPECT_FALSE(Shown("HOLDER_HairMiddle/HairMiddle1"));
    EXPECT_EQ(scene.Rig().listHair.size(), 4u);  // back, middle, front in that order
    EXPECT_EQ(scene.Rig().listHair.front()->Name(), "HairBack01");
    EXPECT_EQ(scene.Rig().listHair.back()->Name(), "HairFront1");
}

TEST_F(DressTest, HairColourTintsChildrenOrThePieceHiddenOnesTooAndPicksTheMaterial) {
    struct Shader {
        std::optional<std::string> shader;
        const char* material;
    };
    // "vivid" goes first, so the later rounds must change the material back. The match is
    // case-sensitive: "Vivid", an empty string and an absent shader all give HairHard.
    for (const Shader& c : {Shader{"vivid", "HairVivid"}, Shader{"Vivid", "HairHard"}, Shader{"", "HairHard"},
                            Shader{std::nullopt, "HairHard"}}) {
        MyColor colour("7", 10, 20, 30);
        colour.shader = c.shader;
        scene.Rig().SetHairColor(colour);
        for (const char* piece :
             {"HOLDER_HairBack/HairBack01", "HOLDER_HairBack/HairBack02",
              "HOLDER_HairMiddle/HairMiddle1/Strand1", "HOLDER_HairMiddle/HairMiddle1/Strand2"}) {
            EXPECT_NEAR(Mesh(piece).Color().g, 20 / 255.0f, 1e-5) << piece;
            EXPECT_EQ(Mesh(piece).Material(), c.material) << c.shader.value_or("(absent)");
        }
    }
    EXPECT_EQ(scene.Errors(), Texts{});
}

TEST_F(DressTest, SkinTintsMeshesAndSpritesOfEveryTaggedPiece) {
    scene.Rig().SetSkinColor(MyColor("3", 198, 134, 90));
    EXPECT_NEAR(Mesh("SKIN_Head").Color().r, 198 / 255.0f, 1e-5);
    EXPECT_NEAR(Mesh("SKIN_Hand").Color().r, 198 / 255.0f, 1e-5);
    // The ear is drawn by a plain SpriteRenderer, so the tint has to reach both kinds of renderer.
    auto* ear = scene.At("Actors/Me/Me/SKIN_Head/SKIN_Ear").GetComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(ear->Color().r, 198 / 255.0f, 1e-5);
    ASSERT_EQ(scene.Rig().listOfSkin.size(), 3u);
    EXPECT_EQ(scene.Rig().listOfSkin[1]->Name(), "SKIN_Ear");  // pre-order
}

TEST_F(DressTest, WingsTintOnlyPiecesThatAreOnThemselves) {
    // The holder is switched on first, as a piece is tinted by its own active flag. The holder and
    // Wing_L take green 210/255, about 0.82, while Wing_R keeps its 1.
    scene.At("Actors/Me/Me/HOLDER_Wings").SetActive(true);
    scene.Rig().SetWingsColor(MyColor("2", 160, 210, 255));
    EXPECT_NEAR(Mesh("HOLDER_Wings/Wing_L").Color().g, 210 / 255.0f, 1e-5);
    EXPECT_NEAR(Mesh("HOLDER_Wings").Color().g, 210 / 255.0f, 1e-5);
    EXPECT_FLOAT_EQ(Mesh("HOLDER_Wings/Wing_R").Color().g, 1);
}

TEST_F(DressTest, TheBowIsOnlyForMeAndExactlyOnShowsItTheValueStoredAsGiven) {
    scene.Rig().SetMeBowWepon("On");
    EXPECT_TRUE(Shown("SpriteMeshes/Body/SPRITE_Me_Weapon"));
    scene.Rig().SetMeBowWepon("on");
    EXPECT_FALSE(Shown("SpriteMeshes/Body/SPRITE_Me_Weapon"));
    EXPECT_EQ(GlobalVariables::strWeponBowOnMe, "on");
    // Each call goes to the wrong rig. The stored value is still "on" afterwards, so the refused
    // call doesn't write its "On".
    scene.Rig("Hiro").SetMeBowWepon("On");
    scene.Rig().SetHiroHelmet("On");
    EXPECT_EQ(scene.Errors(), (Texts{"Samo Me moze da nosi Bow!", "Samo Hiro moze da nosi Helmet!"}));
    EXPECT_EQ(GlobalVariables::strWeponBowOnMe, "on");
}

TEST_F(DressTest, TheTestOutfitButtonWalksElevenStepsAndWraps) {
    engine::Object& button = scene.At("Canvas/Panel/Talk/Actor_Text/Name");
    Texts worn;
    // The button's object name holds the walk's position. "1" wears Costume01 and leaves "2"; the
    // eleventh press wears Costume10 and goes back to "1", so the twelfth wears Costume01 again
    // and leaves "2".
    button.SetName("1");
    for (int press = 0; press < 12; ++press) {
        scene.Rig().SetTestClothes(&button);
        Texts info = scene.game.log.Texts(platform::LogChannel::Info);
        // SetClothes must be the last to log an Info line during a press; any other last line is
        // recorded as an empty string.
        worn.push_back(info.back().rfind("SetClothes: ", 0) == 0 ? info.back() : "");
    }
    EXPECT_EQ(worn.front(), "SetClothes: Costume01");
    EXPECT_EQ(worn[5], "SetClothes: Naked");
    EXPECT_EQ(worn[10], "SetClothes: Costume10");
    EXPECT_EQ(worn[11], "SetClothes: Costume01");
    EXPECT_EQ(button.Name(), "2");
    // "12" lies past the eleven steps, and the name is left as it was.
    button.SetName("12");
    scene.Rig().SetTestClothes(&button);
    EXPECT_EQ(button.Name(), "12");
}

TEST_F(DressTest, TheCatalogueWalksStartAtTheSecondEntryAndWrap) {
    Texts shown;
    for (int press = 0; press < 5; ++press) {
        // The counter moves before it is used, so the first press gives entry 1; with three hair
        // types the next ones give 2, then 0.
        scene.Rig().SetTestHairType();
        shown.push_back(std::to_string(scene.Rig().countHairType));
    }
    EXPECT_EQ(shown, (Texts{"1", "2", "0", "1", "2"}));
    // The skin walk has its own counter: its first press takes the second entry, with red 241,
    // though the hair walk has moved five times.
    scene.Rig().SetTestSkinColor();
    EXPECT_NEAR(Mesh("SKIN_Head").Color().r, 241 / 255.0f, 1e-5);
    scene.WriteMesh("Outfits/Fablewood/HairAccessories/Crimson");
    scene.Rig().SetTestAccessories();
    EXPECT_EQ(MeshName("AC_Hair"), "Crimson");
}

TEST_F(DressTest, WalksOverAnEmptyCatalogueDoNothing) {
    GlobalVariables::storyBook->dicColorWings = {};
    scene.Rig().SetWingsColor();
    scene.Rig().SetWingsColor();
    EXPECT_EQ(scene.Rig().countWingsColor, 0);
}

TEST(RigTestSceneTest, OneRigAtATimeWithItsTalkSwitchAndEmotionButtons) {
    StageScene scene;
    scene.Load();
    ActorControl& me = scene.Rig("Me");
    ActorControl& hiro = scene.Rig("Hiro");
    engine::Object& button = scene.At("Canvas/Panel/Talk/Actor_Text/Name");
    // TestTalk recolours the Image of the button it is given, so one is added here in green; red
    // shows that talking is on.
    auto& image = button.AddComponent<engine::Image>();
    image.SetColor({0, 1, 0, 1});
    me.SetTestActor();
    me.TestTalk(&button);
    EXPECT_TRUE(me.isTalk);
    EXPECT_EQ(image.Color().r, 1);
    EXPECT_EQ(image.Color().g, 0);
    // Starting the test of another rig hides the one before and carries the talking state over to
    // the new one.
    hiro.SetTestActor();
    EXPECT_FALSE(me.Owner().ActiveSelf());
    EXPECT_TRUE(hiro.isTalk);
    scene.Step(40);
    EXPECT_FLOAT_EQ(scene.Weight("Talk", "Hiro"), 1);
    // SetTestEmo takes the emotion from the button's text, not from its object name.
    button.GetComponent<engine::Text>()->SetText("Joy");
    me.SetTestEmo(&button);  // acts on the rig under test
    EXPECT_EQ(hiro.emoToChange, GlobalEnum::ActorEmotion::Joy);
    button.GetComponent<engine::Text>()->SetText("Surprise");
    me.SetTestEmo(&button);
    EXPECT_EQ(scene.Errors(), Texts{"Emotion : Surprise : doesnt exist!!!"});
}

}  // namespace
