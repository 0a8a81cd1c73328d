/*
 * Turns a place in the parsed records back into its XML element and line. The constructor lists
 * the top-level items once; NodeOf picks from that list and descends by element name and position,
 * and LineOf falls back to outer elements when NodeOf finds nothing.
 */
#include "story/SceneLocator.h"

#include <string_view>

namespace TemplateStory {

namespace {

// `n` counts from 0 among the children of that name; a negative or too large one gives an empty
// node.
pugi::xml_node NthChild(pugi::xml_node parent, const char* name, int n) {
    for (pugi::xml_node child = parent.child(name); child; child = child.next_sibling(name)) {
        if (n-- == 0) {
            return child;
        }
    }
    return {};
}

}  // namespace

SceneLocator::SceneLocator(std::optional<platform::XmlDocument> document) : document_(std::move(document)) {
    if (!document_) {
        return;
    }
    for (pugi::xml_node item : document_->Root().children("storyItem")) {
        // The parser keeps no record for "TheEnd", so leaving it out here makes an index mean the
        // same item on both sides.
        if (std::string_view(item.attribute("type").value()) != "TheEnd") {
            items_.push_back(item);
        }
    }
}

pugi::xml_node SceneLocator::NodeOf(const ScriptPlace& place) const {
    using Part = ScriptPlace::Part;
    if (place.item < 0 || place.item >= static_cast<int>(items_.size())) {
        return {};
    }
    pugi::xml_node item = items_[place.item];
    switch (place.part) {
        case Part::Item:
            return item;
        case Part::Line:
            return NthChild(item, "line", place.index);
        case Part::Question:
            return item.child("question");
        case Part::Answer:
            return NthChild(item, "answer", place.index);
        case Part::Response:
            return NthChild(item, "storyItem", place.index);
        case Part::ResponseLine:
            // An absent response gives an empty node, whose children are empty too.
            return NthChild(NthChild(item, "storyItem", place.index), "line", place.line);
    }
    return {};
}

int SceneLocator::LineOf(const ScriptPlace& place) const {
    if (!document_) {
        return 1;
    }
    pugi::xml_node node = NodeOf(place);
    if (!node && place.part == ScriptPlace::Part::ResponseLine) {
        node = NodeOf({place.item, ScriptPlace::Part::Response, place.index});
    }
    if (!node) {
        node = NodeOf({place.item});
    }
    int line = node ? document_->LineOf(node) : 0;
    return line > 0 ? line : 1;
}

}  // namespace TemplateStory
