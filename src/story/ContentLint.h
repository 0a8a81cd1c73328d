#pragma once
// Checks a whole content tree: runs the content readers on every file the game would read, in
// every language that has a string table, turns their reports into findings, and then checks the
// loaded records for what no single reader can see (missing translations, scenes whose shape
// differs between languages, branch targets, actors, emotions, actions the dispatcher lacks).
//
// While it runs it installs its own services (the content root and an empty in-memory store, so
// no saved progress colours the result) and its own story book; the previous ones come back after.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "platform/XmlDocument.h"
#include "story/LintLogCollector.h"
#include "story/LintReport.h"
#include "story/StoryBook.h"

namespace TemplateStory {

class ContentLint {
public:
    explicit ContentLint(std::filesystem::path contentRoot);

    LintReport Run();

private:
    // Every XML and SVG file of the tree is UTF-8: the first bad byte of each is reported.
    void CheckEncoding();
    void FindLanguages();
    void CheckStringTable(const std::string& code);
    void ReadBook();
    void CheckChapters(const StoryBook& book);
    void CheckActorNames(const StoryBook& book);
    void CheckScene(const StoryBook& book, const StoryChapter& chapter, const StoryScene& scene);
    void CheckUnreadScenes();
    // The line of the book's chapter element named `chapter` (of its scene element named `scene`
    // when given); 1 when there is none.
    int BookLine(const std::string& chapter, const std::string& scene = {}) const;

    std::filesystem::path root_;
    platform::Resources resources_;
    LintLogCollector log_;
    LintReport report_;
    std::vector<std::string> languages_;  // the story languages, the reference language first
    std::optional<platform::XmlDocument> book_;
    std::optional<platform::XmlDocument> actorNames_;
    std::set<std::string> readScenes_;  // scene files the checker read
};

}  // namespace TemplateStory
