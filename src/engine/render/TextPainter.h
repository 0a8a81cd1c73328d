#pragma once
// Draws text labels: styled runs, each character in the first face of the label's font chain that
// has it, wrapped at spaces inside the label's rectangle and aligned there. A paragraph written
// right to left (Arabic letters, already shaped into visual order) fills its lines from its end, so
// that its first words stand on the first line. A label is drawn into a texture once and re-drawn
// only when its text, font, size, style, colour, alignment or rectangle size changes.
#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"

namespace engine {

class Text;

class TextPainter {
public:
    TextPainter(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The label's drawing, made afresh if it changed, and where it goes in the output; null when the
    // label shows nothing. Its alpha is set from the label's colour and groups.
    SDL_Texture* Prepare(const Text& label, const UiNode& node, SDL_Rect& place);
    // Forgets the labels not drawn since the last call.
    void EndFrame();
    // How many times a label was drawn afresh.
    int Renders() const { return renders_; }

private:
    struct Entry {
        std::string key;
        SDL_Texture* texture = nullptr;
        SDL_Rect place{};  // relative to the label's rectangle
        bool used = false;
    };

    void Render(const Text& label, const UiNode& node, Entry& entry);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<const Text*, Entry> entries_;
    int renders_ = 0;
};

}  // namespace engine
