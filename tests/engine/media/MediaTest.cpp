/*
 * Checks the engine's sound, particle, sprite and camera components, both as layouts set them up
 * and as they change when the engine is stepped by chosen times. Sounds go to a recorder installed
 * in the fixture's engine, so playing and stopping can be read back as entries. Layout text is
 * built into that engine with the error lines returned, and the components are then fetched by
 * object path. The sprite and camera cases use an engine of their own each time, and repeat every
 * check on a clone.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteMeshRenderer.h"
#include "engine/media/SpriteRenderer.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/XmlDocument.h"
#include "support/Paths.h"

namespace {

class MediaTest : public ::testing::Test {
protected:
    // Installed before the test body runs, so every sound of a test reaches the recorder.
    void SetUp() override { engine::AudioOutput::Install(engine, &recorder); }

    // Builds `objects` as a layout; the error log lines it wrote.
    std::vector<std::string> Build(const std::string& objects) {
        platform::Resources resources(testsupport::Fixture("fixtures/engine/content"));
        platform::LogCapture log(platform::LogChannel::Error);
        auto document = platform::XmlDocument::Parse("<Layout>\n" + objects + "\n</Layout>", "Media.xml");
        engine::LayoutLoader(resources).Build(engine, *document);
        return log.Texts(platform::LogChannel::Error);
    }
    // The object and its component must both exist; the pointers are followed without a check.
    template <typename T>
    T& On(std::string_view path) {
        return *engine.Find(path)->GetComponent<T>();
    }

    // Declared before the engine, so it is destroyed after it and stays valid for as long as the
    // engine may use it.
    engine::AudioRecorder recorder;
    engine::Engine engine;
};

TEST_F(MediaTest, AudioSourcePlaysForItsClipLengthInRealTimeUnlessItLoops) {
    engine::Object& object = engine.CreateObject("Music");
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(platform::AudioClip{"Bell", {}, 1.0f});
    source.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(source.Clip()->length, 1.0f);

    engine.SetTimeScale(0);  // a paused game's sounds still end
    source.Play();
    // The clip lasts 1 second. After 0.5 it still plays, and after 0.5 + 0.6 = 1.1 it has ended,
    // although the time scale is 0.
    engine.Step(0.5);
    EXPECT_TRUE(source.IsPlaying());
    engine.Step(0.6);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    // Five times the clip's length, so only looping can keep it playing.
    engine.Step(5);
    EXPECT_TRUE(source.IsPlaying());
    object.SetActive(false);  // a hidden source stops, and does not start while hidden
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());

    // The three entries are the first play, the looping play and the stop caused by hiding. The
    // first clip running out adds no entry, and neither does the Play call on the hidden source.
    const auto& entries = recorder.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].play && entries[1].play && !entries[2].play);
    EXPECT_EQ(entries[0].clip, "Bell");
    EXPECT_FLOAT_EQ(entries[0].volume, 0.5f);
    EXPECT_TRUE(entries[1].loop);
    // The stop carries the same voice as the first play, so one source keeps one voice across its
    // plays.
    EXPECT_EQ(entries[2].voice, entries[0].voice);
}

TEST_F(MediaTest, ParticleEffectEmitsForItsDurationUntilItsEmissionOrItStops) {
    EXPECT_TRUE(
        Build(
            R"(<Object name="Sparkles"><Component type="ParticleSystem" duration="2" playOnAwake="true"/></Object>
<Object name="Rain"><Component type="ParticleSystem" loop="true"/></Object>)")
            .empty());
    auto& sparkles = On<engine::ParticleSystem>("Sparkles");
    EXPECT_TRUE(sparkles.IsEmitting());
    engine.Step(1);
    // Switching emission off does not end the effect: its time runs on, and emission can come back
    // before the duration is over.
    sparkles.SetEmissionEnabled(false);
    EXPECT_TRUE(sparkles.IsPlaying());
    EXPECT_FALSE(sparkles.IsEmitting());
    sparkles.SetEmissionEnabled(true);
    engine.SetTimeScale(0.5);  // the duration runs in scaled time
    // At half speed 1.5 seconds count as 0.75, which makes 1.75 of the 2 seconds. The next step
    // adds 0.3 and takes it to 2.05, past the end.
    engine.Step(1.5);
    EXPECT_TRUE(sparkles.IsEmitting());
    engine.Step(0.6);
    EXPECT_FALSE(sparkles.IsPlaying());

    auto& rain = On<engine::ParticleSystem>("Rain");
    EXPECT_FALSE(rain.IsPlaying());  // not playing on awake
    rain.Play();
    // The time scale is still 0.5, so this is 5 seconds for the effect.
    engine.Step(10);
    EXPECT_TRUE(rain.IsEmitting());
    rain.Stop();
    EXPECT_FALSE(rain.IsEmitting());
    rain.Play();
    rain.Owner().SetActive(false);
    rain.Owner().SetActive(true);  // shown again, an effect that does not play on awake stays off
    EXPECT_FALSE(rain.IsPlaying());
}

TEST_F(MediaTest, LayoutSetsTintAndMaterialAndRefusesAVolumeOutOfRange) {
    std::vector<std::string> errors = Build(R"(<Object name="Hero">
  <Component type="SpriteMeshRenderer" material="Glow" color="1,0.5,0.25" enabled="false"/>
  <Component type="AudioSource" volume="1.5"/>
</Object>)");
    auto& mesh = On<engine::SpriteMeshRenderer>("Hero");
    EXPECT_EQ(mesh.Material(), "Glow");
    EXPECT_EQ(mesh.Color(), (platform::Color{1, 0.5f, 0.25f, 1}));
    EXPECT_FALSE(mesh.Enabled());
    // The refused 1.5 leaves the default volume of 1 in place.
    EXPECT_FLOAT_EQ(On<engine::AudioSource>("Hero").Volume(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Media.xml:4: \"volume\" refused the value \"1.5\"");
}

// Sprite renderers and cameras hold what the renderer draws: the layout sets it, a clone keeps it,
// and a bad value is a fault that leaves the default.
TEST_F(MediaTest, SpriteRendererAndCameraTakeTheirSettings) {
    struct Case {
        const char* component;  // on the object "Thing"
        // Run on the built object and again on its clone, so it may only look at the object it is
        // given.
        std::function<bool(const engine::Object&)> holds;
        // Holds the message without the file and line, which are the same in each case and are
        // added at the comparison.
        const char* error;  // empty: none
    };
    auto sprite = [](const engine::Object& o) -> const engine::SpriteRenderer& {
        return *o.GetComponent<engine::SpriteRenderer>();
    };
    auto camera = [](const engine::Object& o) -> const engine::Camera& {
        return *o.GetComponent<engine::Camera>();
    };
    // The eight-digit colour ends in its alpha, and 80 in hexadecimal is 128, so the alpha is 128
    // / 255. In the two cases with a bad value, the check is that the defaults remain: order 0 for
    // a sprite, opaque black and a size of 5 for a camera.
    const Case cases[] = {
        {R"(<Component type="SpriteRenderer" sprite="Forest/Tree" color="#00ff0080" sortingOrder="-2"/>)",
         [&](const engine::Object& o) {
             return sprite(o).Sprite() == "Forest/Tree" && sprite(o).SortingOrder() == -2 &&
                    sprite(o).Color() == platform::Color{0, 1, 0, 128 / 255.0f};
         },
         ""},
        {R"(<Component type="SpriteRenderer" sortingOrder="front"/>)",
         [&](const engine::Object& o) { return sprite(o).SortingOrder() == 0; },
         "bad value \"front\" for \"sortingOrder\": expected int"},
        {R"(<Component type="Camera" orthographicSize="9.6" background="0.1,0.2,0.3"/>)",
         [&](const engine::Object& o) {
             return camera(o).OrthographicSize() == 9.6f &&
                    camera(o).Background() == platform::Color{0.1f, 0.2f, 0.3f, 1};
         },
         ""},
        {R"(<Component type="Camera" background="blue"/>)",
         [&](const engine::Object& o) {
             return camera(o).Background() == platform::Color{0, 0, 0, 1} &&
                    camera(o).OrthographicSize() == 5;
         },
         "bad value \"blue\" for \"background\": expected colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Used instead of the fixture's engine, so that the path Thing can only mean the object of
        // this case.
        engine::Engine fresh;
        platform::Resources resources(testsupport::Fixture("fixtures/engine/content"));
        platform::LogCapture log(platform::LogChannel::Error);
        auto document = platform::XmlDocument::Parse(
            std::string("<Layout>\n<Object name=\"Thing\">") + c.component + "</Object></Layout>",
            "Media.xml");
        engine::LayoutLoader(resources).Build(fresh, *document);
        const auto errors = log.Texts(platform::LogChannel::Error);
        // True when the text has at least one character, which means an error is expected.
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], std::string("Media.xml:2: ") + c.error);
        } else {
            EXPECT_TRUE(errors.empty());
        }
        EXPECT_TRUE(c.holds(*fresh.Find("Thing")));
        // The clone is made after the original has passed, so a failure here points to a setting
        // that cloning drops.
        EXPECT_TRUE(c.holds(fresh.Clone(*fresh.Find("Thing"))));
    }
}

}  // namespace
