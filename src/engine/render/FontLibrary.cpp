/*
 * Opens SDL_ttf faces and keeps them for reuse at two levels: single faces by file, index, size
 * and style, and ordered chains by font name, size and style. A chain lists the faces the resolver
 * found for the font, then the system's default ones; picking a face for a character walks that
 * list from the front. The face table owns the handles, while chains only borrow them, so both
 * they and the pointers handed out die with the library.
 */
#include "engine/render/FontLibrary.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/Log.h"

namespace engine {

namespace {

std::string_view StyleName(bool bold, bool italic) {
    return bold && italic ? "BoldAndItalic" : bold ? "Bold" : italic ? "Italic" : "Normal";
}

}  // namespace

FontLibrary::FontLibrary(const platform::Resources& resources) : resolver_(resources) {
    if (!TTF_WasInit()) {
        TTF_Init();
    }
}

// Closes through faces_ alone: one handle can sit in several chains, and closing it from there
// could free it twice.
FontLibrary::~FontLibrary() {
    for (auto& [key, face] : faces_) {
        if (face) {
            TTF_CloseFont(face);
        }
    }
}

std::vector<platform::FoundFont> FontLibrary::DefaultFaces() {
    std::vector<platform::FoundFont> faces;
    // The order is the order of preference in a chain; a family the system lacks is skipped, so
    // the result may be empty.
    for (const char* family : {"Noto Sans", "DejaVu Sans", "Noto Naskh Arabic"}) {
        if (std::optional<platform::FoundFont> found = platform::FontResolver::Find(family)) {
            faces.push_back(*found);
        }
    }
    return faces;
}

TTF_Font* FontLibrary::Open(const platform::FoundFont& face, int pixelSize, bool bold, bool italic) {
    // Style and size belong to the open handle, so each combination needs its own. The null stored
    // first stays if opening fails, and later calls return it without another try or warning.
    auto [it, added] = faces_.try_emplace({face.file.string(), face.index, pixelSize, bold, italic}, nullptr);
    if (!added) {
        return it->second;
    }
    it->second = TTF_OpenFontIndex(face.file.string().c_str(), pixelSize, face.index);
    if (!it->second) {
        platform::Log::Warning("Cannot open the font {}: {}", face.file.string(), TTF_GetError());
        return nullptr;
    }
    // Where the family has no face of the style, the regular one is slanted or thickened.
    const std::string styleName = TTF_FontFaceStyleName(it->second) ? TTF_FontFaceStyleName(it->second) : "";
    // Only what the face lacks is synthesised: bold italic asked of a face named "Bold" adds just
    // the slant.
    const bool hasBold = styleName.find("Bold") != std::string::npos;
    const bool hasItalic =
        styleName.find("Italic") != std::string::npos || styleName.find("Oblique") != std::string::npos;
    TTF_SetFontStyle(it->second,
                     (bold && !hasBold ? TTF_STYLE_BOLD : 0) | (italic && !hasItalic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(it->second, TTF_HINTING_LIGHT);
    return it->second;
}

const platform::FontChain* FontLibrary::Resolved(const std::string& font, bool bold, bool italic) {
    return font.empty() ? nullptr : resolver_.Chain(font, StyleName(bold, italic));
}

const std::vector<TTF_Font*>& FontLibrary::Chain(const std::string& font, int pixelSize, bool bold,
                                                 bool italic) {
    // An empty chain is kept too, so its warning comes once per key. The returned reference
    // survives later insertions, as map nodes do not move.
    auto [it, added] = chains_.try_emplace({font, pixelSize, bold, italic});
    if (!added) {
        return it->second;
    }
    std::vector<platform::FoundFont> faces;
    if (const platform::FontChain* chain = Resolved(font, bold, italic)) {
        for (const platform::FontFace& face : chain->faces) {
            if (face.Found()) {
                faces.push_back({face.file, face.index});
            }
        }
    }
    // After the font's own faces, the system's: a character no face of the font has still shows
    // (once warned about) instead of a blank box.
    for (platform::FoundFont& face : DefaultFaces()) {
        faces.push_back(std::move(face));
    }
    for (const platform::FoundFont& face : faces) {
        if (TTF_Font* open = Open(face, pixelSize, bold, italic)) {
            it->second.push_back(open);
        }
    }
    if (it->second.empty()) {
        platform::Log::Warning("No face of the font \"{}\" can be opened; its texts are not drawn", font);
    }
    return it->second;
}

TTF_Font* FontLibrary::FaceFor(const std::string& font, const std::vector<TTF_Font*>& chain, char32_t code) {
    const platform::FontChain* resolved = Resolved(font, false, false);
    // The font's own faces come first in the chain.
    const auto own =
        resolved ? static_cast<std::size_t>(std::count_if(resolved->faces.begin(), resolved->faces.end(),
                                                          [](const auto& face) { return face.Found(); }))
                 : 0;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (TTF_GlyphIsProvided32(chain[i], code)) {
            // With two own faces opened, a hit at index 2 is a system face and is reported. Spaces
            // and control characters are not.
            if (i >= own && resolved && code > ' ') {
                resolver_.ReportUncovered(*resolved);
            }
            return chain[i];
        }
    }
    if (resolved && code > ' ') {
        resolver_.ReportUncovered(*resolved);
    }
    // The first face stands in for a character that no face has; null means the chain is empty.
    return chain.empty() ? nullptr : chain.front();
}

}  // namespace engine
