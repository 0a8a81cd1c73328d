#pragma once
// Finds the element behind a place of a parsed scene script, so that a fault found in the records
// can name its line. It selects elements by the same rules the scene parser reads them (top-level
// "storyItem" elements except "TheEnd", then "line", "question", "answer" and response children);
// it reads nothing else of the format.
#include <optional>
#include <vector>

#include "platform/XmlDocument.h"
#include "story/ScriptPlace.h"

namespace TemplateStory {

class SceneLocator {
public:
    // The scene file the parser read; none when it could not be loaded.
    explicit SceneLocator(std::optional<platform::XmlDocument> document);

    // The element at `place`; an empty node when the file or the element is not there.
    pugi::xml_node NodeOf(const ScriptPlace& place) const;
    // The element's line, or the nearest enclosing element's; 1 when nothing is known.
    int LineOf(const ScriptPlace& place) const;

private:
    std::optional<platform::XmlDocument> document_;
    std::vector<pugi::xml_node> items_;
};

}  // namespace TemplateStory
