#pragma once
// A line spoken or narrated, and an answer of a question.
#include <string>
#include <vector>

#include "story/ActionStory.h"
#include "story/GlobalEnum.h"

namespace TemplateStory {

struct Line {
    std::string textLine;  // raw text: may hold "****", "++++" and speech-box markers
    std::string actor = "me";
    GlobalEnum::ActorEmotion emotion = GlobalEnum::ActorEmotion::Neutral;
    std::vector<ActionStory> actions;  // run when the line is shown
};

struct Answer {
    std::string textAnswer;
    int idResponse = 0;  // position in the owning choice's listResponses
    std::vector<ActionStory> actions;  // run after the answer is chosen
};

}  // namespace TemplateStory
