/*
 * Walks two parsed scenes in step and stops at the first place where their shapes differ.
 * FindStructureDifference pairs the items by position, and the helpers go down through types,
 * counts, answers, responses and actions. Each comparison returns nothing or a finished
 * difference, which its callers pass straight up. Sizes are compared before elements are indexed,
 * so one loop bound serves both sides. Line and answer texts are not compared.
 */
#include "story/SceneStructure.h"

#include <fmt/format.h>

namespace TemplateStory {

namespace {

using Part = ScriptPlace::Part;
using Difference = std::optional<StructureDifference>;

// For messages only: a function "Show" with parameters "a" and "b" becomes "Show_a_b". A parameter
// with its own underscore would read the same as two, so CompareActions compares the fields and
// not this text.
std::string ActionText(const ActionStory& action) {
    std::string text = action.function.value_or("");
    for (const std::string& parameter : action.listParameter) {
        text += "_" + parameter;
    }
    return text;
}

std::string ActionsText(const std::vector<ActionStory>& actions) {
    std::string text;
    for (const ActionStory& action : actions) {
        if (!text.empty()) {
            text += '#';
        }
        text += ActionText(action);
    }
    return text.empty() ? "none" : "'" + text + "'";
}

Difference CompareActions(const std::vector<ActionStory>& reference, const std::vector<ActionStory>& other,
                          const ScriptPlace& place) {
    // The size test comes first and also guards the loop, which would otherwise index past a
    // shorter `other`. The order of actions counts too.
    bool same = reference.size() == other.size();
    for (std::size_t i = 0; same && i < reference.size(); ++i) {
        same = reference[i].function == other[i].function &&
               reference[i].listParameter == other[i].listParameter;
    }
    if (same) {
        return std::nullopt;
    }
    return StructureDifference{place,
                               fmt::format("actions {}, not {}", ActionsText(other), ActionsText(reference))};
}

// The reference comes first in the arguments but last in the message: 5 against 4 with "lines"
// reads "4 lines, not 5".
Difference CompareCount(std::size_t reference, std::size_t other, std::string_view what,
                        const ScriptPlace& place) {
    if (reference == other) {
        return std::nullopt;
    }
    return StructureDifference{place, fmt::format("{} {}, not {}", other, what, reference)};
}

// `place` is reported for a differing line count, `linePlace` for differing actions. The latter is
// a template whose line position is filled in by the loop.
Difference CompareLines(const std::vector<Line>& reference, const std::vector<Line>& other, ScriptPlace place,
                        ScriptPlace linePlace) {
    if (auto d = CompareCount(reference.size(), other.size(), "lines", place)) {
        return d;
    }
    for (std::size_t j = 0; j < reference.size(); ++j) {
        (linePlace.part == Part::Line ? linePlace.index : linePlace.line) = static_cast<int>(j);
        if (auto d = CompareActions(reference[j].actions, other[j].actions, linePlace)) {
            return d;
        }
    }
    return std::nullopt;
}

Difference CompareChoices(const Choices& reference, const Choices& other, int item) {
    ScriptPlace itemPlace{item};
    // Once this passes, both sides have a question or neither has, so the block below may
    // dereference both.
    if (reference.question.has_value() != other.question.has_value()) {
        return StructureDifference{
            itemPlace, other.question ? "a question where there is none" : "no question where there is one"};
    }
    if (reference.question) {
        if (auto d = CompareActions(reference.question->actions, other.question->actions,
                                    {item, Part::Question})) {
            return d;
        }
    }
    if (auto d = CompareCount(reference.listAnswers.size(), other.listAnswers.size(), "answers", itemPlace)) {
        return d;
    }
    for (int a = 0; a < static_cast<int>(reference.listAnswers.size()); ++a) {
        const Answer& ra = reference.listAnswers[a];
        const Answer& oa = other.listAnswers[a];
        ScriptPlace place{item, Part::Answer, a};
        // Answers address responses by position, so a different idResponse would lead the player
        // to another block after a language change.
        if (ra.idResponse != oa.idResponse) {
            return StructureDifference{place,
                                       fmt::format("idResponse {}, not {}", oa.idResponse, ra.idResponse)};
        }
        if (auto d = CompareActions(ra.actions, oa.actions, place)) {
            return d;
        }
    }
    if (auto d = CompareCount(reference.listResponses.size(), other.listResponses.size(), "responses",
                              itemPlace)) {
        return d;
    }
    for (int r = 0; r < static_cast<int>(reference.listResponses.size()); ++r) {
        if (auto d = CompareLines(reference.listResponses[r].listLines, other.listResponses[r].listLines,
                                  {item, Part::Response, r}, {item, Part::ResponseLine, r})) {
            return d;
        }
    }
    return std::nullopt;
}

// The type test must stay first: the static casts of `other` below rely on items of equal type
// being of the same class. Narrator blocks take the StoryLine branch because they derive from it.
Difference CompareItems(const StoryItem& reference, const StoryItem& other, int item) {
    if (reference.type != other.type) {
        return StructureDifference{
            {item},
            fmt::format("a {} item, not {}", GlobalEnum::Name(other.type), GlobalEnum::Name(reference.type))};
    }
    if (const auto* block = dynamic_cast<const StoryLine*>(&reference)) {
        return CompareLines(block->listLines, static_cast<const StoryLine&>(other).listLines, {item},
                            {item, Part::Line});
    }
    if (const auto* choice = dynamic_cast<const Choices*>(&reference)) {
        return CompareChoices(*choice, static_cast<const Choices&>(other), item);
    }
    return std::nullopt;
}

}  // namespace

Difference FindStructureDifference(const StoryItems& reference, const StoryItems& other) {
    std::size_t common = std::min(reference.size(), other.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (auto d = CompareItems(*reference[i], *other[i], static_cast<int>(i))) {
            return d;
        }
    }
    // Places a count mismatch inside `other` where possible. With 3 reference items and 5 others
    // it is index 3, the first extra item; with 5 and 3 it is index 2, the last one present. The
    // empty case is separate because size() - 1 would wrap around.
    int last = other.empty() ? 0 : static_cast<int>(std::min(common, other.size() - 1));
    return CompareCount(reference.size(), other.size(), "story items", {last});
}

}  // namespace TemplateStory
