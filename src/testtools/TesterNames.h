#pragma once
// The reserved player names that switch on the testers' shortcuts, read from the setting file
// "TemplateStory/XML/TestTools" (<testTools panelName="..." chapterGateName="..."/>), so that no
// build carries them as a secret. A missing file or attribute keeps the default; an empty
// attribute switches that shortcut off.
#include <string>
#include <string_view>

namespace platform {
class Resources;
}

namespace TemplateStory {

struct TesterNames {
    static constexpr std::string_view kPath = "TemplateStory/XML/TestTools";

    std::string panelName = "Qorvanil";            // shows the hidden test panel
    std::string chapterGateName = "QorvanilGate";  // opens locked chapters from the list

    // Whether `playerName` is `reserved` (never when the shortcut is switched off).
    static bool Matches(const std::string& playerName, const std::string& reserved) {
        return !reserved.empty() && playerName == reserved;
    }
    // The names in `text`; a broken file or a root other than <testTools> logs an error naming
    // `name` and gives the defaults.
    static TesterNames Parse(std::string text, std::string name);
    // The names from the setting file of `resources`; the defaults when it is absent.
    static TesterNames Load(const platform::Resources& resources);
    // Load from the running platform's resources; the defaults when there are none.
    static TesterNames Current();
};

}  // namespace TemplateStory
