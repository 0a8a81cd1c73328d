#pragma once
// The open faces of the fonts labels name, by size and style. A label's font is a font asset
// ("TemplateStory/Fonts/FallBack") whose chain of faces the platform's resolver finds; each
// character is drawn in the first face of the chain that has it, and after the font's own faces in
// the system's default ones (Latin and Arabic), so that nothing shows as a blank box.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/FontResolver.h"

namespace engine {

class FontLibrary {
public:
    explicit FontLibrary(const platform::Resources& resources);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The faces of `font` at `pixelSize`; empty only when no face at all can be opened.
    const std::vector<TTF_Font*>& Chain(const std::string& font, int pixelSize, bool bold, bool italic);
    // The first face of the chain that has `code`, else the chain's first; when the font's own faces
    // lack it, one warning per missing optional face of the font.
    TTF_Font* FaceFor(const std::string& font, const std::vector<TTF_Font*>& chain, char32_t code);

    // Faces of the system that cover Latin and Arabic.
    static std::vector<platform::FoundFont> DefaultFaces();

private:
    TTF_Font* Open(const platform::FoundFont& face, int pixelSize, bool bold, bool italic);
    const platform::FontChain* Resolved(const std::string& font, bool bold, bool italic);

    platform::FontResolver resolver_;
    std::map<std::tuple<std::string, int, bool, bool>, std::vector<TTF_Font*>> chains_;
    std::map<std::tuple<std::string, int, int, bool, bool>, TTF_Font*> faces_;  // null: could not be opened
};

}  // namespace engine
