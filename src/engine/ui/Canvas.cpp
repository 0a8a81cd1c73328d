/*
 * Lists the enabled canvases from back to front, for drawing and for finding what a tap meets.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

std::vector<Canvas*> CanvasesInDrawOrder(const Engine& engine) {
    std::vector<Canvas*> canvases = engine.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->Enabled(); });
    // Stable, so canvases of equal order keep the order they were found in.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return canvases;
}

}  // namespace engine
