/*
 * Builds a small stage for the actor tests out of generated text: animation controllers, a scene
 * layout and a story book filled with actors and looks. The constructor writes the files and sets
 * the global story data; Load then brings the scene up, and the accessors that find objects by
 * path are for use after that. Controllers made by RecordingController and RigController report
 * through clip events, which end up in the shared list Recorder::taken. Taken lets the scene run a
 * few frames and empties that list, so a test acts first and then asks what was taken.
 */
#include "actors/StageScene.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "progress/GlobalVariables.h"

namespace testsupport {

using namespace TemplateStory;

namespace {

// A layer that records each of `triggers` when it takes it (re-entering its state too). A trigger
// leads to the state of its own name unless `states` names another one (same order).
std::string RecordingLayer(const std::string& name, float weight, const std::vector<std::string>& triggers,
                           std::string& clips, const std::vector<std::string>& states = {},
                           const std::string& idle = "Idle") {
    // The idle state has no clip, so starting in it records nothing.
    std::string stateList = fmt::format(R"(<state name="{}"/>)", idle), transitions;
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        const std::string& trigger = triggers[i];
        // `states` may be shorter than `triggers`; the ones left over use their own names. For the
        // background, "goLeftCenter" leads to "CenterToLeft".
        const std::string& state = i < states.size() ? states[i] : trigger;
        // The event sits at time 0, so entering the state is enough to record. Its text is the
        // trigger's name and not the state's, which keeps the tests' expectations in terms of
        // triggers. Clips are gathered in `clips` because they belong to the controller, outside
        // its layers.
        clips += fmt::format(
            R"(<clip name="{0}" length="0.05"><event t="0" method="Record" text="{0}"/></clip>)", trigger);
        stateList += fmt::format(R"(<state name="{}" clip="{}"/>)", state, trigger);
        // The first transition names no starting state; the second leads from the state back to
        // itself, so that the same trigger fired twice is recorded twice.
        transitions += fmt::format(R"(<transition to="{0}"><when param="{1}"/></transition>)"
                                   R"(<transition from="{0}" to="{0}"><when param="{1}"/></transition>)",
                                   state, trigger);
    }
    return fmt::format(R"(<layer name="{}" weight="{}" default="{}">{}{}</layer>)", name, weight, idle,
                       stateList, transitions);
}

// Each trigger used in a transition must be declared here under the same name. `others` is
// ready-made XML for parameters of other types and is put in unchanged.
std::string Parameters(const std::vector<std::string>& triggers, const std::string& others = "") {
    std::string out = others;
    for (const std::string& trigger : triggers) {
        out += fmt::format(R"(<parameter name="{}" type="trigger"/>)", trigger);
    }
    return out;
}

std::string RecordingController(const std::vector<std::string>& triggers, const std::string& others = "",
                                const std::vector<std::string>& states = {},
                                const std::string& idle = "Idle") {
    // The layer is built in a statement of its own because it fills `clips` as it goes. The text
    // is joined only afterwards, when both are complete.
    std::string clips;
    std::string layer = RecordingLayer("Base", 1, triggers, clips, states, idle);
    return "<controller>" + Parameters(triggers, others) + clips + layer + "</controller>";
}

// The Base layer gets no triggers, so the six emotion names are declared as parameters but lead to
// no state and record nothing. What gets recorded comes from the layers in kRigLayers, each with a
// trigger of its own.
std::string RigController() {
    std::vector<std::string> triggers{"Neutral", "Joy", "Anger", "Surprise", "Sad", "Contempt"};
    std::string clips, layers;
    layers += RecordingLayer("Base", 1, {}, clips);
    for (const std::string& layer : kRigLayers) {
        // The layer "Face_Neutral" answers to "Trigger_Face_Neutral" and starts at weight 1; the
        // others start at 0, so a weight that rises later is the work of the code under test.
        triggers.push_back("Trigger_" + layer);
        layers += RecordingLayer(layer, layer == "Face_Neutral" ? 1.0f : 0.0f, {"Trigger_" + layer}, clips);
    }
    return "<controller>" + Parameters(triggers, R"(<parameter name="IsOpen" type="bool"/>)") + clips +
           layers + "</controller>";
}

// IsOpen alone moves this controller between its two states. No transition reads `mode`, but it is
// declared so that it can be set and read back. The states have no clips, so panels leave nothing
// in the recorder.
constexpr const char* kPanelController = R"(<controller>
  <parameter name="IsOpen" type="bool"/>
  <parameter name="mode" type="int"/>
  <layer name="Base" default="Closed"><state name="Closed"/><state name="Open"/>
    <transition from="Closed" to="Open"><when param="IsOpen" is="true"/></transition>
    <transition from="Open" to="Closed"><when param="IsOpen" is="false"/></transition>
  </layer>
</controller>)";

