#pragma once
// A sprite drawn in the scene (outside the UI): a sprite by name, a colour, a sorting order.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class SpriteRenderer final : public Graphic {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    static void RegisterSettings(SettingTable& table) {
        Graphic::RegisterSettings(table);
        table.Add("sprite", &SpriteRenderer::sprite_);
        table.Add("sortingOrder", &SpriteRenderer::sortingOrder_);
    }

private:
    std::string sprite_;
    int sortingOrder_ = 0;
};

}  // namespace engine
