/*
 * Returns the static fields of both holders to their declared starting values; the key-value store
 * is not touched, so saved keys outlast the reset.
 */
#include "progress/GlobalVariables.h"

namespace TemplateStory {

void GlobalVariables::ResetForTests() {
    storyBook.reset();
    actorNamesByLang.clear();
    strMyName.clear();
    strMyAvatarName.clear();
    strMyChlothes.clear();
    strWeponBowOnMe.clear();
    strAnimActor.clear();
    actorToShow = "null";
    isFirstSceneLoaded = false;
    isNextScene = 0;
    isChoserAnima = 0;
}

void GeneralGlobalVariables::ResetForTests() {
    strMyLanguage.clear();
    speed = 1;
    timeForScrollRefresh = 0.5f;
}

}  // namespace TemplateStory