// `holder` goes into its HolderTexBox, `own` beside it.
std::string Panel(const std::string& name, const std::string& holder = "", const std::string& own = "") {
    // The object is called "Actor_" plus the name: Panel("Ana", ...) makes "Actor_Ana", matching
    // the key "Ana" in the story book.
    return fmt::format(R"(<Object name="Actor_{}">
  <Component type="Animator" controller="TemplateStory/Animations/Panel"/>
  <Object name="emotion"><Component type="Image"/></Object>
  <Object name="HolderTexBox"><Object name="PositionTexBox"/><Object name="Arrow"/>{}</Object>{}
</Object>)",
                       name, holder, own);
}

// The rig is an object inside another of the same name, which gives paths like "Actors/Me/Me"; Rig
// relies on that. The particle lists hold full paths from "Actors", so the result has to be placed
// under that object.
std::string RigLayout(const std::string& name, const std::string& inside) {
    std::string pieces;
    // The outfit pieces come from ActorControl's own list, so the rig gains or loses pieces along
    // with it.
    for (std::string_view part : ActorControl::OutfitParts()) {
        pieces +=
            fmt::format(R"(<Object name="OUTFIT_{}"><Component type="SpriteMeshRenderer"/></Object>)", part);
    }
    return fmt::format(R"(<Object name="{0}"><Object name="{0}" x="-260" y="-200">
  <Component type="Animator" controller="TemplateStory/Animations/Rig"/>
  <Component type="Test.Recorder"/>
  <Component type="TemplateStory.ActorControl" hairVivid="HairVivid" hairHard="HairHard"{1}>
    <List setting="listOfParticles"><Item path="Actors/{0}/{0}/Particles_Costume01"/><Item path="Actors/{0}/{0}/Particles_Costume02"/></List>
    <List setting="listOfHairAccessoriesParticles"><Item path="Actors/{0}/{0}/Particles_Hair_2"/></List>
  </Component>
  <Object name="Particles_Costume01"/><Object name="Particles_Costume02"/><Object name="Particles_Hair_2"/>
  <Object name="AC_Hair"><Component type="SpriteMeshRenderer"/></Object>
  {2}{3}
</Object></Object>)",
                       name, name == "Hiro" ? R"( isMan="true")" : "", pieces, inside);
}

// The hair names here must match the HairType entries in the constructor. HairMiddle1 has no
// renderer of its own, just two strands below it, and SKIN_Ear is tagged but uses a plain sprite
// renderer, so colouring is tested on more than one shape of piece. Wing_R and the weapon start
// switched off.
constexpr const char* kMeInside = R"(
  <Object name="HOLDER_HairBack">
    <Object name="HairBack01"><Component type="SpriteMeshRenderer"/></Object>
    <Object name="HairBack02"><Component type="SpriteMeshRenderer"/></Object>
  </Object>
  <Object name="HOLDER_HairMiddle">
    <Object name="HairMiddle1"><Object name="Strand1"><Component type="SpriteMeshRenderer"/></Object><Object name="Strand2"><Component type="SpriteMeshRenderer"/></Object></Object>
  </Object>
  <Object name="HOLDER_HairFront"><Object name="HairFront1"><Component type="SpriteMeshRenderer"/></Object></Object>
  <Object name="SKIN_Head" tag="skin"><Component type="SpriteMeshRenderer"/>
    <Object name="SKIN_Ear" tag="skin"><Component type="SpriteRenderer"/></Object>
  </Object>
  <Object name="SKIN_Hand" tag="skin"><Component type="SpriteMeshRenderer"/></Object>
  <Object name="HOLDER_Wings"><Component type="SpriteMeshRenderer"/>
    <Object name="Wing_L"><Component type="SpriteMeshRenderer"/></Object>
    <Object name="Wing_R" active="false"><Component type="SpriteMeshRenderer"/></Object>
  </Object>
  <Object name="SpriteMeshes"><Object name="Body"><Object name="SPRITE_Me_Weapon" active="false"/></Object></Object>)";

