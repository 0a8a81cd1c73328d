#pragma once
// Sizes its object to the preferred size of the layout group on it (the children with padding and
// spacing), along the axes whose fit is "PreferredSize"; "Unconstrained" leaves an axis alone. A
// scroll list's content grows with its cards this way. The group applies it when it arranges.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SettingTable.h"
#include "engine/core/Vector.h"

namespace engine {

class ContentSizeFitter final : public Component {
public:
    static constexpr const char* kTypeName = "ContentSizeFitter";

    void SetFit(bool horizontal, bool vertical);
    // Gives the object `preferred` along the fitted axes.
    void Fit(Vec2 preferred) const;

    static void RegisterSettings(SettingTable& table);

private:
    bool SetHorizontalFit(std::string fit) { return Read(fit, horizontal_); }
    bool SetVerticalFit(std::string fit) { return Read(fit, vertical_); }
    static bool Read(const std::string& fit, bool& fitted);

    bool horizontal_ = false, vertical_ = false;
};

}  // namespace engine
