/*
 * Sets up an empty book on an in-memory store and a temporary content folder, and offers helpers
 * that fill it. Chapters are added in code; a scene's script is either written to the folder for
 * the parser to find or parsed straight into the scene. The destructor clears the static holders
 * and then restores the earlier services, before the store and resources they point to are
 * destroyed.
 */
#include "support/SceneFixture.h"

#include <fstream>

#include "platform/XmlDocument.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"

namespace testsupport {

using namespace TemplateStory;

SceneFixture::SceneFixture()
    : store_(platform::KeyValueStore::InMemory()),
      resources_(std::make_unique<platform::Resources>(content_.Path())),
      previous_(platform::Services::Current()) {
    platform::Services services;
    services.store = store_.get();
    services.resources = resources_.get();
    platform::Services::Install(services);
    GlobalVariables::ResetForTests();
    GeneralGlobalVariables::ResetForTests();
    GeneralGlobalVariables::strMyLanguage = "_usa";
    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    // Borrowed from the static holder: Book() is valid only until a test replaces or resets
    // storyBook.
    book_ = GlobalVariables::storyBook.get();
}

SceneFixture::~SceneFixture() {
    GlobalVariables::ResetForTests();
    GeneralGlobalVariables::ResetForTests();
    platform::Services::Install(previous_);
}

StoryChapter& SceneFixture::AddChapter(const std::vector<std::string>& scenes, int closing) {
    StoryChapter& chapter = book_->listChapter.emplace_back();
    chapter.name = std::to_string(book_->listChapter.size());
    chapter.state = GlobalEnum::ChapterStatus::Unlock;
    for (const std::string& name : scenes) {
        StoryScene& scene = chapter.listStoryScene.emplace_back();
        scene.nameChapter = chapter.name;
        scene.nameScene = name;
        // The size already counts this scene. With three scenes and `closing` 1, only 3 + 1
        // exceeds 3, so the third is last; with 2, the second is as well; with 0, none is.
        scene.isLast = chapter.listStoryScene.size() + closing > scenes.size();
    }
    if (!chapter.listStoryScene.empty()) {
        chapter.listStoryScene.front().isFirst = true;
    }
    // The book keeps this count apart from the list, so both have to grow together.
    ++book_->numberOfStoryChapter;
    return chapter;
}

void SceneFixture::WriteScene(const StoryScene& scene, const std::string& xml, const std::string& language) {
    std::filesystem::path folder = content_.Path() / "TemplateStory" / "XML" / scene.nameChapter / language;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (scene.nameScene + ".xml")) << xml;
}

void SceneFixture::Parse(StoryScene& scene, const std::string& xml) {
    std::optional<platform::XmlDocument> doc =
        platform::XmlDocument::Parse(xml, scene.nameScene + ".xml", platform::XmlDocument::Blanks::KeepInElement);
    // On malformed XML this leaves only Parse, with the scene unfilled; the calling test runs on.
    ASSERT_TRUE(doc) << xml;
    Parser::ReadXMLScene(scene, *doc);
}

}  // namespace testsupport
