// Scene scripts are outside input: any bytes read as a closing scene's script must give records
// that the story cursor can walk to the end of the scene (first answer at every question).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/Services.h"
#include "platform/XmlDocument.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"

namespace {

using namespace TemplateStory;

void WalkScene(StoryBook& book) {
    // Each step shows a line, chooses an answer or leaves an item, so the walk is bounded.
    for (int steps = 0; steps < 1'000'000; ++steps) {
        if (book.GetCurrentLine() != nullptr) {
            book.SetCurrentLine(book.GetCurrentNumOfLine() + 1);
            continue;
        }
        GlobalEnum::StoryItemType type = book.GetCurrentType();
        if ((type == GlobalEnum::StoryItemType::Choices || type == GlobalEnum::StoryItemType::ChoicesQuest) &&
            !book.GetListAnswer()->empty()) {
            book.SetAnswer(0);
            continue;
        }
        if (book.GetNextStoryItem() == nullptr) {
            return;
        }
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::InMemory();
    platform::Services services;
    services.store = store.get();
    platform::Services::Install(services);

    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    StoryChapter& chapter = GlobalVariables::storyBook->listChapter.emplace_back();
    chapter.name = "1";
    StoryScene& scene = chapter.listStoryScene.emplace_back();
    scene.nameChapter = "1";
    scene.nameScene = "scene_7b";
    scene.isLast = true;

    auto document = platform::XmlDocument::Parse(std::string(reinterpret_cast<const char*>(data), size),
                                                 "fuzz.xml", platform::XmlDocument::Blanks::KeepInElement);
    if (document) {
        Parser::ReadXMLScene(scene, *document);
        WalkScene(*GlobalVariables::storyBook);
    }
    GlobalVariables::storyBook.reset();
    return 0;
}
