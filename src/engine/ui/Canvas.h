#pragma once
// The root of a UI: its sorting order puts it in front of (higher) or behind other canvases.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SettingTable.h"

namespace engine {

class Engine;

class Canvas final : public Component {
public:
    static constexpr const char* kTypeName = "Canvas";

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    static void RegisterSettings(SettingTable& table) { table.Add("sortingOrder", &Canvas::sortingOrder_); }

private:
    int sortingOrder_ = 0;
};

// The active, enabled canvases of the loaded scenes from back to front: by sorting order, and in tree
// order (depth first) among equal orders. The last is drawn on top and is the first a tap meets.
std::vector<Canvas*> CanvasesInDrawOrder(const Engine& engine);

}  // namespace engine
