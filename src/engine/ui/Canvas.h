#pragma once
// The root of a UI: its sorting order puts it in front of (higher) or behind other canvases.
#include "engine/core/Component.h"
#include "engine/core/SettingTable.h"

namespace engine {

class Canvas final : public Component {
public:
    static constexpr const char* kTypeName = "Canvas";

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    static void RegisterSettings(SettingTable& table) { table.Add("sortingOrder", &Canvas::sortingOrder_); }

private:
    int sortingOrder_ = 0;
};

}  // namespace engine
