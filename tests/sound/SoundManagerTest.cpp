#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "sound/SoundManager.h"
#include "support/StoryFixture.h"

namespace {

using namespace TemplateStory;

class SoundManagerTest : public testsupport::StoryFixture {
protected:
    SoundManagerTest() {
        SoundManager::ResetForTests();
        engine::AudioOutput::Install(&audio);
    }
    ~SoundManagerTest() override {
        engine::AudioOutput::Install(nullptr);
        SoundManager::ResetForTests();
    }

    // A manager with every effect child, each clip named after its child and `length` seconds long.
    SoundManager& MakeManager(float length = 1) {
        engine::Object& root = engine.CreateObject("SoundManager");
        for (const Effect& effect : kEffects) {
            engine::Object& child = engine.CreateObject(std::string(effect.child), &root);
            child.AddComponent<engine::AudioSource>().SetClip(
                platform::AudioClip{std::string(effect.child), {}, length});
        }
        return root.AddComponent<SoundManager>();
    }
    // The plays and stops since the last call.
    std::vector<std::string> Heard() { return audio.TakeDescriptions(); }

    engine::AudioRecorder audio;
    engine::Engine engine;
};

TEST_F(SoundManagerTest, FirstStartSwitchesSoundOnAndPlaysByName) {
    MakeManager();
    EXPECT_EQ(Store().GetInt("SoundOn", -1), 1);
    SoundManager::SoundAction("Bell");
    SoundManager::SoundAction("GalopZivotinje");
    SoundManager::PlayClickNext();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"play Bell 1", "play Zivotinja 1", "play Click_Next 1"}));
}

TEST_F(SoundManagerTest, WithoutManagerCallsWarnOnceAndDoNothing) {
    SoundManager::SoundAction("Bell");
    SoundManager::StopAllEffect();
    SoundManager::PlayClickInterface();
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(log.Texts(platform::LogChannel::Warning).size(), 1u);
}

}  // namespace
