#pragma once
// What a player would see of a running engine: the active scene, every visible text label and
// every button a tap would reach. The headless runner prints it; the terminal and window players
// show the same model.
#include <string>
#include <vector>

namespace engine {

class Engine;

struct ScreenModel {
    struct Label {
        std::string path;
        std::string text;
    };

    std::string scene;
    std::vector<Label> labels;         // depth first, in sibling order
    std::vector<std::string> buttons;  // paths, same order

    // A label is visible when its object is active, the label enabled, not empty, and neither its
    // colour nor its groups are fully transparent.
    static ScreenModel Capture(const Engine& engine);
};

}  // namespace engine
