#pragma once
// What a frame shows, in the order it is drawn: the world's sprites, meshes and particles (seen
// through the first active camera) and the canvases, together by sorting order (a canvas before
// world pictures of the same order), each canvas depth first with later siblings on top. Drawing and pointer
// hit tests read the same list, so a tap lands on what the player sees on top.
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class Camera;
class Component;
class Engine;
class Object;

// A rectangle in output pixels, y down.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(float px, float py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    ScreenRect Intersect(const ScreenRect& other) const;
};

// Canvases are laid out for a portrait phone screen and scaled to the output with a match between
// width (0) and height (1).
struct CanvasScale {
    static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
    float factor = 1;                                          // output pixels per canvas unit
    float width = kReferenceWidth, height = kReferenceHeight;  // the canvas in canvas units

    static CanvasScale For(int pixelWidth, int pixelHeight, float match = 0.5f);
};

// Sizes every canvas to the output as the scale sees it, so that stretched objects follow the
// window's shape (at the reference aspect the canvases keep their 1080 x 1920).
void FitCanvases(Engine& engine, const CanvasScale& scale);

struct UiNode {
    const Object* object = nullptr;
    ScreenRect rect;
    float alpha = 1;                    // the product of its groups' alpha
    bool tapsReach = true;              // no group on the way lets taps fall through
    int clip = -1;                      // index into DrawList::clips, or none
    bool flipX = false, flipY = false;  // a negative scale mirrors the picture
    float unit = 1;                     // output pixels per local unit (font sizes are in those)
    Vec2 pivot;                         // the object's pivot in output pixels
    Vec2 scale{1, 1};                   // output pixels per local unit along x and y, signed
    int order = 0;                      // its canvas's sorting order
};

struct WorldNode {
    const Object* object = nullptr;
    const Component* drawn = nullptr;  // a sprite renderer, sprite-mesh renderer or particle effect
    int sortingOrder = 0;
};

struct DrawList {
    int pixelWidth = 0, pixelHeight = 0;
    CanvasScale scale;
    const Camera* camera = nullptr;
    std::vector<WorldNode> world;
    std::vector<UiNode> ui;
    std::vector<ScreenRect> clips;

    static DrawList Build(const Engine& engine, int pixelWidth, int pixelHeight);

    // The world position (x, y) in output pixels through the camera, and pixels per world unit.
    Vec2 WorldToScreen(Vec2 world) const;
    float PixelsPerUnit() const;
};

}  // namespace engine
