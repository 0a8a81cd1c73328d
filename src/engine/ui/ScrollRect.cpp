/*
 * Converts between a content object's anchored position and a 0..1 scroll position. The content's
 * position is the only scroll state, so moving the content by other means changes what the getters
 * return. Both directions scale by the travel, which is worked out anew on each call from the
 * current sizes.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

void ScrollRect::SetContent(Object* content) {
    content_ = content;
}

Vec2 ScrollRect::Travel() const {
    const Object* content = content_.Get();
    if (!content) {
        return {};
    }
    // Content 500 high in a view of 200 can travel 300; smaller content gives 0, not a negative
    // distance.
    return {std::max(0.0f, content->Width() - Owner().Width()),
            std::max(0.0f, content->Height() - Owner().Height())};
}

// The content's anchored y runs from 0 (top shown) up to the travel (bottom shown).
float ScrollRect::VerticalNormalizedPosition() const {
    float travel = Travel().y;
    // Also keeps the division below away from a zero travel; content that fits counts as being at
    // the top.
    if (!content_ || travel <= 0) {
        return 1;
    }
    return 1 - std::clamp(content_->AnchoredPosition().y / travel, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (Object* content = content_.Get()) {
        // With a travel of 300, position 0.25 gives y = 0.75 * 300 = 225.
        float y = (1 - std::clamp(position, 0.0f, 1.0f)) * Travel().y;
        content->SetAnchoredPosition({content->AnchoredPosition().x, y});
    }
}

// The content's anchored x runs from 0 (left edge shown) down to minus the travel.
float ScrollRect::HorizontalNormalizedPosition() const {
    float travel = Travel().x;
    if (!content_ || travel <= 0) {
        return 0;
    }
    return std::clamp(-content_->AnchoredPosition().x / travel, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    if (Object* content = content_.Get()) {
        // Negative because the content moves left to show its right side.
        float x = -std::clamp(position, 0.0f, 1.0f) * Travel().x;
        content->SetAnchoredPosition({x, content->AnchoredPosition().y});
    }
}

void ScrollRect::RegisterSettings(SettingTable& table) {
    table.Add("content", &ScrollRect::content_);
    table.Add("horizontal", &ScrollRect::horizontal_);
    table.Add("vertical", &ScrollRect::vertical_);
}

}  // namespace engine
