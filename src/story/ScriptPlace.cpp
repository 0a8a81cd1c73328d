/*
 * Turns a place in a scene into text and visits the lines and answers of a scene, building the
 * place of each on the way. Both walks tell items apart by their class, not by their type field,
 * and skip those of other classes.
 */
#include "story/ScriptPlace.h"

#include <fmt/format.h>

namespace TemplateStory {

std::string ScriptPlace::Describe() const {
    std::string out = fmt::format("item {}", item + 1);
    switch (part) {
        case Part::Item:
            break;
        case Part::Line:
            out += fmt::format(", line {}", index + 1);
            break;
        case Part::Question:
            out += ", question";
            break;
        case Part::Answer:
            out += fmt::format(", answer {}", index + 1);
            break;
        case Part::Response:
            out += fmt::format(", response {}", index + 1);
            break;
        case Part::ResponseLine:
            out += fmt::format(", response {} line {}", index + 1, line + 1);
            break;
    }
    return out;
}

// The place is a temporary that lives only during the call, so a visitor that keeps it must copy
// it. A choice gives its question first, then its responses in order; answers are left to
// ForEachAnswer.
void ForEachLine(const StoryItems& items, const std::function<void(const Line&, const ScriptPlace&)>& visit) {
    using Part = ScriptPlace::Part;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        // This also matches narrator blocks, which derive from StoryLine.
        if (const auto* block = dynamic_cast<const StoryLine*>(items[i].get())) {
            for (int j = 0; j < static_cast<int>(block->listLines.size()); ++j) {
                visit(block->listLines[j], {i, Part::Line, j});
            }
        } else if (const auto* choice = dynamic_cast<const Choices*>(items[i].get())) {
            if (choice->question) {
                visit(*choice->question, {i, Part::Question});
            }
            for (int r = 0; r < static_cast<int>(choice->listResponses.size()); ++r) {
                const auto& lines = choice->listResponses[r].listLines;
                for (int j = 0; j < static_cast<int>(lines.size()); ++j) {
                    visit(lines[j], {i, Part::ResponseLine, r, j});
                }
            }
        }
    }
}

// The choice is passed along so that a visitor can check an answer against its siblings or the
// responses it points into.
void ForEachAnswer(const StoryItems& items,
                   const std::function<void(const Answer&, const Choices&, const ScriptPlace&)>& visit) {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (const auto* choice = dynamic_cast<const Choices*>(items[i].get())) {
            for (int a = 0; a < static_cast<int>(choice->listAnswers.size()); ++a) {
                visit(choice->listAnswers[a], *choice, {i, ScriptPlace::Part::Answer, a});
            }
        }
    }
}

}  // namespace TemplateStory
