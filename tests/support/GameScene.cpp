/*
 * Assembles a headless game on fake platform services and drives it frame by frame. The
 * constructor prepares the static holders, the engine and the services; a test then writes its
 * layouts, loads a scene and steps. Static holders and the installed services are shared by the
 * whole process, so the destructor clears the former and puts back the latter.
 */
#include "support/GameScene.h"

#include <fstream>

#include "bridge/InputGate.h"
#include "bridge/InternetManager.h"
#include "bridge/PrivacyPolicyLoader.h"
#include "bridge/VantrelCMS.h"
#include "engine/layout/EngineComponents.h"
#include "i18n/LanguageManager.h"
#include "platform/XmlDocument.h"
#include "progress/GlobalVariables.h"
#include "shell/GameComponents.h"
#include "sound/SoundManager.h"
#include "testtools/HelpTest.h"

namespace testsupport {

namespace {

// Runs at both ends of a GameScene's life, so that a test neither inherits state from an earlier
// one nor leaves any behind.
void ResetStatics() {
    TemplateStory::GlobalVariables::ResetForTests();
    TemplateStory::GeneralGlobalVariables::ResetForTests();
    TemplateStory::LanguageManager::ResetForTests();
    TemplateStory::SoundManager::ResetForTests();
    TemplateStory::VantrelCMS::ResetForTests();
    TemplateStory::InputGate::ResetForTests();
    TemplateStory::InternetManager::ResetForTests();
    TemplateStory::PrivacyPolicyLoader::instance = nullptr;
    TemplateStory::HelpTest::chapNum = -1;
    TemplateStory::SoundManager::ResetForTests();
}

}  // namespace

GameScene::GameScene() : previous_(platform::Services::Current()) {
    ResetStatics();
    engine::RegisterEngineComponents(engine.Registry());
    // Layouts name their components by type, so both sets are registered before a scene can be
    // loaded.
    TemplateStory::RegisterGameComponents(engine.Registry());
    engine.SetBuildList(
        engine::BuildList({"Loading", "MainMenu", "EditorCharacter", "EndMenu", "SpringDemo"}));
    engine.SetSceneBuilder(loader_.Builder());
    engine.SetHostCallbacks(&callbacks);
    Install(desktop);
}

GameScene::~GameScene() {
    ResetStatics();
    // The installed services hold raw pointers to members of this object, so the earlier services
    // must be back before those members are destroyed.
    platform::Services::Install(previous_);
}

// Builds the whole set anew from the fakes, so a service that a test installed by itself, such as
// another store, is replaced when FailHost comes through here.
void GameScene::Install(platform::HostActivity& host) {
    platform::Services services = Services(&resources, &host);
    services.urls = &urls;
    services.dataFolder = content.Path() / "data";
    platform::Services::Install(services);
}

void GameScene::FailHost() {
    Install(absent_);
}

void GameScene::Write(const std::string& relative, const std::string& text) {
    std::filesystem::path file = content.Path() / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // next call reads it. Binary mode keeps line ends as given.
    std::ofstream(file, std::ios::binary) << text;
}

void GameScene::WriteLayout(const std::string& scene, const std::string& xml) {
    Write("TemplateStory/Layouts/" + scene + ".xml", xml);
}

void GameScene::Load(const std::string& scene) {
    // An unlisted scene is appended to a copy of the list, so the existing scenes keep their
    // indices: the first extra one gets index 5.
    if (engine.GetBuildList().IndexOf(scene) < 0) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < engine.GetBuildList().Size(); ++i) {
            names.push_back(*engine.GetBuildList().NameAt(static_cast<int>(i)));
        }
        names.push_back(scene);
        engine.SetBuildList(engine::BuildList(std::move(names)));
    }
    engine.LoadScene(scene);
    Step();
}

void GameScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.Step(1.0 / 60.0);
        // The fake clock moves by the same sixtieth of a second as the engine, after the frame; 60
        // steps are about one second on both.
        clock.Advance(std::chrono::duration<double>(1.0 / 60.0));
    }
}

std::vector<std::string> GameScene::HostCalls() const {
    std::vector<std::string> calls;
    for (const platform::DesktopHost::RecordedCall& call : desktop.Calls()) {
        calls.push_back(platform::DescribeCall(call.method, call.arguments));
    }
    return calls;
}

}  // namespace testsupport
