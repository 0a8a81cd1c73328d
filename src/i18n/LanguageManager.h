#pragma once
// The interface language of one scene: loads the chosen language's string table into the static
// strings below (English until a table replaces them), picks the font a language needs, and tells
// the scene's localized screens to redraw. One manager per scene that has localized screens.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class SettingTable;
class MethodTable;
}  // namespace engine

namespace TemplateStory {

class LanguageManager final : public engine::Component {
public:
    // Scene settings.
    std::string fallBackFont;  // for scripts the regular font lacks
    std::string koreanFont;
    std::vector<engine::Ref<engine::Object>> arrAllMeniWithLanguage;  // each carries a LanguageBase

    static inline std::string chosenLanguage = "_eng";  // code of the loaded string table
    static inline std::string badLanguages = "_srb_ru_ch_jp_el_ar_pl_tr_ir";  // need the fallback font
    static inline std::string badLanguages2 = "_ko";                          // need the Korean font
    static inline engine::Ref<LanguageManager> instance;

    // The interface strings, in the order of the language file (positions 5, 6 and 16 are unused).
    static inline std::string soundOn = "Sound ON";
    static inline std::string soundOff = "Sound OFF";
    static inline std::string languages = "Languages";
    static inline std::string rate = "Rate App";
    static inline std::string setName = "Set name";
    static inline std::string chooseLanguage = "Choose story language:";
    static inline std::string insertName = "Insert name:";
    static inline std::string end = "THE END";
    static inline std::string moreGames = "MORE GAMES";
    static inline std::string watchVideo = "WATCH VIDEO";
    static inline std::string chapter = "Chapter";
    static inline std::string toBeContinue = "To be continue...";
    static inline std::string chapterUnlocked = "Chapter unlocked.";  // local notification text
    static inline std::string updatePopUp = "New chapter available";
    static inline std::string completPrevious = "Complete all previous chapters!";
    static inline std::string settings = "Settings";
    static inline std::string hairStyles = "Hairstyles";
    static inline std::string skinColors = "Skin colours";
    static inline std::string hairAccessories = "Hair accessories";
    static inline std::string eyeColours = "Eye colours";
    static inline std::string outfits = "Outfits";
    static inline std::string hairColours = "Hair colours";
    static inline std::string wingsColors = "Wings colours";
    static inline std::string adsQuestion = "Do you want to turn on Ad Personalization?";
    static inline std::string yesContinue = "Yes, continue playing";
    static inline std::string noExit = "No, exit the app";
    static inline std::string noInternet = "No Internet connection!\nPlease turn on your data or WiFi.";
    static inline std::string exit = "Exit the app";
    static inline std::string noVideoAvailable = "No Video Available!";  // never read from a table

    // The cached manager; when none, the first active one of the running engine's loaded scenes.
    // Null when there is none.
    static LanguageManager* Instance();

    // Stores `name` as the story language (when it is listed), loads its string table whether or not
    // it was accepted, and redraws every screen of arrAllMeniWithLanguage in order.
    void SetChangeLanguageSceneMenu(std::string name);
    // Loads the string table of chosenLanguage. A missing file leaves every string as it is; a
    // broken one is logged and leaves the strings read before the fault updated.
    static void RefreshTexts();
    // Reads `text` as a string table named `name` (for messages) into the strings; what
    // RefreshTexts does once the file is read.
    static void ReadTable(std::string text, const std::string& name);
    // The font for a label whose own font is `myFont`: the fallback or the Korean font for the
    // languages that need one, else `myFont`.
    std::string GetFont(const std::string& myFont) const;
    // GetFont of the current manager, or `myFont` when no manager is alive.
    static std::string FontFor(const std::string& myFont);

    void Start() override;
    void OnSceneLoaded(const std::string& sceneName, int buildIndex) override;

    static void RegisterSettings(engine::SettingTable& table);
    static void RegisterMethods(engine::MethodTable& table);
    // Every static back to its default.
    static void ResetForTests();

private:
    // Restores the stored story language and switches the interface to it.
    void StartStep();
};

}  // namespace TemplateStory
