#pragma once
// What the host's consent answers leave for the internet and consent panels: whether ads may be
// personalised, whether the player is in the EU, and the notice raised on each consent answer.
#include "bridge/Notice.h"

namespace TemplateStory {

class InternetManager {
public:
    static inline bool personalizedAds = false;
    static inline bool isEU = false;
    static inline Notice OnPersonalizedAnswer;

    static void PersonalizedAnswerEvent() { OnPersonalizedAnswer.Raise(); }

    static void ResetForTests() {
        personalizedAds = false;
        isEU = false;
        OnPersonalizedAnswer.Clear();
    }
};

}  // namespace TemplateStory
