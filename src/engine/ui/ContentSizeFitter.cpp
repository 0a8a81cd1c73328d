/*
 * Resizes an object to a preferred size handed in by its caller, on the chosen axes only, and
 * reads those choices from setting strings.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Object.h"

namespace engine {

void ContentSizeFitter::SetFit(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

void ContentSizeFitter::Fit(Vec2 preferred) const {
    Object& object = Owner();
    if (horizontal_ || vertical_) {
        // SetSize takes both axes, so an axis that is not fitted passes its current size back.
        object.SetSize(horizontal_ ? preferred.x : object.Width(), vertical_ ? preferred.y : object.Height());
    }
}

// An unknown word returns false and leaves `fitted` as it was.
bool ContentSizeFitter::Read(const std::string& fit, bool& fitted) {
    if (fit != "PreferredSize" && fit != "Unconstrained") {
        return false;
    }
    fitted = fit == "PreferredSize";
    return true;
}

void ContentSizeFitter::RegisterSettings(SettingTable& table) {
    table.Add("horizontalFit", &ContentSizeFitter::SetHorizontalFit);
    table.Add("verticalFit", &ContentSizeFitter::SetVerticalFit);
}

}  // namespace engine
