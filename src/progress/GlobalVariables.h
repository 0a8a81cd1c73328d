#pragma once
// The static holders of the state that outlives a screen: the story book and the player's story
// state, and the application settings.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "progress/SheetSprite.h"
#include "story/OrderedMap.h"
#include "story/StoryBook.h"

namespace TemplateStory {

class GlobalVariables {
public:
    static inline std::unique_ptr<StoryBook> storyBook;
    // actor name -> language code -> display name
    static inline OrderedMap<OrderedMap<std::string>> actorNamesByLang;
    static inline const std::string projectName = "TemplateStory";
    static inline std::string strMyName;
    static inline std::string strMyAvatarName;
    static inline std::string strMyChlothes;
    static inline std::string strWeponBowOnMe;
    static inline std::string strAnimActor;
    static inline std::string actorToShow = "null";
    static inline bool isFirstSceneLoaded = false;
    static inline int isNextScene = 0;  // 0 main menu, 1 next story scene, 2 end menu, 3 avatar editor
    static inline int isChoserAnima = 0;

    // Start-up and saved progress.
    static void SetStoryBook();
    static void SaveCurrentProgress();
    static void ResetStory();
    static void SetChapterStatus(int index, GlobalEnum::ChapterStatus status);
    static int GetChapterStatus(int index);
    static void SetMyName(const std::string& name);
    static void SetMyAvatartName(const std::string& name);
    static void SetMyClothes(const std::string& clothes);
    static void SetWeponBowOnMe(const std::string& active);
    static bool ShowStartLanguage();
    static bool ShowStartSetAvatarName();

    // Scene routing.
    static void SetNextScene(const std::string& toScene);
    static void SetFinished(const std::string& chapNumber);
    static void SetChapterStory(int index);
    static int GetNextScene();
    static int GetStartScene();

    // Avatar settings: catalogue ids under fixed keys. A key never written reads as "0" and is
    // written as "0" then, so the catalogues' entries with id "0" are the defaults.
    static void SetAvatarSkinColor(const std::string& id);
    static void SetAvatarWingsColor(const std::string& id);
    static void SetAvatartHairColor(const std::string& id);
    static void SetAvatartHairType(const std::string& id);
    static void SetAvatartClothesType(const std::string& id);
    static void SetAvatartHairAccessories(const std::string& id);
    static std::string GetAvatarSkinColorKey();
    static std::string GetAvatarWingsColorKey();
    static std::string GetAvatartHairColorKey();
    static std::string GetAvatartHairTypeKey();
    static std::string GetAvatartClothesTypeKey();
    static std::string GetAvatartHairAccessoriesKey();
    // The catalogue entry of the stored id; null when the id is not in the catalogue or no book is loaded.
    static const MyColor* GetAvatarSkinColor();
    static const MyColor* GetAvatarWingsColor();
    static const MyColor* GetAvatartHairColor();
    static const HairType* GetAvatartHairType();
    static const ClothesType* GetAvatartClothesType();
    static const HairAccessories* GetAvatartHairAccessories();
    static std::string GetAvatarParameter(const std::string& key);
    static void SetAvatartParameter(const std::string& id, const std::string& key);

    // The sprite "<actor name without _Phone>_<nameEmo>" of the actor's sheet; none (logged, except
    // for the narrators) when the sheet has no such sprite or `nameEmo` is "null".
    static std::optional<SheetSprite> GetSpriteEmotion(std::string_view nameEmo, const ActorData& actor);
    // Moves up to three leading "." or "!" to the end as full stops (right-to-left texts).
    static void SetTackaForArabian(std::string& text);

    // Puts every field back to its initial value; each test starts clean.
    static void ResetForTests();
};

class GeneralGlobalVariables {
public:
    static inline std::string strMyLanguage;
    static inline float speed = 1;
    static inline float timeForScrollRefresh = 0.5f;

    static void SetStoryShop();
    static void SetMyLanguge(const std::string& language);
    static std::string GetDataPath();
    static std::string GetFireBaseTopic();
    static void SetFireBaseTopic(const std::string& topic);

    static void ResetForTests();
};

}  // namespace TemplateStory
