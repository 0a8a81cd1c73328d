#pragma once
// The static holders of the state that outlives a screen: the story book and the player's story
// state, and the application settings.
#include <memory>
#include <string>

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
