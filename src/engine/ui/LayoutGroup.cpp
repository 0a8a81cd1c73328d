/*
 * Arranges the active children of an object in one row or column. A rebuild goes from the inside
 * out: nested groups first, then the object's own fitted size, then the room left over, and last
 * each child's rectangle. The same code serves both directions, with "along" meaning the stacking
 * axis and "across" the other one. Rectangles are measured from the bottom left with y going up,
 * so a column is filled by moving a cursor down.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"

namespace engine {

namespace {

std::vector<Object*> ActiveChildren(const Object& object) {
    std::vector<Object*> children;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i).ActiveSelf()) {
            children.push_back(&object.Child(i));
        }
    }
    return children;
}

// Gives `child` the rectangle `target` of its parent's space, whatever its anchors and pivot.
void Place(Object& child, Rect target) {
    // The size comes first, so that whatever depends on it is read for the new size.
    child.SetSize(target.width, target.height);
    const Vec2 pivot = child.Pivot();
    // The position to set is that of the pivot, not the corner: x 10, width 100 and pivot 0.5 give
    // 60.
    const Vec2 at{target.x + target.width * pivot.x, target.y + target.height * pivot.y};
    child.SetAnchoredPosition(at - child.AnchorReference());
}

// "UpperLeft" ... "LowerRight" as fractions from the left and from the bottom.
std::optional<Vec2> AlignmentOf(std::string_view name) {
    // Rows are listed from the bottom so that the index times 0.5 is the fraction: "UpperLeft" is
    // row 2, column 0 and gives {0, 1}.
    constexpr std::string_view kRows[] = {"Lower", "Middle", "Upper"};
    constexpr std::string_view kColumns[] = {"Left", "Center", "Right"};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The length check makes the row and column words cover the whole name, with nothing
            // between them.
            if (name.size() == kRows[row].size() + kColumns[column].size() && name.starts_with(kRows[row]) &&
                name.ends_with(kColumns[column])) {
                return Vec2{column * 0.5f, row * 0.5f};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

void LayoutGroup::SetPadding(float left, float right, float top, float bottom) {
    paddingLeft_ = left;
    paddingRight_ = right;
    paddingTop_ = top;
    paddingBottom_ = bottom;
}

// An unknown name returns false and keeps the old alignment; otherwise the name and its fractions
// change together.
bool LayoutGroup::SetChildAlignment(std::string alignment) {
    std::optional<Vec2> align = AlignmentOf(alignment);
    if (!align) {
        return false;
    }
    align_ = *align;
    childAlignment_ = std::move(alignment);
    return true;
}

void LayoutGroup::SetChildControl(bool width, bool height) {
    controlWidth_ = width;
    controlHeight_ = height;
}

void LayoutGroup::LateUpdate() {
    // A group inside another is arranged by the outer one.
    const Object* parent = Owner().Parent();
    // Only the direct parent is looked at, so a group below a plain object arranges itself.
    if (!parent || !parent->GetComponent<LayoutGroup>()) {
        Rebuild();
    }
}

// Sums sizes and gaps along the stack and takes the largest size across it. A column of 100x20 and
// 80x30 with spacing 10 and no padding prefers 100x60.
Vec2 LayoutGroup::PreferredSize() const {
    const std::vector<Object*> children = ActiveChildren(Owner());
    float along = 0, across = 0;
    for (const Object* child : children) {
        along += vertical_ ? child->Height() : child->Width();
        across = std::max(across, vertical_ ? child->Width() : child->Height());
    }
    // The empty case is kept apart because size() - 1 is unsigned and would wrap to a huge number.
    along += children.empty() ? 0 : spacing_ * static_cast<float>(children.size() - 1);
    const Vec2 padding{paddingLeft_ + paddingRight_, paddingTop_ + paddingBottom_};
    return vertical_ ? Vec2{across, along} + padding : Vec2{along, across} + padding;
}

void LayoutGroup::Rebuild() {
    Object& object = Owner();
    const std::vector<Object*> children = ActiveChildren(object);
    // Inner groups go first because a fitter on one can change its size, which this group measures
    // below.
    for (Object* child : children) {
        if (auto* inner = child->GetComponent<LayoutGroup>(); inner && inner->IsActiveAndEnabled()) {
            inner->Rebuild();
        }
    }
    // Must run before the rectangle is read, or the children would be placed in the old size.
    if (const auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
        fitter->Fit(PreferredSize());
    }
    const Rect rect = object.LocalRect();
    const Rect inner{rect.x + paddingLeft_, rect.y + paddingBottom_,
                     rect.width - paddingLeft_ - paddingRight_, rect.height - paddingTop_ - paddingBottom_};
    // Along the stacking axis the children share the room when the group controls their size there.
    const bool controlAlong = vertical_ ? controlHeight_ : controlWidth_;
    const bool controlAcross = vertical_ ? controlWidth_ : controlHeight_;
    const float room = vertical_ ? inner.height : inner.width;
    const float gaps = children.empty() ? 0 : spacing_ * static_cast<float>(children.size() - 1);
    // Equal shares of what the gaps leave: room 110, spacing 10 and three children give (110 - 20)
    // / 3 = 30 each.
    const float shared = children.empty() ? 0 : (room - gaps) / static_cast<float>(children.size());
    float total = gaps;
    for (const Object* child : children) {
        total += controlAlong ? shared : vertical_ ? child->Height() : child->Width();
    }
    // Vertical groups fill from the top, horizontal ones from the left; the free room goes by alignment.
    const float free = std::max(0.0f, room - total);
    // For a column in a height of 100 with 50 free, upper alignment starts at 100, middle at 75
    // and lower at 50.
    float cursor = vertical_ ? inner.y + inner.height - free * (1 - align_.y) : inner.x + free * align_.x;
    for (Object* child : children) {
        Rect target{0, 0, child->Width(), child->Height()};
        // References into `target`, so setting a controlled size below changes the rectangle that
        // gets placed.
        float& along = vertical_ ? target.height : target.width;
        float& across = vertical_ ? target.width : target.height;
        const float crossRoom = vertical_ ? inner.width : inner.height;
        if (controlAlong) {
            along = shared;
        }
        if (controlAcross) {
            across = crossRoom;
        }
        // A child that fills the cross axis gets offset 0; one 60 wide in a room of 100 is moved
        // 20 when centred.
        const float crossOffset = (crossRoom - across) * (vertical_ ? align_.x : align_.y);
        if (vertical_) {
            target.x = inner.x + crossOffset;
            // The cursor marks the child's top edge while y is its bottom, hence the subtraction.
            target.y = cursor - target.height;
            cursor -= target.height + spacing_;
        } else {
            target.x = cursor;
            target.y = inner.y + crossOffset;
            cursor += target.width + spacing_;
        }
        Place(*child, target);
    }
}

void LayoutGroup::RegisterSettings(SettingTable& table) {
    table.Add("spacing", &LayoutGroup::spacing_);
    table.Add("paddingLeft", &LayoutGroup::paddingLeft_);
    table.Add("paddingRight", &LayoutGroup::paddingRight_);
    table.Add("paddingTop", &LayoutGroup::paddingTop_);
    table.Add("paddingBottom", &LayoutGroup::paddingBottom_);
    table.Add("childAlignment", &LayoutGroup::SetChildAlignment);
    table.Add("childControlWidth", &LayoutGroup::controlWidth_);
    table.Add("childControlHeight", &LayoutGroup::controlHeight_);
}

}  // namespace engine
