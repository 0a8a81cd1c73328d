#pragma once
// The interface strings of the current language. Each holds its English default until the
// language's string table replaces it.
#include <string>

namespace TemplateStory {

class LanguageManager {
public:
    static inline std::string chapterUnlocked = "Chapter unlocked.";  // local notification text

    // Puts every string back to its default; each test starts clean.
    static void ResetForTests() { chapterUnlocked = "Chapter unlocked."; }
};

}  // namespace TemplateStory
