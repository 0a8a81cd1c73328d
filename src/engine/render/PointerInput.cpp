/*
 * Follows one pointer from press through moves to release. The press fixes the target and the
 * scroll view and page list above it; moves decide whether it has become a drag and scroll by each
 * step; the release either ends the drag, perhaps turning a page, or taps the target. Moves and
 * releases without a press are ignored.
 */
#include "engine/render/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PageSnapList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

template <typename T>
bool HasEnabled(const Object& object) {
    const T* found = object.GetComponent<T>();
    return found && found->Enabled();
}

// Whether the pointer sees this object: a control, or a picture or label that shows something.
bool TakesPointer(const UiNode& node) {
    const Object& object = *node.object;
    if (HasEnabled<Button>(object) || HasEnabled<Toggle>(object) || HasEnabled<Slider>(object) ||
        HasEnabled<InputField>(object) || HasEnabled<ScrollRect>(object) ||
        HasEnabled<PageSnapList>(object)) {
        return true;
    }
    // Controls were accepted above whatever their alpha, so an invisible button still takes the
    // pointer; pictures and labels must show.
    if (node.alpha <= 0) {
        return false;
    }
    const Image* image = object.GetComponent<Image>();
    if (image && image->Enabled() && image->Color().a > 0) {
        return true;
    }
    const Text* text = object.GetComponent<Text>();
    return text && text->Enabled() && text->Color().a > 0 && !text->GetText().empty();
}

template <typename T>
T* InParents(const Object* object) {
    // Starts at the object itself, and a null object gives null, as after a press on empty space.
    for (; object; object = object->Parent()) {
        if (T* found = object->GetComponent<T>(); found && found->IsActiveAndEnabled()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

const Object* PointerInput::TapTarget(const DrawList& frame, float x, float y) {
    // The list is in draw order, so walking it backwards meets the topmost object first.
    for (auto it = frame.ui.rbegin(); it != frame.ui.rend(); ++it) {
        if (!it->tapsReach || !it->rect.Contains(x, y) ||
            (it->clip >= 0 && !frame.clips[it->clip].Contains(x, y))) {
            continue;
        }
        if (TakesPointer(*it)) {
            return it->object;
        }
    }
    return nullptr;
}

void PointerInput::Press(const DrawList& frame, float x, float y) {
    pressed_ = true;
    dragging_ = false;
    startX_ = lastX_ = x;
    startY_ = lastY_ = y;
    const Object* target = TapTarget(frame, x, y);
    target_ = const_cast<Object*>(target);
    scroll_ = InParents<ScrollRect>(target);
    pages_ = InParents<PageSnapList>(target);
}

void PointerInput::Move(const DrawList& frame, float x, float y) {
    if (!pressed_) {
        return;
    }
    const float unit = frame.scale.factor;
    // The threshold scales with the output: at a factor of 0.5 it is 12 pixels. Without a scroll
    // view or page list no drag begins, so a long movement can still end as a tap.
    if (!dragging_ && std::hypot(x - startX_, y - startY_) > kDragThreshold * unit && (scroll_ || pages_)) {
        dragging_ = true;
    }
    if (dragging_ && scroll_) {
        ScrollRect& scroll = *scroll_;
        if (const Object* content = scroll.Content()) {
            // Travel is how far the content exceeds the view. With 2000 units of it, 100 pixels
            // down at factor 0.5 are 200 units and add 0.1 to the vertical position.
            const float travelX = content->Width() - scroll.Owner().Width();
            const float travelY = content->Height() - scroll.Owner().Height();
            if (travelX > 0) {
                scroll.SetHorizontalNormalizedPosition(scroll.HorizontalNormalizedPosition() -
                                                       (x - lastX_) / unit / travelX);
            }
            if (travelY > 0) {
                scroll.SetVerticalNormalizedPosition(scroll.VerticalNormalizedPosition() +
                                                     (y - lastY_) / unit / travelY);
            }
        }
    }
    lastX_ = x;
    lastY_ = y;
}

void PointerInput::Release(const DrawList& frame, float x, float y) {
    if (!pressed_) {
        return;
    }
    // Takes in the final step first, so a release past the threshold counts as a drag even if no
    // move was reported before it.
    Move(frame, x, y);
    pressed_ = false;
    const float dx = (x - startX_) / frame.scale.factor, dy = (y - startY_) / frame.scale.factor;
    if (dragging_) {
        if (pages_ && std::abs(dx) >= kSwipeDistance && std::abs(dx) > std::abs(dy)) {
            pages_->Swipe(dx < 0 ? -1 : 1);
        }
        return;
    }
    // A tap needs the pressed object to be still there and on top at the release point; otherwise
    // the focus stays as it was.
    if (Object* target = target_.Get(); target && target == TapTarget(frame, x, y)) {
        engine_.Tap(*target);
        focused_ = InParents<InputField>(target);
    }
}

}  // namespace engine
