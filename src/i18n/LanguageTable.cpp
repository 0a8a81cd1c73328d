// The interface string table: reading a language file into LanguageManager's strings.
#include <fmt/format.h>

#include <array>
#include <filesystem>
#include <optional>

#include "i18n/LanguageManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/XmlDocument.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

namespace {

using LM = LanguageManager;

// The string at each position of a language file; null where the file's entry is not used.
constexpr std::array<std::string*, 31> kPositions = {
    &LM::soundOn,
    &LM::soundOff,
    &LM::languages,
    &LM::rate,
    &LM::setName,
    nullptr,
    nullptr,
    &LM::chooseLanguage,
    &LM::insertName,
    &LM::end,
    &LM::moreGames,
    &LM::watchVideo,
    &LM::chapter,
    &LM::toBeContinue,
    &LM::chapterUnlocked,
    &LM::updatePopUp,
    nullptr,
    &LM::completPrevious,
    &LM::settings,
    &LM::hairStyles,
    &LM::skinColors,
    &LM::hairAccessories,
    &LM::eyeColours,
    &LM::outfits,
    &LM::hairColours,
    &LM::wingsColors,
    &LM::adsQuestion,
    &LM::yesContinue,
    &LM::noExit,
    &LM::noInternet,
    &LM::exit,
};
// Right-to-left tables get positions up to this one shaped; the consent and connection texts after
// it stay as written.
constexpr std::size_t kLastShaped = 25;

// Every static string with the value it had before anything ran: the English defaults. Defined after
// the strings' own initialisers, so it copies them.
struct Defaults {
    std::array<std::string, kPositions.size()> texts;
    std::string noVideoAvailable = LM::noVideoAvailable;
    std::string chosenLanguage = LM::chosenLanguage;
    std::string badLanguages = LM::badLanguages;
    std::string badLanguages2 = LM::badLanguages2;
    Defaults() {
        for (std::size_t i = 0; i < kPositions.size(); ++i) {
            if (kPositions[i]) {
                texts[i] = *kPositions[i];
            }
        }
    }
};
const Defaults kDefaults;

bool IsRightToLeft(const std::string& code) {
    return code == "_ar" || code == "_ir";
}

void ReportBroken(const std::string& name) {
    platform::Log::Error("{}: Error XML parssing....", name);
}

}  // namespace

void LanguageManager::RefreshTexts() {
    const platform::Resources* resources = platform::Services::Current().resources;
    if (!resources) {
        return;
    }
    const std::string path = GlobalVariables::projectName + "/XML/Language/Language" + chosenLanguage;
    std::optional<std::filesystem::path> file = resources->Locate(path, ".xml");
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        // The first start has no code yet, and no file for it: the English defaults stay.
        if (!chosenLanguage.empty()) {
            platform::Log::Warning("no string table for language \"{}\": {}.xml", chosenLanguage, path);
        }
        return;
    }
    std::optional<std::string> text = resources->LoadText(path);
    if (text) {
        ReadTable(std::move(*text), path + ".xml");
    }
}

void LanguageManager::ReadTable(std::string text, const std::string& name) {
    std::optional<platform::XmlDocument> document = platform::XmlDocument::Parse(std::move(text), name);
    if (!document) {
        ReportBroken(name);
        return;
    }
    std::size_t position = 0;
    for (pugi::xml_node element = document->Root().first_child(); element && position < kPositions.size();
         element = element.next_sibling()) {
        if (element.type() != pugi::node_element) {
            continue;
        }
        if (std::string* target = kPositions[position]) {
            platform::ReadInnerText(element, *target);
        }
        ++position;
    }
    if (position < kPositions.size()) {
        ReportBroken(name);
        return;
    }
    if (IsRightToLeft(chosenLanguage)) {
        platform::Log::Info("RadimoFiksaciju Arapskog");
        for (std::size_t i = 0; i <= kLastShaped; ++i) {
            if (std::string* target = kPositions[i]) {
                *target = platform::text::Shape(*target, false, false);
            }
        }
    }
}

void LanguageManager::ResetForTests() {
    for (std::size_t i = 0; i < kPositions.size(); ++i) {
        if (kPositions[i]) {
            *kPositions[i] = kDefaults.texts[i];
        }
    }
    noVideoAvailable = kDefaults.noVideoAvailable;
    chosenLanguage = kDefaults.chosenLanguage;
    badLanguages = kDefaults.badLanguages;
    badLanguages2 = kDefaults.badLanguages2;
    instance.Reset();
}

}  // namespace TemplateStory
