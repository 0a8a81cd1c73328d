/*
 * Keeps the selected answer of a choice, as a position in listAnswers or as a copy of an outside
 * answer but never both, and finds its response.
 */
#include "story/StoryItem.h"

#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace TemplateStory {

void Choices::SetAnswer(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= listAnswers.size()) {
        return;  // never asked by the player; the cursor stays sound
    }
    selectedIndex_ = index;
    selectedOutside_.reset();
}

// Matches by address, so an equal copy of a listed answer counts as an outside one.
void Choices::SetAnswer(const Answer& answer) {
    for (std::size_t i = 0; i < listAnswers.size(); ++i) {
        if (&listAnswers[i] == &answer) {
            SetAnswer(static_cast<int>(i));
            return;
        }
    }
    selectedIndex_.reset();
    selectedOutside_ = answer;
}

const Answer* Choices::GetAnswerSelected() {
    // The saved index is used only while nothing is selected. One past the last answer is ignored
    // by SetAnswer, and the result stays null.
    if (!selectedIndex_ && !selectedOutside_ && GlobalVariables::storyBook) {
        int saved = GlobalVariables::storyBook->GetCurrentAnswerIndex();
        if (saved >= 0) {
            SetAnswer(saved);
        }
    }
    if (selectedIndex_) {
        return &listAnswers[*selectedIndex_];
    }
    return selectedOutside_ ? &*selectedOutside_ : nullptr;
}

int Choices::GetAnswerIndex() const { return selectedIndex_.value_or(-1); }

// With 2 responses, an idResponse of 0 or 1 finds a block.
Response* Choices::GetResponse() {
    const Answer* answer = GetAnswerSelected();
    if (answer == nullptr || answer->idResponse < 0 ||
        static_cast<std::size_t>(answer->idResponse) >= listResponses.size()) {
        return nullptr;
    }
    return &listResponses[answer->idResponse];
}

}  // namespace TemplateStory
