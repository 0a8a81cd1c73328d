// Two engines in one process share nothing: each has its own audio output and its own controllers,
// and a controller file changed on disk is read again on the next scene load.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "platform/Resources.h"
#include "support/Paths.h"

namespace {

// Makes the folders if needed and replaces a file that is already there. The stream closes at the
// end of its statement, so the next scene load sees the full text.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Two controllers made here differ only in the parameter's name, which is how a test tells which
// text was read.
std::string Controller(const std::string& parameter) {
    return R"(<controller><parameter name=")" + parameter +
           R"(" type="bool"/><layer name="Base" default="Idle"><state name="Idle"/></layer></controller>)";
}

// A content folder with one scene whose object has an animator.
class TwoEnginesTest : public ::testing::Test {
protected:
    // The members are ready before this body runs, so the files can be written and the loader
    // used. Both engines get their builder from the same loader and read the same files, so
    // anything they do not share is kept apart by the engines.
    TwoEnginesTest() {
        Write(Folder() / "Layouts/Menu.xml", R"(<Layout><Object name="Panel">
  <Component type="Animator" controller="TemplateStory/Animations/Panel"/></Object></Layout>)");
        Write(Folder() / "Animations/Panel.controller.xml", Controller("IsOpen"));
        for (engine::Engine* engine : {&first, &second}) {
            engine->SetBuildList(engine::BuildList({"Menu"}));
            engine->SetSceneBuilder(loader.Builder());
        }
    }
    std::filesystem::path Folder() const { return content.Path() / "TemplateStory"; }
    // Loads the scene anew and runs one frame before looking for the panel. Callers compare the
    // returned address to tell whether the controller was read again or reused.
    const engine::AnimatorController* Load(engine::Engine& engine) {
        engine.LoadScene("Menu");
        engine.Step(1.0 / 60);
        return engine.Find("Panel")->GetComponent<engine::Animator>()->Controller();
    }

    // Each member uses the ones above it, and destruction runs from the bottom up, so the engines
    // go before the loader, the resources and the folder.
    testsupport::TempDir content;
    platform::Resources resources{content.Path()};
    engine::LayoutLoader loader{resources};
    engine::Engine first, second;
};

TEST_F(TwoEnginesTest, EachEngineReadsItsOwnControllersAndSeesAChangedFileOnTheNextLoad) {
    const engine::AnimatorController* before = Load(first);
    ASSERT_TRUE(before);
    // The same address after a second load means the engine kept the controller although the scene
    // was built again.
    EXPECT_EQ(Load(first), before) << "an unchanged file is read once";
    EXPECT_NE(Load(second), before);
    Write(Folder() / "Animations/Panel.controller.xml", Controller("IsOpenAgain"));
    const engine::AnimatorController* after = Load(first);
    ASSERT_TRUE(after);
    // The new controller is known by its parameter, not by its address; a parameter that is found
    // has an index of 0 or more.
    EXPECT_GE(after->ParameterIndex("IsOpenAgain"), 0);
}

TEST_F(TwoEnginesTest, AudioGoesToTheOutputOfItsOwnEngine) {
    engine::AudioRecorder heard;
    // Only the first engine gets this recorder; the second keeps the output it has by default.
    engine::AudioOutput::Install(first, &heard);
    for (engine::Engine* engine : {&first, &second}) {
        auto& source = engine->CreateObject("Music").AddComponent<engine::AudioSource>();
        source.SetClip(platform::AudioClip{engine == &first ? "First" : "Second", {}, 1.0f});
        source.Play();
    }
    ASSERT_EQ(heard.Entries().size(), 1u);
    EXPECT_EQ(heard.Entries()[0].clip, "First");
    // An engine with nothing installed also has a recorder as its output, so the second engine's
    // sound can be checked there.
    auto* own = dynamic_cast<engine::AudioRecorder*>(&engine::AudioOutput::Of(second));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->TakeDescriptions(), (std::vector<std::string>{"play Second 1"}));
    // The recorder is local to this test and ends before the fixture's engine does, so it is taken
    // out of the engine first.
    engine::AudioOutput::Install(first, nullptr);
}

}  // namespace
