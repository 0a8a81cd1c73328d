/*
 * Builds the frame's draw list and paints it through SDL, merging world pictures and UI nodes by
 * sorting order. Each node is sent to the routine for its component type, which turns world or
 * canvas measures into output pixels and takes its texture from the sprite, file or label caches.
 * The current frame and engine are kept as members, because those routines read the camera mapping
 * and made sprites from them, so they must be set before anything is drawn. While a recording is
 * attached, pictures, solid images and meshes also note their texture and place.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteMeshRenderer.h"
#include "engine/media/SpritePictures.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

Uint8 Byte(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.f, 1.f) * 255));
}

// SDL keeps these modulations on the texture, which other pictures may share, so they are set
// again before each tinted copy.
void Tint(SDL_Texture* texture, const platform::Color& color, float alpha) {
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a * alpha));
}

// Multiplies the scales up the parent chain and keeps the signs: a mirrored child of a mirrored
// parent comes out unmirrored. Rotation plays no part.
Vec2 WorldScale(const Object& object) {
    Vec2 scale{1, 1};
    for (const Object* at = &object; at; at = at->Parent()) {
        scale.x *= at->Scale().x;
        scale.y *= at->Scale().y;
    }
    return scale;
}

// A fixed scatter in 0..1 for particle `index`, so that frames agree with each other.
float Scatter(int index, int salt) {
    // Unsigned arithmetic wraps by definition, so the result depends only on the arguments.
    // Different salts give one particle separate values for its phase, position and size.
    std::uint32_t h =
        static_cast<std::uint32_t>(index) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffff) / 65535.f;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const platform::Resources& resources)
    : renderer_(renderer), fonts_(resources), textures_(renderer, resources), texts_(renderer, fonts_) {}

Renderer::~Renderer() = default;

// The returned list is the member itself and is replaced by the next call.
const DrawList& Renderer::Draw(const Engine& engine) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    engine_ = const_cast<Engine*>(&engine);  // made sprites are looked up in the engine's own table
    frame_ = DrawList::Build(engine, width, height);
    const platform::Color background =
        frame_.camera ? frame_.camera->Background() : platform::Color{0, 0, 0, 1};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b), 255);
    SDL_RenderClear(renderer_);
    // Solid images and slider bars are filled rectangles, and need blending for their alpha to
    // count.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    std::size_t world = 0;
    int clip = -1;
    for (const UiNode& node : frame_.ui) {
        // Both lists must be ascending by order. The strict comparison puts a canvas below world
        // pictures of equal order: with a sprite at 0 and canvases at 0 and 1, the sprite lands
        // between them.
        for (; world < frame_.world.size() && frame_.world[world].sortingOrder < node.order; ++world) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            // Forgetting the clip makes the next node set its own again, even if it is the same
            // one as before the world picture.
            clip = -1;
            DrawWorld(frame_.world[world], engine.Time());
        }
        if (node.clip != clip) {
            clip = node.clip;
            if (clip < 0) {
                SDL_RenderSetClipRect(renderer_, nullptr);
            } else {
                const ScreenRect& r = frame_.clips[clip];
                const SDL_Rect bounds{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                                      static_cast<int>(std::ceil(r.width)),
                                      static_cast<int>(std::ceil(r.height))};
                SDL_RenderSetClipRect(renderer_, &bounds);
            }
        }
        DrawUi(node, engine.Time());
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // What is left has an order equal to or above the last canvas's, or there was no UI at all.
    for (; world < frame_.world.size(); ++world) {
        DrawWorld(frame_.world[world], engine.Time());
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.EndFrame();
    return frame_;
}

void Renderer::DrawWorld(const WorldNode& node, double time) {
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(node.drawn)) {
        DrawSprite(*sprite, *node.object);
    } else if (const auto* mesh = dynamic_cast<const SpriteMeshRenderer*>(node.drawn); mesh && mesh->Mesh()) {
        const Vec3 at = node.object->WorldPosition();
        const Vec2 scale = WorldScale(*node.object);
        const float ppu = frame_.PixelsPerUnit();
        // DrawMesh takes half sizes: a mesh 2 units wide at scale 1.5 and 100 pixels per unit
        // gives 150.
        DrawMesh(*mesh, frame_.WorldToScreen({at.x, at.y}),
                 {mesh->Mesh()->width * scale.x * ppu / 2, mesh->Mesh()->height * scale.y * ppu / 2},
                 node.object->WorldRotation(), 1);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(node.drawn)) {
        const Vec3 at = node.object->WorldPosition();
        const Vec2 center = frame_.WorldToScreen({at.x, at.y});
        DrawParticles(*particles, {center.x, center.y}, frame_.PixelsPerUnit(), time, 1);
    }
}

void Renderer::DrawUi(const UiNode& node, double time) {
    if (node.alpha <= 0) {
        return;
    }
    const Object& object = *node.object;
    // An object may draw several components; they are painted in component order, so later ones
    // cover earlier ones.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        if (!component.Enabled()) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(&component)) {
            DrawImage(*image, node);
        } else if (const auto* text = dynamic_cast<const Text*>(&component)) {
            DrawLabel(*text, node);
        } else if (const auto* field = dynamic_cast<const InputField*>(&component)) {
            DrawField(*field, node);
        } else if (const auto* slider = dynamic_cast<const Slider*>(&component);
                   slider && !object.ChildCount()) {
            // Only a slider without child objects gets this plain bar; one with children draws
            // nothing itself.
            DrawBar(*slider, node);
        } else if (const auto* mesh = dynamic_cast<const SpriteMeshRenderer*>(&component);
                   mesh && mesh->Mesh()) {
            // A piece inside a UI item sits at its pivot, sized in the item's units.
            DrawMesh(*mesh, node.pivot,
                     {mesh->Mesh()->width * node.scale.x / 2, mesh->Mesh()->height * node.scale.y / 2},
                     object.WorldRotation(), node.alpha);
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&component)) {
            // The floor of 100 local units keeps the effect visible on an item with a narrow or
            // zero-width rectangle.
            DrawParticles(*particles, {node.rect.x + node.rect.width / 2, node.rect.y + node.rect.height / 2},
                          std::max(node.rect.width, 100 * node.unit), time, node.alpha);
        }
    }
}

// Made sprites are looked up in the engine's table, so before the first Draw() they give null.
// Callers treat null as nothing to draw.
const Picture* Renderer::Sprite(const std::string& name) {
    if (SpritePictures::IsMadeSpriteName(name)) {
        const platform::Picture* made = engine_ ? SpritePictures::Of(*engine_).Find(name) : nullptr;
        return made ? textures_.Made(name, *made) : nullptr;
    }
    return textures_.Sprite(name);
}

void Renderer::DrawLabel(const Text& label, const UiNode& node) {
    SDL_Rect place{};
    if (SDL_Texture* drawing = texts_.Prepare(label, node, place)) {
        // Source and destination have the same size, so the prepared label is copied pixel for
        // pixel without scaling.
        CopyPicture(drawing, {0, 0, place.w, place.h},
                    {static_cast<float>(place.x), static_cast<float>(place.y), static_cast<float>(place.w),
                     static_cast<float>(place.h)});
    }
}

void Renderer::DrawField(const InputField& field, const UiNode& node) {
    // One label is kept per field, so its fixed settings are made once while text and size are
    // refreshed at each draw.
    std::unique_ptr<Text>& label = fieldLabels_[&field];
    if (!label) {
        label = std::make_unique<Text>();
        label->SetAlignment("MiddleCenter");
        label->SetColor({0.17f, 0.14f, 0.25f, 1});
        label->SetRichText(false);
    }
    label->SetText(field.GetText());
    // The size follows the field's height in its own units: 50 gives 22, while 10 would give 4 and
    // is raised to 8.
    label->SetFontSize(std::max(8, static_cast<int>(field.Owner().Height() * 0.45f)));
    DrawLabel(*label, node);
}

void Renderer::DrawBar(const Slider& slider, const UiNode& node) {
    const Uint8 alpha = Byte(node.alpha);
    const SDL_FRect track{node.rect.x, node.rect.y, node.rect.width, node.rect.height};
    // The dark track is drawn at 35% of the node's alpha, 89 when opaque, under the white fill. A
    // 200 pixel track at value 0.25 is filled for 50.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, static_cast<Uint8>(alpha * 0.35f));
    SDL_RenderFillRectF(renderer_, &track);
    const SDL_FRect fill{track.x, track.y, track.w * std::clamp(slider.NormalizedValue(), 0.f, 1.f), track.h};
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, alpha);
    SDL_RenderFillRectF(renderer_, &fill);
}

void Renderer::DrawImage(const Image& image, const UiNode& node) {
    const platform::Color& color = image.Color();
    const SDL_FRect place{node.rect.x, node.rect.y, node.rect.width, node.rect.height};
    // An image without a sprite is a plain coloured rectangle, recorded with a null texture. One
    // whose named sprite cannot be found draws and records nothing.
    if (image.Sprite().empty()) {
        SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b),
                               Byte(color.a * node.alpha));
        SDL_RenderFillRectF(renderer_, &place);
        if (recording_) {
            recording_->push_back({nullptr, {}, place});
        }
        return;
    }
    const Picture* picture = Sprite(image.Sprite());
    if (!picture) {
        return;
    }
    Tint(picture->texture, color, node.alpha);
    const int flip = (node.flipX ? SDL_FLIP_HORIZONTAL : 0) | (node.flipY ? SDL_FLIP_VERTICAL : 0);
    CopyPicture(picture->texture, picture->source, place, 0, flip);
}

void Renderer::DrawSprite(const SpriteRenderer& sprite, const Object& object) {
    const Picture* picture = sprite.Sprite().empty() ? nullptr : Sprite(sprite.Sprite());
    if (!picture) {
        return;
    }
    const Vec3 at = object.WorldPosition();
    const Vec2 scale = WorldScale(object);
    const Vec2 center = frame_.WorldToScreen({at.x, at.y});
    // Converts source pixels to output pixels: when the camera shows exactly kPixelsPerUnit pixels
    // per unit, the ratio is 1 and an unscaled sprite keeps its source size.
    const float ppu = frame_.PixelsPerUnit() / kPixelsPerUnit;
    const float width = picture->source.w * std::abs(scale.x) * ppu;
    const float height = picture->source.h * std::abs(scale.y) * ppu;
    // The size uses absolute scales because SDL mirrors through flags, not through negative
    // widths.
    const SDL_FRect place{center.x - width / 2, center.y - height / 2, width, height};
    const int flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    Tint(picture->texture, sprite.Color(), 1);
    // SDL turns clockwise for positive angles while world rotation runs the other way, hence the
    // minus.
    CopyPicture(picture->texture, picture->source, place, -object.WorldRotation(), flip);
}

void Renderer::CopyPicture(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& place, double angle,
                           int flip) {
    if (angle == 0 && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, texture, &source, &place);
    } else {
        // The null centre makes SDL turn the picture about the middle of its place.
        SDL_RenderCopyExF(renderer_, texture, &source, &place, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    if (recording_) {
        // The place is recorded as it was before rotation.
        recording_->push_back({texture, source, place});
    }
}

// Draws the whole texture on a quad turned about its centre. The half sizes may be negative, which
// swaps the corners and so mirrors the picture without flip flags.
void Renderer::DrawMesh(const SpriteMeshRenderer& mesh, Vec2 center, Vec2 half, float degrees, float alpha) {
    const Picture* picture = textures_.File(mesh.Mesh()->image);
    if (!picture) {
        return;
    }
    const float halfWidth = half.x, halfHeight = half.y;
    const float radians = degrees * 3.14159265f / 180;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const platform::Color& tint = mesh.Color();
    // SDL_RenderGeometry takes its colour from the vertices, so the tint goes there instead of
    // through Tint().
    const SDL_Color color{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a * alpha)};
    // The quad's corners in screen space (y down, so a positive angle turns counter-clockwise).
    const std::array<std::array<float, 4>, 4> corners{
        {{-1, 1, 0, 0}, {1, 1, 1, 0}, {1, -1, 1, 1}, {-1, -1, 0, 1}}};
    std::array<SDL_Vertex, 4> vertices{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float x = corners[i][0] * halfWidth, y = corners[i][1] * halfHeight;
        // The corner is turned with y up and then subtracted from the centre's y. With half sizes
        // of 10 and 90 degrees, the top right corner moves to 10 left of and 10 above the centre,
        // the top left.
        vertices[i].position = {center.x + x * cosine - y * sine, center.y - (x * sine + y * cosine)};
        vertices[i].color = color;
        vertices[i].tex_coord = {corners[i][2], corners[i][3]};
    }
    // Two triangles share the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(picture->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture->texture, 255);
    SDL_RenderGeometry(renderer_, picture->texture, vertices.data(), 4, kIndices, 6);
    if (recording_) {
        recording_->push_back({picture->texture,
                               picture->source,
                               {center.x - std::abs(halfWidth), center.y - std::abs(halfHeight),
                                2 * std::abs(halfWidth), 2 * std::abs(halfHeight)}});
    }
}

// No particle state is stored: each dot is worked out from the time and its index, so the same
// time gives the same picture. These dots are not recorded.
void Renderer::DrawParticles(const ParticleSystem& particles, SDL_FPoint center, float spread, double time,
                             float alpha) {
    if (!particles.IsEmitting()) {
        return;
    }
    SDL_Texture* dot = textures_.Dot();
    if (!dot) {
        return;
    }
    constexpr int kCount = 18;
    constexpr float kLife = 1.6f;
    for (int i = 0; i < kCount; ++i) {
        // Phase runs from 0 to 1 over one life, shifted per particle so that they do not all start
        // together.
        const float phase = std::fmod(static_cast<float>(time) / kLife + Scatter(i, 1), 1.f);
        const float x = center.x + (Scatter(i, 2) - 0.5f) * spread;
        // With a spread of 100 a dot starts up to 50 to either side, rises at most 60 and is 4 to
        // 9 pixels wide.
        const float y = center.y - phase * spread * 0.6f;
        const float size = spread * (0.04f + 0.05f * Scatter(i, 3));
        SDL_SetTextureColorMod(dot, 255, 250, 220);
        // The sine is zero at both ends of the life, which hides the jump back to the start.
        SDL_SetTextureAlphaMod(dot, Byte(std::sin(phase * 3.14159265f) * alpha));
        const SDL_FRect place{x - size / 2, y - size / 2, size, size};
        SDL_RenderCopyF(renderer_, dot, nullptr, &place);
    }
}

}  // namespace engine
