#pragma once
// A small story scene for stage and rig tests: panel actors Narator, Narator_Clock, Granny, Dexter,
// PhoneSMS and Ana, the rigs Me and Hiro, the common holder Text, a background and an actor camera
// whose triggers are recorded as they are taken, and a book whose current scene can be renamed.
#include <string>
#include <vector>

#include "actors/ActorControl.h"
#include "actors/ActorManager.h"
#include "engine/animation/Animator.h"
#include "support/GameScene.h"

namespace testsupport {

// Records the triggers its animator takes ("goLeftCenter", "Trigger_Face_Joy"), in order.
class Recorder final : public engine::Component {
public:
    static constexpr const char* kTypeName = "Test.Recorder";
    static inline std::vector<std::string> taken;

    void Record(std::string trigger) { taken.push_back(Owner().Name() + ":" + trigger); }
    static void RegisterMethods(engine::MethodTable& table) { table.Add("Record", &Recorder::Record); }
};

class StageScene {
public:
    // `rigExtras` is added inside the Me rig (pieces a test needs).
    explicit StageScene(const std::string& rigExtras = "");

    // Loads the scene under `name` ("scene_1" unless said), which is also the current story scene.
    void Load(const std::string& name = "scene_1");
    void Step(int frames = 1) { game.Step(frames); }
    // Steps until the animators have taken every pending trigger, then hands over what they took.
    std::vector<std::string> Taken();
    void RenameScene(const std::string& name, const std::string& chapter = "1");

    TemplateStory::ActorManager& Stage() const;
    TemplateStory::ActorControl& Rig(const std::string& name = "Me") const;
    engine::Animator& AnimatorAt(const std::string& path) const;
    float Weight(const std::string& layer, const std::string& rig = "Me") const;
    engine::Object& At(const std::string& path) const;
    std::vector<std::string> Errors() const { return game.log.Texts(platform::LogChannel::Error); }
    // A mesh asset with a picture of its own.
    void WriteMesh(const std::string& path);

    GameScene game;
    std::string layout;  // of the story scene
};

// The rig's emotion layers in the test catalogue.
inline const std::vector<std::string> kRigLayers{"Face_Neutral", "Face_Joy",      "Body", "Face_Sad",
                                                 "Face_Anger",   "Face_Contempt", "Talk", "HandInPocket"};

}  // namespace testsupport
