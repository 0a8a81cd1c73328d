#pragma once
// A scene's script entries: narrator blocks, dialogue blocks, and questions with their answers
// and one response block per answer.
#include <optional>
#include <vector>

#include "story/GlobalEnum.h"
#include "story/Line.h"

namespace TemplateStory {

class StoryItem {
public:
    StoryItem() = default;
    explicit StoryItem(GlobalEnum::StoryItemType t) : type(t) {}
    virtual ~StoryItem() = default;

    GlobalEnum::StoryItemType type = GlobalEnum::StoryItemType::TheEnd;
};

class StoryLine : public StoryItem {
public:
    StoryLine() : StoryItem(GlobalEnum::StoryItemType::StoryLine) {}
    std::vector<Line> listLines;

protected:
    explicit StoryLine(GlobalEnum::StoryItemType t) : StoryItem(t) {}
};

class Narator : public StoryLine {
public:
    Narator() : StoryLine(GlobalEnum::StoryItemType::Narator) {}
};

class Response : public StoryLine {
public:
    Response() : StoryLine(GlobalEnum::StoryItemType::Response) {}
    int index = 0;  // as numbered in the file; answers address responses by position
};

class Choices : public StoryItem {
public:
    Choices() : StoryItem(GlobalEnum::StoryItemType::Choices) {}

    // `index` must be a valid answer position.
    void SetAnswer(int index);
    void SetAnswer(const Answer& answer);
    // The chosen answer; with none chosen yet, the global cursor's answer index (when 0 or more)
    // chooses first, which restores a saved choice after the cursor was reloaded.
    const Answer* GetAnswerSelected();
    // Position of the chosen answer in listAnswers, -1 when none is chosen or it is not there.
    int GetAnswerIndex() const;
    // The response block of the chosen answer; none without a chosen answer or a valid idResponse.
    Response* GetResponse();
    const std::optional<Line>& GetQuestion() const { return question; }

    std::optional<Line> question;
    std::vector<Answer> listAnswers;
    std::vector<Response> listResponses;

private:
    std::optional<int> selectedIndex_;      // position in listAnswers
    std::optional<Answer> selectedOutside_;  // an answer set that is not one of listAnswers
};

}  // namespace TemplateStory
