#pragma once
// Stacks the active children of its object, top to bottom (vertical) or left to right (horizontal),
// inside the object's rectangle less the padding, with `spacing` between them. The block of children
// sits at `childAlignment` ("UpperLeft" ... "LowerRight") where they leave room. With
// `childControlWidth`/`childControlHeight` the group sets the children's size on that axis: across
// the stacking axis they fill the inner rectangle, along it they share it equally.
//
// The group arranges its children when it is switched on and at the end of every frame (LateUpdate);
// code that needs the places at once calls Rebuild(). Nested groups are arranged first, and a
// ContentSizeFitter on the object sizes it to the children before they are placed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SettingTable.h"
#include "engine/core/Vector.h"

namespace engine {

class LayoutGroup : public Component {
public:
    void OnEnable() override { Rebuild(); }
    void LateUpdate() override;
    // Arranges the children now.
    void Rebuild();
    // The size that holds every active child with the padding and spacing.
    Vec2 PreferredSize() const;

    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    // Left, right, top, bottom.
    void SetPadding(float left, float right, float top, float bottom);
    const std::string& ChildAlignment() const { return childAlignment_; }
    bool SetChildAlignment(std::string alignment);
    void SetChildControl(bool width, bool height);

    static void RegisterSettings(SettingTable& table);

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
    float spacing_ = 0;
    float paddingLeft_ = 0, paddingRight_ = 0, paddingTop_ = 0, paddingBottom_ = 0;
    std::string childAlignment_ = "UpperLeft";
    Vec2 align_{0, 1};  // 0..1 from the left and from the bottom, read from childAlignment_
    bool controlWidth_ = false, controlHeight_ = false;
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    static constexpr const char* kTypeName = "VerticalLayoutGroup";
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    static constexpr const char* kTypeName = "HorizontalLayoutGroup";
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
