#pragma once
// Turns a pointer (mouse or touch) over the drawn frame into the engine's input. A press and release
// without much movement is a tap on the topmost object under the pointer that takes pointer events
// (a visible picture or label, or a control), in draw order: a group that lets taps through hides
// its objects from the pointer, and the engine's own checks of the tap still apply. Moving the
// pointer while pressed drags the scroll view under it; a horizontal swipe over a page-snap list
// turns its page.
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace engine {

class Engine;
class InputField;
class Object;
class PageSnapList;
class ScrollRect;

class PointerInput {
public:
    explicit PointerInput(Engine& engine) : engine_(engine) {}

    // Positions in output pixels, over the frame last drawn (`frame`).
    void Press(const DrawList& frame, float x, float y);
    void Move(const DrawList& frame, float x, float y);
    void Release(const DrawList& frame, float x, float y);

    // The input field the last tap landed in, which takes the keyboard's text; null after a tap
    // elsewhere.
    InputField* Focused() const { return focused_.Get(); }

    // The object a tap at (x, y) lands on, or null.
    static const Object* TapTarget(const DrawList& frame, float x, float y);
    // Movement, in canvas units, past which a press is a drag rather than a tap.
    static constexpr float kDragThreshold = 24;
    // Horizontal movement, in canvas units, that turns a page.
    static constexpr float kSwipeDistance = 120;

private:
    Engine& engine_;
    bool pressed_ = false, dragging_ = false;
    float startX_ = 0, startY_ = 0, lastX_ = 0, lastY_ = 0;
    Ref<Object> target_;
    Ref<ScrollRect> scroll_;
    Ref<PageSnapList> pages_;
    Ref<InputField> focused_;
};

}  // namespace engine