// The sprite hangs below six nested bones and starts inactive, so a test can tell when it gets
// switched on.
constexpr const char* kHiroInside =
    R"(<Object name="BONE_Hips"><Object name="BONE_Spine_1"><Object name="BONE_Spine_2"><Object name="BONE_Spine_3"><Object name="BONE_Neck"><Object name="BONE_Head"><Object name="SPRITE_Hiroki_Slem" active="false"/></Object></Object></Object></Object></Object></Object>)";

// Maps each emotion to the layers it uses: "Joy" takes a face and the body, "Neutral" a face
// alone. "Surprise" has no entry, although the rig's controller declares a trigger of that name.
ActorData RigEntry(const std::string& name) {
    ActorData data(name, "actor_" + name, 1, 1);
    data.dicEmoParameter.Insert("Neutral", {"Face_Neutral"});
    data.dicEmoParameter.Insert("Joy", {"Face_Joy", "Body"});
    data.dicEmoParameter.Insert("Sad", {"Face_Sad", "Body"});
    data.dicEmoParameter.Insert("Anger", {"Face_Anger"});
    data.dicEmoParameter.Insert("Contempt", {"Face_Contempt", "Missing_Layer"});
    return data;
}

}  // namespace

StageScene::StageScene(const std::string& rigExtras) {
    // The layout refers to the recorder by its type name, so the type must be registered before
    // the scene is loaded. The list is static and outlives a scene, hence the clearing: otherwise
    // a test would begin with entries from the one before.
    game.engine.Registry().Register<Recorder>();
    Recorder::taken.clear();
    // "goCenter" leads to "CenterAgain" and not to the idle "Center", because the idle state has
    // no clip and the trigger would leave no record.
    game.Write("TemplateStory/Animations/Background.controller.xml",
               RecordingController({"goLeftCenter", "goCenter", "goRightCenter"}, "",
                                   {"CenterToLeft", "CenterAgain", "CenterToRight"}, "Center"));
    game.Write("TemplateStory/Animations/Camera.controller.xml",
               RecordingController({"MoveCameraLeft", "MoveCameraRight"}));
    game.Write("TemplateStory/Animations/Phone.controller.xml",
               RecordingController({"notification", "open"}, R"(<parameter name="IsOpen" type="bool"/>)"));
    game.Write("TemplateStory/Animations/Panel.controller.xml", kPanelController);
    game.Write("TemplateStory/Animations/Rig.controller.xml", RigController());
    // Goes into the panel's HolderTexBox, so the hands are found under Image/Shadow/Clock there.
    // The clock has an animator of its own, separate from that of its panel.
    const std::string clock =
        R"(<Object name="Image"><Object name="Shadow"><Object name="Clock"><Component type="Animator" controller="TemplateStory/Animations/Panel"/><Object name="mala"/><Object name="velika"/></Object></Object></Object>)";
    // `rigExtras` is added inside the inner "Me" object, so a test can give that rig more pieces;
    // Hiro's rig doesn't get them.
    layout =
        R"(<Layout>
  <Object name="Aplikacija"><Component type="TemplateStory.ActorManager"/></Object>
  <Object name="CanvasBack" tag="Center"><Object name="Panel"><Object name="Background">
    <Component type="Animator" controller="TemplateStory/Animations/Background"/><Component type="Test.Recorder"/>
  </Object></Object></Object>
  <Object name="Actors">)" +
        RigLayout("Me", std::string(kMeInside) + rigExtras) + RigLayout("Hiro", kHiroInside) + R"(</Object>
  <Object name="Actor Camera">
    <Component type="Animator" controller="TemplateStory/Animations/Camera"/><Component type="Test.Recorder"/>
  </Object>
  <Object name="Canvas"><Component type="TemplateStory.MenuManager"/>
    <Object name="Panel"><Object name="Talk">
      <Object name="Actor_Text"><Component type="CanvasGroup" alpha="0"/>
        <Object name="HolderTexBox"><Object name="PositionTexBox"/></Object>
        <Object name="Name"><Component type="Text"/></Object>
      </Object>)" +
        Panel("Narator", "", R"(<Object name="Btn"/>)") + Panel("Narator_Clock", clock) + Panel("Granny") +
        Panel("Dexter") +
        Panel(
            "PhoneSMS", "",
            R"(<Object name="Phone"><Component type="Animator" controller="TemplateStory/Animations/Phone"/><Component type="Test.Recorder"/></Object>)") +
        Panel("Ana", "", R"(<Object name="Money"><Component type="ParticleSystem"/></Object>)") +
        R"(
      <Object name="Me_Steven"><Component type="Animator" controller="TemplateStory/Animations/Panel"/></Object>
      <Object name="Me_Pedro" active="false"/>
      <Object name="Flower_Pedro" active="false"/>
      <Object name="BlackCoverChoiceser" y="3000"/>
    </Object></Object>
  </Object>
