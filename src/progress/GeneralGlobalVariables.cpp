// The application settings: the chosen language and the push-message topic.
#include <fmt/format.h>

#include <string_view>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

namespace {

// Every accepted code occurs in this text; the test is a substring test.
constexpr std::string_view kLanguages = "_usa_eng_srb_ru_fr_de_es_pt_ita_tr_pl_el_hols_br_ar_ir_ja_id_ko_ch";
// Saved data hangs on the exact spelling of these two keys; with a changed name the value stored
// earlier would no longer be found.
constexpr const char* kLanguageKey = "choosenLanguage";
constexpr const char* kTopicKey = "FirebaseFablewoodHeartlineTopic";

platform::KeyValueStore& Store() {
    return *platform::Services::Current().store;
}

bool IsListed(std::string_view language) {
    return kLanguages.find(language) != std::string_view::npos;
}

void RefuseLanguage(std::string_view language) {
    platform::Log::Error("Jezik --{}-- ne postoji u listi jezika!!!", language);
}

}  // namespace

// Settles strMyLanguage from the store. With no key, or a saved code outside the list, the result
// is "_usa", and going through SetMyLanguge also saves it, so the next start reads a listed code.
void GeneralGlobalVariables::SetStoryShop() {
    if (!Store().HasKey(kLanguageKey)) {
        SetMyLanguge("_usa");
        return;
    }
    std::string saved = Store().GetString(kLanguageKey);
    if (!IsListed(saved)) {
        // Only SetMyLanguge writes the key, so this is a damaged store.
        RefuseLanguage(saved);
        SetMyLanguge("_usa");
        return;
    }
    strMyLanguage = saved;
    // Both codes pass the list test ("_hol" as part of "_hols") but are replaced here, and the
    // replacement is saved over them.
    if (saved == "_hol" || saved == "_el") {
        SetMyLanguge("_usa");
    }
}

// A refused code leaves both the field and the store as they were, so the two stay in step.
void GeneralGlobalVariables::SetMyLanguge(const std::string& language) {
    if (!IsListed(language)) {
        RefuseLanguage(language);
        return;
    }
    strMyLanguage = language;
    Store().SetString(kLanguageKey, language);
    Store().Save();
}

std::string GeneralGlobalVariables::GetDataPath() {
    // An empty path counts as no folder set and selects the platform's own one.
    const std::filesystem::path& folder = platform::Services::Current().dataFolder;
    return (folder.empty() ? platform::AppDataFolder() : folder).string();
}

std::string GeneralGlobalVariables::GetFireBaseTopic() {
    // The fallback is only handed to the read; nothing is written here.
    return Store().GetString(kTopicKey, "FablewoodHeartline_gp_usa");
}

void GeneralGlobalVariables::SetFireBaseTopic(const std::string& topic) {
    Store().SetString(kTopicKey, topic);
    Store().Save();
}

}  // namespace TemplateStory
