/*
 * Picks the language for scene scripts, with an explicit request going before the stored choice.
 */
#include "app/StoryLanguage.h"

#include "platform/KeyValueStore.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"

namespace app {

void UseStoryLanguage(const std::string& requested) {
    using TemplateStory::GeneralGlobalVariables;
    const platform::KeyValueStore* store = platform::Services::Current().store;
    if (!requested.empty()) {
        GeneralGlobalVariables::strMyLanguage = requested;
    } else if (store != nullptr && store->HasKey("choosenLanguage")) {
        GeneralGlobalVariables::strMyLanguage = store->GetString("choosenLanguage");
    } else {
        GeneralGlobalVariables::strMyLanguage = "_usa";
    }
}

}  // namespace app