</Layout>)";
    game.WriteLayout("StoryScene", layout);

    // These are globals shared by the whole process, so each new stage sets them again and
    // replaces the story book. "_usa" has to equal the key used for the actor names below.
    GeneralGlobalVariables::strMyLanguage = "_usa";
    GlobalVariables::strMyName = "Ana";
    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    StoryBook& book = *GlobalVariables::storyBook;
    // A key must match a panel or rig in the layout for the actor to be found on the stage, as
    // "Granny" does with "Actor_Granny".
    book.dicActorsData.Insert("Text", ActorData("Text", "actor_text", 0, 0));
    book.dicActorsData.Insert("Narator", ActorData("Narator", "actor_narator", 0, 1));
    book.dicActorsData.Insert("Narator_Clock", ActorData("Narator_Clock", "actor_narator", 0, 1));
    book.dicActorsData.Insert("Granny", ActorData("Granny", "actor_granny", 0, 0));
    book.dicActorsData.Insert("Dexter", ActorData("Dexter", "actor_dexter", 0, 0));
    book.dicActorsData.Insert("PhoneSMS", ActorData("PhoneSMS", "actor_phone", 0, 1));
    book.dicActorsData.Insert("Ana", ActorData("Ana", "actor_ana", 0, 1));
    book.dicActorsData.Insert("Me", RigEntry("Me"));
    book.dicActorsData.Insert("Hiro", RigEntry("Hiro"));
    book.dicActorsData.Insert("Layla", ActorData("Layla", "actor_layla", 0, 0));  // not on this stage
    for (const char* name : {"Granny", "Dexter", "Narator"}) {
        // The inner table is inserted empty first, so the Find on the next line is sure to return
        // an entry that can be filled.
        GlobalVariables::actorNamesByLang.Insert(name, {});
        GlobalVariables::actorNamesByLang.Find(name)->Insert("_usa", std::string(name) + " (en)");
    }
    book.AddSkinColor(MyColor("0", 255, 224, 196));
    book.AddSkinColor(MyColor("1", 241, 194, 160));
    book.AddWingsColor(MyColor("0", 255, 255, 255));
    book.AddHairColor(MyColor("0", 66, 40, 24));
    book.AddHairColor(MyColor("1", 255, 96, 180, "vivid"));
    // The pieces are given in the order back, front, middle. Type "0" has "null" for the middle,
    // meaning a hairstyle without that piece. Type "2" names "HairFront9" and "Nowhere", which the
    // rig lacks unless `rigExtras` brings them.
    book.AddHairType(HairType("0", "HairBack01", "HairFront1", "null"));
    book.AddHairType(HairType("1", "HairBack02", "HairFront1", "HairMiddle1"));
    book.AddHairType(HairType("2", "HairBack02", "HairFront9", "Nowhere"));
    // "Costume01" has a matching Particles_Costume01 on the rigs, while "Costume04" has no
    // particles there, so both situations can be tested.
    book.AddClothesType(ClothesType("0", "Costume01"));
    book.AddClothesType(ClothesType("1", "Costume04"));
    book.AddHairAccessories(HairAccessories("0", "None"));
    book.AddHairAccessories(HairAccessories("1", "Crimson"));
    book.AddHairAccessories(HairAccessories("2", "Daisy"));
    RenameScene("scene_1");
}

