/*
 * Sets up a small story on disk and in the global state, then lets a test play it and look at the
 * result. The constructor writes the layout and animation controllers and puts a fresh book with
 * its actors into GlobalVariables; SetScenes adds the chapter and writes its scripts, and Play
 * loads the scene at the book's cursor. That order matters, since each step uses what the one
 * before left behind. Afterwards the accessors find their objects in the loaded scene anew on each
 * call. The book is global, so a new PlaybackScene replaces the one before.
 */
#include "playback/PlaybackScene.h"

#include <fstream>
#include <iterator>

#include "engine/core/Object.h"
#include "i18n/LanguageManager.h"
#include "progress/GlobalVariables.h"
#include "support/Paths.h"

namespace testsupport {

using namespace TemplateStory;

namespace {

std::string ReadFixture(const std::string& name) {
    // A fixture that cannot be opened reads as an empty string, so a wrong name shows up later, as
    // an empty layout or script.
    std::ifstream in(Fixture("fixtures/playback/" + name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

PlaybackScene::PlaybackScene() {
    game.WriteLayout("StoryScene", ReadFixture("StoryScene.xml"));
    game.Write("TemplateStory/Animations/Choiceser.controller.xml", ReadFixture("Choiceser.controller.xml"));
    game.Write("TemplateStory/Animations/Camera.controller.xml", ReadFixture("Camera.controller.xml"));
    game.Write("TemplateStory/Animations/Answer.controller.xml", ReadFixture("Answer.controller.xml"));
    game.Write("TemplateStory/Animations/Effects.controller.xml", ReadFixture("Effects.controller.xml"));
    GeneralGlobalVariables::strMyLanguage = "_usa";
    LanguageManager::chosenLanguage = "_usa";
    GlobalVariables::strMyName = "Ana";
    GlobalVariables::strMyAvatarName = "Fay";
    // Marks the run as already started, the state in which ScenaControler lets a story scene stay
    // instead of going to the main menu.
    GlobalVariables::isFirstSceneLoaded = true;
    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    StoryBook& book = *GlobalVariables::storyBook;
    book.dicActorsData.Insert("Text", ActorData("Text", "actor_text", 0, 0));
    book.dicActorsData.Insert("Narator", ActorData("Narator", "actor_narator", 0, 1));
    book.dicActorsData.Insert("Granny", ActorData("Granny", "actor_granny", 0, 0));
    book.dicActorsData.Insert("Me", ActorData("Me", "actor_me", 1, 1));
    book.dicActorsData.Insert("Hiro", ActorData("Hiro", "actor_hiro", 1, 1));
    GlobalVariables::actorNamesByLang.Insert("Granny", {});
    GlobalVariables::actorNamesByLang.Find("Granny")->Insert("_usa", "Granny Maud");
}

void PlaybackScene::SetScenes(const std::vector<std::string>& fixtures) {
    StoryBook& book = *GlobalVariables::storyBook;
    StoryChapter& chapter = book.listChapter.emplace_back();
    chapter.name = "1";
    chapter.state = GlobalEnum::ChapterStatus::Unlock;
    chapter.dicNameLanguages.Insert("_usa", "Title");
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        StoryScene& scene = chapter.listStoryScene.emplace_back();
        scene.nameChapter = "1";
        scene.nameScene = "scene_" + std::to_string(i + 1);
        // With one fixture the scene is both first and last; with two, scene_1 is first and
        // scene_2 last.
        scene.isFirst = i == 0;
        scene.isLast = i + 1 == fixtures.size();
        game.Write("TemplateStory/XML/1/_usa/" + scene.nameScene + ".xml", ReadFixture(fixtures[i]));
    }
    book.numberOfStoryChapter = 1;
}

void PlaybackScene::Play() {
    game.Load(GlobalVariables::storyBook->GetCurrentScene()->nameScene);
    Step(31);  // the first line comes 0.5 s after the start
}

void PlaybackScene::Tap(const std::string& path) {
    game.engine.Tap(path);
    Step();
}

StoryManager& PlaybackScene::Story() const {
    return *game.engine.Find("Aplikacija")->GetComponent<StoryManager>();
}

TextBox& PlaybackScene::Box() const {
    return *Story()._textBox;
}

std::string PlaybackScene::Label() const {
    return Box().textLine->GetText();
}

std::string PlaybackScene::TextAt(const std::string& path) const {
    const engine::Object* object = game.engine.Find(path);
    const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<no text at " + path + ">";
}

bool PlaybackScene::Active(const std::string& path) const {
    const engine::Object* object = game.engine.Find(path);
    // False for a missing object as well as a hidden one, so a mistyped path also passes a check
    // that something is hidden.
    return object && object->ActiveInHierarchy();
}

}  // namespace testsupport
