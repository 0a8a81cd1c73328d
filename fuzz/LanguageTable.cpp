// A language file is content: any bytes must leave every interface string a valid text, never a
// crash, for a left-to-right and a right-to-left code alike.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "i18n/LanguageManager.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::LogCapture quiet;  // keeps the errors off the console
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* code : {"_fr", "_ar"}) {
        TemplateStory::LanguageManager::ResetForTests();
        TemplateStory::LanguageManager::chosenLanguage = code;
        TemplateStory::LanguageManager::ReadTable(text, "Language" + std::string(code) + ".xml");
    }
    TemplateStory::LanguageManager::ResetForTests();
    return 0;
}
