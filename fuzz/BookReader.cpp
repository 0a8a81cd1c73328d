// Any bytes as the book file: chapters, scenes, closing-scene rules, saved statuses and actors.
#include <cstdint>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/Services.h"
#include "platform/XmlDocument.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace TemplateStory;
    static std::unique_ptr<platform::KeyValueStore> store = [] {
        auto s = platform::KeyValueStore::InMemory();
        s->SetInt("ChapterStatus_1", 0);  // a saved status over the file's state
        s->SetInt("ChapterStatus_2", 7);  // and a damaged one
        platform::Services services;
        services.store = s.get();
        platform::Services::Install(services);
        return s;
    }();
    std::optional<platform::XmlDocument> doc =
        platform::XmlDocument::Parse(std::string(reinterpret_cast<const char*>(data), size), "StoryBook.xml",
                                     platform::XmlDocument::Blanks::Keep);
    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    if (doc) {
        Parser::ReadXMLBook(*doc);
    }
    auto unsafe = [](const std::string& name) {
        return name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
               name.find("..") != std::string::npos;
    };
    for (const StoryChapter& chapter : GlobalVariables::storyBook->listChapter) {
        if (chapter.state != GlobalEnum::ChapterStatus::Promotion && unsafe(chapter.name)) {
            __builtin_trap();  // a chapter name that would become a path
        }
        for (const StoryScene& scene : chapter.listStoryScene) {
            if (unsafe(scene.nameScene)) {
                __builtin_trap();  // a scene name that would become a path
            }
        }
    }
    return 0;
}
