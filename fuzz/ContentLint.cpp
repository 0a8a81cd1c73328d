// Any bytes as a scene script, through the checker's own code: the parser's reports turned into
// findings, the record checks with their line lookups, and the comparison with other languages.
// Every finding must name a line inside the text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/XmlDocument.h"
#include "story/LintLogCollector.h"
#include "story/Parser.h"
#include "story/SceneLocator.h"
#include "story/SceneRecordCheck.h"
#include "story/SceneStructure.h"

namespace {

using namespace TemplateStory;

StoryBook MakeBook() {
    StoryBook book;
    for (const char* actor : {"Me", "Anna", "Narator"}) {
        book.dicActorsData.Insert(actor, ActorData(actor, "sheet", 0, 0));
    }
    for (const char* chapterName : {"1", "2"}) {
        StoryChapter& chapter = book.listChapter.emplace_back();
        chapter.name = chapterName;
        for (const char* sceneName : {"scene_1", "scene_2", "scene_2b"}) {
            StoryScene& scene = chapter.listStoryScene.emplace_back();
            scene.nameChapter = chapterName;
            scene.nameScene = std::string(sceneName) + (chapter.name == "2" ? "0" : "");
        }
    }
    return book;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const StoryBook book = MakeBook();
    const StoryChapter& chapter = book.listChapter.front();
    std::string text(reinterpret_cast<const char*>(data), size);
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));

    LintLogCollector log("/content");
    LintReport report;
    StoryScene scene;
    scene.nameChapter = "1";
    scene.nameScene = "scene_2";
    scene.isLast = size % 2 == 1;
    std::optional<platform::XmlDocument> document = platform::XmlDocument::Parse(text, "scene_2.xml");
    if (document) {
        Parser::ReadXMLScene(scene, *document);
    }
    std::set<int> reported;
    for (const LintFinding& finding : log.Collect(report, "scene_2.xml")) {
        reported.insert(finding.line);
    }
    SceneLocator locator(std::move(document));
    SceneRecordCheck(book, chapter, chapter.listStoryScene[1], "scene_2.xml", locator, reported, report)
        .Run(scene.listStoryItems);

    StoryItems none;
    for (const auto& d : {FindStructureDifference(scene.listStoryItems, none),
                          FindStructureDifference(none, scene.listStoryItems),
                          FindStructureDifference(scene.listStoryItems, scene.listStoryItems)}) {
        if (d && locator.LineOf(d->place) > lines) {
            std::abort();
        }
    }
    // The readers' lines quote the file's own text; a quoted place must not confuse the split.
    platform::Log::Error(text);
    log.Collect(report, "scene_2.xml");
    for (const LintFinding& finding : report.Findings()) {
        if (finding.file == "scene_2.xml" && (finding.line < 0 || finding.line > lines)) {
            std::abort();
        }
    }
    return 0;
}
