/*
 * Prepares story text for display by swapping placeholders for the chosen names and by shaping
 * text for right-to-left languages.
 */
#include "playback/SpeechText.h"

#include <string_view>

#include "i18n/LanguageManager.h"
#include "platform/Text.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

namespace {

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    // The search resumes behind the inserted text, so a name that itself contains the placeholder
    // cannot loop forever. In "Hi ****" with the name "Ana", the match is at 3 and the next search
    // starts at 6.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

bool IsRightToLeft() {
    return LanguageManager::chosenLanguage == "_ar" || LanguageManager::chosenLanguage == "_ir";
}

std::string ReplaceNames(std::string text) {
    ReplaceAll(text, "****", GlobalVariables::strMyName);
    ReplaceAll(text, "++++", GlobalVariables::strMyAvatarName);
    return text;
}

std::string ShapeRightToLeft(std::string text) {
    GlobalVariables::SetTackaForArabian(text);
    return platform::text::Shape(text, false, false);
}

}  // namespace TemplateStory
