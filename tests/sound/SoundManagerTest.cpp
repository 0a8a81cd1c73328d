/*
 * Tests the sound manager against a recorder that notes plays and stops in place of a real audio
 * output. Some tests build a manager in code with a child for each effect, others load small
 * scenes so that music, scene changes and the persistent manager come into play. SoundManager is
 * driven through static calls and keeps static state, so the fixture resets it before and after
 * each test. The rest compares the effect table with the method table and with the bundled clips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "sound/SoundManager.h"
#include "support/GameScene.h"
#include "support/Paths.h"

namespace {

using namespace TemplateStory;

// The length of one step at 60 frames a second, used as the unit of tolerance for timed sounds.
constexpr double kFrame = 1.0 / 60.0;

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // The instance and the sound switch are static, so a previous test's values would still be
        // there.
        SoundManager::ResetForTests();
        engine::AudioOutput::Install(game.engine, &audio);
    }
    ~SoundManagerTest() override {
        // The recorder is taken out while the engine still exists, then the static state is
        // cleared for the next test.
        engine::AudioOutput::Install(game.engine, nullptr);
        SoundManager::ResetForTests();
    }

    // A manager with every effect child, each clip named after its child and `length` seconds long.
    SoundManager& MakeManager(float length = 1) {
        engine::Object& root = game.engine.CreateObject("SoundManager");
        for (const Effect& effect : kEffects) {
            engine::Object& child = game.engine.CreateObject(std::string(effect.child), &root);
            // The clip has a name and a length but no file, which is enough for the recorder.
            child.AddComponent<engine::AudioSource>().SetClip(
                platform::AudioClip{std::string(effect.child), {}, length});
        }
        // Added last, when the children with their sources are already in place for it to find.
        return root.AddComponent<SoundManager>();
    }
    // A clip resource "TemplateStory/Audio/<name>".
    void WriteClip(const std::string& name, float length = 1) {
        // The sound file is empty, as nothing here decodes it; the length comes from the
        // description beside it.
        game.Write("TemplateStory/Audio/" + name + ".ogg", "");
        game.Write("TemplateStory/Audio/" + name + ".clip.xml",
                   "<clip file=\"" + name + ".ogg\" length=\"" + std::to_string(length) + "\"/>");
    }
    // Scenes with music on "Canvas": "Loading" also holds the manager with two effects.
    void WriteScenes() {
        for (const char* clip : {"Bell", "Clock", "MainTheme", "ZurkaMusic", "EndTheme"}) {
            WriteClip(clip);
        }
        // Ends in `clip=` so that each scene can append its own path and close the tag. The
        // sources are disabled in the layout, so playOnAwake alone doesn't make them heard:
        // something has to enable them first.
        const std::string music =
            R"(<Component type="AudioSource" loop="true" playOnAwake="true" enabled="false" clip=)";
        game.WriteLayout("Loading", R"(<Layout><Object name="SoundManager" persistent="true">
  <Component type="TemplateStory.SoundManager"/>
  <Object name="Bell"><Component type="AudioSource" clip="TemplateStory/Audio/Bell" loop="true"/></Object>
  <Object name="Clock"><Component type="AudioSource" clip="TemplateStory/Audio/Clock" loop="true"/></Object>
</Object></Layout>)");
        game.WriteLayout("MainMenu", "<Layout><Object name=\"Canvas\">" + music +
                                         "\"TemplateStory/Audio/MainTheme\"/></Object></Layout>");
        // Holds a second source on a child of the canvas, which shows whether switching the sound
        // on reaches further than the canvas itself.
        game.WriteLayout("EndMenu", "<Layout><Object name=\"Canvas\">" + music +
                                        "\"TemplateStory/Audio/EndTheme\"/><Object name=\"Panel\">" + music +
                                        "\"TemplateStory/Audio/Clock\"/></Object></Object></Layout>");
    }
    // The plays and stops since the last call.
    std::vector<std::string> Heard() { return audio.TakeDescriptions(); }
    // Runs `action`, then steps for `seconds`; the time of each play since the action.
    std::vector<double> PlayTimes(const std::function<void()>& action, double seconds) {
        // Looks only at how many entries the recorder has gained and not at their kind, so a stop
        // would be counted as well. Entries made during the action itself get the time 0; later
        // ones get the time after the step in which they appeared, exact to one frame.
        std::vector<double> times;
        const double start = game.engine.Time();
        std::size_t seen = audio.Entries().size();
        action();
        for (; seen < audio.Entries().size(); ++seen) {
            times.push_back(0);
        }
        while (game.engine.Time() - start < seconds) {
            game.Step();
            for (; seen < audio.Entries().size(); ++seen) {
                times.push_back(game.engine.Time() - start);
            }
        }
        return times;
    }

    // Declared before the game, so it is destroyed after it and the engine never outlives its
    // recorder.
    engine::AudioRecorder audio;
    testsupport::GameScene game;
};

TEST_F(SoundManagerTest, FirstStartSwitchesSoundOnAndPlaysByName) {
    MakeManager();
    // The -1 is the fallback for a missing key, so a 1 proves that the manager stored its default.
    EXPECT_EQ(game.store->GetInt("SoundOn", -1), 1);
    SoundManager::SoundAction("Bell");
    // The name in the call and the child that plays can differ: this one plays the clip
    // "Zivotinja", and the next one "KotrljanjeKamena".
    SoundManager::SoundAction("GalopZivotinje");
    SoundManager::SoundAction("KotrljanjeKamenja");
    SoundManager::PlayClickNext();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"play Bell 1", "play Zivotinja 1", "play KotrljanjeKamena 1",
                                                 "play Click_Next 1"}));
    SoundManager::SoundStopAction("Bell");
    SoundManager::SoundStopAction("Money");  // playable, not stoppable by name
    SoundManager::SoundAction("Nothing");
    // Only the stop of "Bell" was recorded. The refused stop is logged with the same
    // "SoundAction_" prefix as the refused play.
    EXPECT_EQ(Heard().size(), 1u);
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error),
              (std::vector<std::string>{"Ne postoji akcija za SoundAction_Money",
                                        "Ne postoji akcija za SoundAction_Nothing"}));
}

TEST_F(SoundManagerTest, NameTablesCoverTheEffectsAndTheMethodTableTheirOperations) {
    int playable = 0, stoppable = 0;
    for (const Effect& effect : kEffects) {
        playable += effect.sound.empty() ? 0 : 1;
        stoppable += effect.stoppable ? 1 : 0;
    }
    // These totals have to be changed together with the effect table: the first counts entries
    // with a sound name, the second those marked stoppable.
    EXPECT_EQ(playable, 62);
    EXPECT_EQ(stoppable, 53);
    const engine::MethodTable& methods = game.engine.Registry().Of<SoundManager>().methods;
    // Methods are looked up by their exact spelling, so uneven names such as Play_BooxFalling next
    // to Stop_BoxFalling have to stay as they are.
    for (const char* name :
         {"PlayBell", "StopBell", "PlayGalopZivotnje", "Play_BooxFalling", "Stop_BoxFalling", "Play_Sword",
          "Stop_FallingPot", "PlayClickInterface", "StopClickNext", "PlayPrasakX3", "SoundSwitch"}) {
        EXPECT_TRUE(methods.Find(name)) << name;
    }
    EXPECT_FALSE(methods.Find("PlayEarthquake"));
}

// Reads the content folder directly and needs neither engine nor fixture.
TEST(BundledSounds, EveryEffectAndTrackHasItsClip) {
    platform::Resources resources(testsupport::SourceDir() / "content");
    std::vector<std::string> paths;
    for (const Effect& effect : kEffects) {
        paths.push_back("TemplateStory/Audio/" + std::string(effect.child));
    }
    for (const char* track : {"MainTheme", "ZurkaMusic", "Skolsko dvoriste"}) {
        paths.push_back(std::string("TemplateStory/Audio/") + track);
    }
    for (const std::string& path : paths) {
        std::optional<platform::AudioClip> clip = resources.LoadAudioClip(path);
        // Has to end the test on failure, since the next line dereferences the clip.
        ASSERT_TRUE(clip) << path;
        EXPECT_GT(clip->length, 0.0f) << path;
    }
    EXPECT_FLOAT_EQ(resources.LoadAudioClip("TemplateStory/Audio/Prasak")->length, 0.7f);
}

TEST_F(SoundManagerTest, TimedBangsAndTheScreamComeOnTime) {
    // The length of 0.7 s sets the beat of PrasakX3, which plays at 0.7, 1.4 and 2.1 s. PrasakX2
    // keeps to 2 and 4 s, and the second sound of KotrljanjeKamenjaVrisak follows 8 s after the
    // first.
    MakeManager(0.7f);
    struct Case {
        const char* name;
        std::vector<double> times;
    };
    for (const Case& c : {Case{"PrasakX2", {2.0, 4.0}}, Case{"PrasakX3", {0.7, 1.4, 2.1}},
                          Case{"KotrljanjeKamenjaVrisak", {0.0, 8.0}}}) {
        // Nine seconds reach past the last sound at 8 s, so nothing of one case runs over into the
        // next.
        std::vector<double> times = PlayTimes([&] { SoundManager::SoundAction(c.name); }, 9);
        // Ends the test on a wrong count, because the loop below indexes both lists.
        ASSERT_EQ(times.size(), c.times.size()) << c.name;
        for (std::size_t i = 0; i < times.size(); ++i) {
            EXPECT_NEAR(times[i], c.times[i], 1.5 * kFrame) << c.name << " #" << i;
        }
    }
}

TEST_F(SoundManagerTest, SoundOffSilencesPlaysStopsLoopsAndDisablesMusic) {
    WriteScenes();
    game.Load("Loading");
    game.Load("MainMenu");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"play MainTheme 1 loop"}));
    SoundManager::SoundAction("Clock");
    // Throws away the start of the clock, so that only what the switch causes is counted next.
    Heard();

    SoundManager::SoundSwitch();
    EXPECT_EQ(Heard().size(), 2u);  // the ringing clock and the music stop
    EXPECT_EQ(game.store->GetInt("SoundOn", -1), 0);
    EXPECT_FALSE(game.engine.Find("Canvas")->GetComponent<engine::AudioSource>()->Enabled());
    SoundManager::SoundAction("Bell");
    SoundManager::StopAllEffect();
    // The new scene's music has to stay silent too, although its sources are set to play on awake.
    game.Load("EndMenu");
    EXPECT_TRUE(Heard().empty());

    SoundManager::SoundSwitch();
    // Switching back on starts the music of the scene now loaded, on the canvas and on its child,
    // and not the theme that was stopped earlier.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"play EndTheme 1 loop", "play Clock 1 loop"}));
}

TEST_F(SoundManagerTest, SwitchedMusicGivesWayToTheNextScenesOwn) {
    WriteScenes();
    game.Load("Loading");
    game.Load("MainMenu");
    SoundManager::SoundAction("PartyMusic");
    std::vector<std::string> heard = Heard();
    // "PartyMusic" stands for the clip "ZurkaMusic". Only the last entry is compared, as the music
    // before it may be stopped first.
    EXPECT_EQ(heard.back(), "play ZurkaMusic 1 loop");
    game.Load("EndMenu");
    heard = Heard();
    // A search backwards from position 0 can only match there, so this tests for the prefix "stop
    // ".
    EXPECT_EQ(heard.front().rfind("stop ", 0), 0u);  // the old scene's music goes with its scene
    EXPECT_NE(std::find(heard.begin(), heard.end(), "play EndTheme 1 loop"), heard.end());
}

TEST_F(SoundManagerTest, SecondManagerLeavesTheFirstInCharge) {
    WriteScenes();
    // Stored before the manager exists, to show that it takes over a saved 0 and doesn't replace
    // it with the default of 1.
    game.store->SetInt("SoundOn", 0);
    game.Load("Loading");
    SoundManager* first = SoundManager::instance.Get();
    ASSERT_TRUE(first);
    EXPECT_FALSE(SoundManager::soundOn);
    // The first manager is persistent and survives this load, while the layout brings another one.
    // The instance must stay the same, and just one root of that name may remain.
    game.Load("Loading");
    EXPECT_EQ(SoundManager::instance.Get(), first);
    EXPECT_EQ(game.engine.Find("SoundManager")->GetComponent<SoundManager>(), first);
    int managers = 0;
    for (std::size_t i = 0; i < game.engine.RootCount(); ++i) {
        managers += game.engine.RootAt(i).Name() == "SoundManager" ? 1 : 0;
    }
    EXPECT_EQ(managers, 1);
}

// No manager is made here. The calls give one warning between them, not one each, and play
// nothing, yet SoundOff still writes the preference.
TEST_F(SoundManagerTest, WithoutManagerCallsWarnOnceAndDoNothing) {
    SoundManager::SoundAction("Bell");
    SoundManager::StopAllEffect();
    SoundManager::PlayClickInterface();
    SoundManager::SoundOff();  // the choice is still kept
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Warning).size(), 1u);
    EXPECT_EQ(game.store->GetInt("SoundOn", -1), 0);
}

}  // namespace
