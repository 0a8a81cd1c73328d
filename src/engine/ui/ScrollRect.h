#pragma once
// A scroll list: a content object moved inside this object's rectangle. Normalized positions run
// 0..1: vertically 1 is the top of the content, horizontally 0 is its left edge.
#include "engine/core/Component.h"
#include "engine/core/SettingTable.h"
#include "engine/core/Vector.h"

namespace engine {

class ScrollRect final : public Component {
public:
    static constexpr const char* kTypeName = "ScrollRect";

    Object* Content() const { return content_.Get(); }
    void SetContent(Object* content);
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);

    static void RegisterSettings(SettingTable& table);
    static void RegisterMethods(MethodTable& table) {
        table.Add("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
        table.Add("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
    }

private:
    // How far the content can move along each axis (0 when it fits).
    Vec2 Travel() const;

    Ref<Object> content_;
    bool horizontal_ = false;
    bool vertical_ = true;
};

}  // namespace engine
