#pragma once
// Draws an engine's current frame with an SDL renderer: the camera's background, the world's
// sprites, sprite meshes and particles through the camera, then the canvases, scaled from their
// reference resolution to the output. Textures and label drawings are kept between frames.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextPainter.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Engine;
class Image;
class InputField;
class Slider;
class Text;
class ParticleSystem;
class SpriteMeshRenderer;
class SpriteRenderer;

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, const platform::Resources& resources);
    ~Renderer();

    // Draws into the renderer's target (not presented) and returns what was drawn, in order.
    const DrawList& Draw(const Engine& engine);
    const DrawList& LastFrame() const { return frame_; }
    const TextPainter& Texts() const { return texts_; }

    // One picture copied by a frame, for measuring the frame against bare copies.
    struct Copy {
        SDL_Texture* texture = nullptr;  // null: a filled rectangle
        SDL_Rect source{};
        SDL_FRect place{};
    };
    // While set, each frame appends its copies here.
    void Record(std::vector<Copy>* copies) { recording_ = copies; }

    // Scene units per sprite pixel side: a 100-pixel sprite is one unit wide in the world.
    static constexpr float kPixelsPerUnit = 100;

private:
    void DrawWorld(const WorldNode& node, double time);
    void DrawUi(const UiNode& node, double time);
    // A sprite by name: one made at run time, or one of the content's.
    const Picture* Sprite(const std::string& name);
    void DrawImage(const Image& image, const UiNode& node);
    // An input field shows what was typed in it, centred in its rectangle.
    void DrawField(const InputField& field, const UiNode& node);
    void DrawLabel(const Text& label, const UiNode& node);
    // A slider without pictures of its own is a track with its value's share filled.
    void DrawBar(const Slider& slider, const UiNode& node);
    void DrawSprite(const SpriteRenderer& sprite, const Object& object);
    // The mesh's picture on a quad centred on `center`, `half` its half size in output pixels (a
    // negative one mirrors it), turned by `degrees`, its tint's alpha times `alpha`.
    void DrawMesh(const SpriteMeshRenderer& mesh, Vec2 center, Vec2 half, float degrees, float alpha);
    // A handful of soft dots drifting up from `center` while the effect plays.
    void CopyPicture(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& place, double angle = 0,
                     int flip = SDL_FLIP_NONE);
    void DrawParticles(const ParticleSystem& particles, SDL_FPoint center, float spread, double time,
                       float alpha);

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    TextureCache textures_;
    TextPainter texts_;
    DrawList frame_;
    std::vector<Copy>* recording_ = nullptr;
    Engine* engine_ = nullptr;  // the one being drawn
    std::unordered_map<const InputField*, std::unique_ptr<Text>> fieldLabels_;
};

}  // namespace engine