void StageScene::RenameScene(const std::string& name, const std::string& chapter) {
    StoryBook& book = *GlobalVariables::storyBook;
    // The chapter list is rebuilt from nothing, so the story ends up with a single unlocked
    // chapter holding a single scene. The chapter's name is stored in the scene as well, and
    // numberOfStoryChapter has to agree with the length of the list.
    book.listChapter.clear();
    StoryChapter& added = book.listChapter.emplace_back();
    added.name = chapter;
    added.state = GlobalEnum::ChapterStatus::Unlock;
    StoryScene& scene = added.listStoryScene.emplace_back();
    scene.nameChapter = chapter;
    scene.nameScene = name;
    book.numberOfStoryChapter = 1;
}

void StageScene::Load(const std::string& name) {
    RenameScene(name, GlobalVariables::storyBook->listChapter.front().name);
    // Runs after the renaming, so that components starting up in the loaded scene find the story
    // already at this scene. A layout must have been written under the same name; the constructor
    // writes "StoryScene".
    game.Load(name);
}

// The steps come first because a trigger is taken, and its clip event fired, only as frames pass.
// The list is then moved out and cleared, as a moved-from vector has no guaranteed content. Each
// call thus returns what was recorded since the last one.
std::vector<std::string> StageScene::Taken() {
    Step(3);
    std::vector<std::string> taken = std::move(Recorder::taken);
    Recorder::taken.clear();
    return taken;
}

// The reference belongs to the loaded scene, so it must be fetched again after another Load.
ActorManager& StageScene::Stage() const {
    return *At("Aplikacija").GetComponent<ActorManager>();
}

ActorControl& StageScene::Rig(const std::string& name) const {
    return *At("Actors/" + name + "/" + name).GetComponent<ActorControl>();
}

engine::Animator& StageScene::AnimatorAt(const std::string& path) const {
    return *At(path).GetComponent<engine::Animator>();
}

float StageScene::Weight(const std::string& layer, const std::string& rig) const {
    return Rig(rig).GetEmoLayer(layer);
}

// Throws instead of returning null, so a mistyped path fails the test with the path in the message
// rather than crashing in an accessor built on this one.
engine::Object& StageScene::At(const std::string& path) const {
    engine::Object* object = game.engine.Find(path);
    if (object == nullptr) {
        throw std::runtime_error("no object " + path);
    }
    return *object;
}

void StageScene::WriteMesh(const std::string& path) {
    // With "Hair/Long/Tip" the name is "Tip"; without a slash, rfind gives npos, adding one wraps
    // to 0 and the whole path is the name. The mesh refers to its image by this bare name, since
    // both files are written side by side.
    const std::string name = path.substr(path.rfind('/') + 1);
    game.Write("TemplateStory/" + path + ".mesh.xml",
               fmt::format(R"(<mesh image="{}.svg" width="10" height="10"/>)", name));
    game.Write("TemplateStory/" + path + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
}

}  // namespace testsupport
