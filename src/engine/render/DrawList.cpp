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
    return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
}

CanvasScale CanvasScale::For(int pixelWidth, int pixelHeight, float match) {
    CanvasScale scale;
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return scale;
    }
    // Blending in log space, so that halving one side and doubling the other evens out.
    const float byWidth = std::log2(static_cast<float>(pixelWidth) / kReferenceWidth);
    const float byHeight = std::log2(static_cast<float>(pixelHeight) / kReferenceHeight);
    scale.factor = std::exp2(byWidth + (byHeight - byWidth) * match);
    scale.width = static_cast<float>(pixelWidth) / scale.factor;
    scale.height = static_cast<float>(pixelHeight) / scale.factor;
    return scale;
}

namespace {

template <typename T>
const T* Enabled(const Object& object) {
    const T* found = object.GetComponent<T>();
    return found && found->Enabled() ? found : nullptr;
}

class Walker {
public:
    explicit Walker(DrawList& list) : list_(list) {}

    void Canvas(const Object& root) {
        order_ = root.GetComponent<engine::Canvas>()->SortingOrder();
        const ScreenRect whole{0, 0, static_cast<float>(list_.pixelWidth),
                               static_cast<float>(list_.pixelHeight)};
        Visit(root, whole, {list_.scale.factor, list_.scale.factor}, 1, true, -1, true);
    }

    void World(const Object& object) {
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
    // `unit`: output pixels per local unit of `object`'s parent.
    // The canvas root fills the output whatever its own rectangle says.
    void Visit(const Object& object, const ScreenRect& parent, Vec2 unit, float alpha, bool tapsReach,
               int clip, bool isRoot = false) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        UiNode node{&object, parent, alpha, tapsReach, clip};
        node.order = order_;
        Vec2 own{unit.x * object.Scale().x, unit.y * object.Scale().y};
        if (!isRoot) {
            const Vec3 position = object.LocalPosition();
            const float anchorX = parent.x + parent.width * 0.5f, anchorY = parent.y + parent.height * 0.5f;
            const float centerX = anchorX + position.x * unit.x, centerY = anchorY - position.y * unit.y;
            if (object.HasRect()) {
                const float width = object.Width() * own.x, height = object.Height() * own.y;
                node.rect.x = centerX - object.Pivot().x * width;
                node.rect.y = centerY - (1 - object.Pivot().y) * height;
                node.rect.width = width;
                node.rect.height = height;
            } else {
                node.rect.x = parent.x + position.x * unit.x;
                node.rect.y = parent.y - position.y * unit.y;
            }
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
        } else {
            own = unit;
        }
        node.unit = std::abs(own.y);
        if (const auto* group = Enabled<CanvasGroup>(object)) {
            node.alpha = group->IgnoresParentGroups() ? group->Alpha() : alpha * group->Alpha();
            node.tapsReach = (group->IgnoresParentGroups() || tapsReach) && group->BlocksRaycasts();
        }
        list_.ui.push_back(node);
        int childClip = clip;
        if (Enabled<ScrollRect>(object)) {
            const ScreenRect bounds = clip < 0 ? node.rect : node.rect.Intersect(list_.clips[clip]);
            list_.clips.push_back(bounds);
            childClip = static_cast<int>(list_.clips.size()) - 1;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Visit(object.Child(i), node.rect, own, node.alpha, node.tapsReach, childClip);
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
    if (Enabled<Canvas>(object)) {
        found.push_back(&object);
        return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        FindCanvases(object.Child(i), found);
    }
}

}  // namespace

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
    return size > 0 ? static_cast<float>(pixelHeight) / (2 * size) : 1;
}

Vec2 DrawList::WorldToScreen(Vec2 world) const {
    Vec3 eye = camera ? camera->Owner().WorldPosition() : Vec3{};
    const float ppu = PixelsPerUnit();
    return {pixelWidth * 0.5f + (world.x - eye.x) * ppu, pixelHeight * 0.5f - (world.y - eye.y) * ppu};
}

}  // namespace engine
