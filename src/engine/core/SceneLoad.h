#pragma once
// A background scene load. Progress runs 0..0.9 while the scene is prepared; with activation held
// (`allowSceneActivation` false) it rests at 0.9; once allowed, the scene is activated at the start of
// the next frame step and progress becomes 1 and `isDone` true.
#include <string>

namespace engine {

struct SceneLoad {
    std::string sceneName;
    int buildIndex = -1;
    bool allowSceneActivation = true;
    float progress = 0;
    bool isDone = false;
};

}  // namespace engine
