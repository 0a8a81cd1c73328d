#pragma once
// A place inside a parsed scene script (a story item, one of its lines, its question, an answer
// or a response line), and a walk over every line and answer of a scene with its place.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "story/StoryItem.h"

namespace TemplateStory {

struct ScriptPlace {
    enum class Part { Item, Line, Question, Answer, Response, ResponseLine };

    int item = 0;  // positions are 0-based, as in the story cursor
    Part part = Part::Item;
    int index = 0;  // the line, answer or response
    int line = 0;   // the line inside a response

    // For people: "item 3, line 2" (1-based).
    std::string Describe() const;
};

using StoryItems = std::vector<std::unique_ptr<StoryItem>>;

// Every line of the scene (block lines, questions, response lines) in file order.
void ForEachLine(const StoryItems& items, const std::function<void(const Line&, const ScriptPlace&)>& visit);
// Every answer of every choice, with its choice.
void ForEachAnswer(const StoryItems& items,
                   const std::function<void(const Answer&, const Choices&, const ScriptPlace&)>& visit);

}  // namespace TemplateStory
