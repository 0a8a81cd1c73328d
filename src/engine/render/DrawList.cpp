/*
 * Flattens the engine's object tree into lists to draw from. Build makes one pass over the roots
 * for world renderers and canvas roots, sorts both, then walks each canvas to work out rectangles,
 * opacity, tap reach and clipping in output pixels. FitCanvases is the separate step that sizes
 * the canvas objects themselves; Build only reads the tree. Layout coordinates grow upwards and
 * output coordinates downwards, so y is subtracted wherever one becomes the other.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteMeshRenderer.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& other) const {
    const float left = std::max(x, other.x), top = std::max(y, other.y);
    const float right = std::min(x + width, other.x + other.width);
    const float bottom = std::min(y + height, other.y + other.height);
    // Rectangles that do not overlap give a zero size, never a negative one.
    return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
}

CanvasScale CanvasScale::For(int pixelWidth, int pixelHeight, float match) {
    CanvasScale scale;
    // An empty output would put zero or a negative number into the logarithm, so the default scale
    // is returned.
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return scale;
    }
    // Blending in log space, so that halving one side and doubling the other evens out.
    const float byWidth = std::log2(static_cast<float>(pixelWidth) / kReferenceWidth);
    const float byHeight = std::log2(static_cast<float>(pixelHeight) / kReferenceHeight);
    // A match of 0 follows the width alone and 1 the height alone. With the width at twice its
    // reference, the height at half and a match of 0.5, the logs 1 and -1 blend to 0 and the
    // factor is 1.
    scale.factor = std::exp2(byWidth + (byHeight - byWidth) * match);
    scale.width = static_cast<float>(pixelWidth) / scale.factor;
    scale.height = static_cast<float>(pixelHeight) / scale.factor;
    return scale;
}

namespace {

// Looks only at the component's own switch; callers test ActiveInHierarchy on the object
// themselves.
template <typename T>
const T* Enabled(const Object& object) {
    const T* found = object.GetComponent<T>();
    return found && found->Enabled() ? found : nullptr;
}

class Walker {
public:
    explicit Walker(DrawList& list) : list_(list) {}

    // `root` must have a canvas, which FindCanvases ensures. Every node below it takes this
    // canvas's order, nested canvases included.
    void Canvas(const Object& root) {
        order_ = root.GetComponent<engine::Canvas>()->SortingOrder();
        Visit(root, {}, {list_.scale.factor, list_.scale.factor}, 1, true, -1, true);
    }

    void World(const Object& object) {
        // An enabled canvas ends the world walk for its whole subtree, since Visit covers those
        // objects instead.
        if (!object.ActiveInHierarchy() || Enabled<engine::Canvas>(object)) {
            return;
        }
        if (const auto* sprite = Enabled<SpriteRenderer>(object)) {
            list_.world.push_back({&object, sprite, sprite->SortingOrder()});
        }
        if (const auto* mesh = Enabled<SpriteMeshRenderer>(object)) {
            list_.world.push_back({&object, mesh, 0});
        }
        if (const auto* particles = Enabled<ParticleSystem>(object)) {
            list_.world.push_back({&object, particles, 0});
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            World(object.Child(i));
        }
    }

private:
    // `unit`: output pixels per local unit of `object`'s parent; `origin`: the parent's pivot in the
    // output. The layout's geometry (anchors, stretching, pivots) is the engine's.
    void Visit(const Object& object, Vec2 origin, Vec2 unit, float alpha, bool tapsReach, int clip,
               bool isRoot = false) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        UiNode node;
        node.object = &object;
        node.alpha = alpha;
        node.tapsReach = tapsReach;
        node.clip = clip;
        node.order = order_;
        Vec2 own{unit.x * object.Scale().x, unit.y * object.Scale().y};
        Vec2 pivot;
        if (isRoot) {
            // A canvas root fills the output whatever its own scale or position, so the incoming
            // origin goes unused.
            own = unit;
            node.rect = {0, 0, static_cast<float>(list_.pixelWidth), static_cast<float>(list_.pixelHeight)};
            pivot = {node.rect.width * object.Pivot().x, node.rect.height * (1 - object.Pivot().y)};
        } else {
            const Vec2 at = object.AnchorReference() + object.AnchoredPosition();
            pivot = {origin.x + at.x * unit.x, origin.y - at.y * unit.y};
            const Rect local = object.HasRect() ? object.LocalRect() : Rect{};
            // Output rectangles start at the top edge, hence local.y + local.height. A local rect
            // of x -50, y -20, 100 by 40, with its pivot at (200, 100) and 2 pixels per unit,
            // lands at (100, 60) with size 200 by 80.
            node.rect = {pivot.x + local.x * own.x, pivot.y - (local.y + local.height) * own.y,
                         local.width * own.x, local.height * own.y};
            // A negative scale yields a negative size. The rect is turned back to a positive one
            // covering the same area, and the mirroring is kept in the flags; with a horizontal
            // scale of -2 the example above starts at x 300 with width -200 and becomes x 100 with
            // width 200.
            node.flipX = node.rect.width < 0;
            node.flipY = node.rect.height < 0;
            if (node.flipX) {
                node.rect.x += node.rect.width;
                node.rect.width = -node.rect.width;
            }
            if (node.flipY) {
                node.rect.y += node.rect.height;
                node.rect.height = -node.rect.height;
            }
        }
        node.unit = std::abs(own.y);
        node.pivot = pivot;
        node.scale = own;
        // Opacity multiplies down the tree, so 0.5 inside 0.5 gives 0.25, unless a group ignores
        // its parents and starts afresh. Taps blocked higher up stay blocked under the same
        // exception.
        if (const auto* group = Enabled<CanvasGroup>(object)) {
            node.alpha = group->IgnoresParentGroups() ? group->Alpha() : alpha * group->Alpha();
            node.tapsReach = (group->IgnoresParentGroups() || tapsReach) && group->BlocksRaycasts();
        }
        // Added before its children, so a parent precedes its descendants in the list.
        list_.ui.push_back(node);
        int childClip = clip;
        if (Enabled<ScrollRect>(object)) {
            // The scroll area's own node keeps the outer clip; only its children get the new one.
            // Intersecting with the outer clip means a nested area cannot show anything beyond the
            // one around it.
            const ScreenRect bounds = clip < 0 ? node.rect : node.rect.Intersect(list_.clips[clip]);
            list_.clips.push_back(bounds);
            childClip = static_cast<int>(list_.clips.size()) - 1;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Visit(object.Child(i), pivot, own, node.alpha, node.tapsReach, childClip);
        }
    }

    DrawList& list_;
    int order_ = 0;
};

// Canvas roots: objects with a canvas and no canvas above them, in tree order.
void FindCanvases(const Object& object, std::vector<const Object*>& found) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // A disabled canvas is looked through, so canvases below it can become roots of their own.
    if (Enabled<Canvas>(object)) {
        found.push_back(&object);
        return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        FindCanvases(object.Child(i), found);
    }
}

}  // namespace

void FitCanvases(Engine& engine, const CanvasScale& scale) {
    std::vector<const Object*> canvases;
    for (std::size_t i = 0; i < engine.RootCount(); ++i) {
        FindCanvases(engine.RootAt(i), canvases);
    }
    for (const Object* canvas : canvases) {
        // Skips canvases that already have the right size, so repeated calls at the same scale set
        // nothing.
        if (canvas->Width() != scale.width || canvas->Height() != scale.height) {
            const_cast<Object*>(canvas)->SetSize(scale.width, scale.height);
        }
    }
}

DrawList DrawList::Build(const Engine& engine, int pixelWidth, int pixelHeight) {
    DrawList list;
    list.pixelWidth = pixelWidth;
    list.pixelHeight = pixelHeight;
    list.scale = CanvasScale::For(pixelWidth, pixelHeight);
    list.camera = engine.FindObjectOfType<Camera>();
    if (list.camera && !list.camera->Enabled()) {
        list.camera = nullptr;
    }
    Walker walker(list);
    std::vector<const Object*> canvases;
    for (std::size_t i = 0; i < engine.RootCount(); ++i) {
        walker.World(engine.RootAt(i));
        FindCanvases(engine.RootAt(i), canvases);
    }
    // Stable sorting keeps tree order among equal sorting orders, here and for the canvases below.
    std::stable_sort(list.world.begin(), list.world.end(),
                     [](const WorldNode& a, const WorldNode& b) { return a.sortingOrder < b.sortingOrder; });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Object* a, const Object* b) {
        return a->GetComponent<Canvas>()->SortingOrder() < b->GetComponent<Canvas>()->SortingOrder();
    });
    for (const Object* canvas : canvases) {
        walker.Canvas(*canvas);
    }
    return list;
}

float DrawList::PixelsPerUnit() const {
    const float size = camera ? camera->OrthographicSize() : 5;
    // The size is half the visible height: 1080 pixels at size 5 give 108 pixels per unit. A size
    // of zero or less falls back to 1 instead of dividing by it.
    return size > 0 ? static_cast<float>(pixelHeight) / (2 * size) : 1;
}

Vec2 DrawList::WorldToScreen(Vec2 world) const {
    // The camera's position maps to the middle of the output, or the world origin does when there
    // is no camera. At 1920 by 1080 and 108 pixels per unit, a point one unit right of and above
    // it lands at (1068, 432).
    Vec3 eye = camera ? camera->Owner().WorldPosition() : Vec3{};
    const float ppu = PixelsPerUnit();
    return {pixelWidth * 0.5f + (world.x - eye.x) * ppu, pixelHeight * 0.5f - (world.y - eye.y) * ppu};
}

}  // namespace engine
