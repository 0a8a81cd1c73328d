#pragma once
// The interface strings of the current language. Each holds its English default until the
// language's string table replaces it.
#include <string>

namespace TemplateStory {

class LanguageManager {
public:
    static inline std::string chapterUnlocked = "Chapter unlocked.";  // local notification text
    static inline std::string updatePopUp = "New chapter available";
    static inline std::string completPrevious = "Complete all previous chapters!";

    // Puts every string back to its default; each test starts clean.
    static void ResetForTests() {
        chapterUnlocked = "Chapter unlocked.";
        updatePopUp = "New chapter available";
        completPrevious = "Complete all previous chapters!";
    }
};

}  // namespace TemplateStory
