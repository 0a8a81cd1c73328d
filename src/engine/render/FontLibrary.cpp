#include "engine/render/FontLibrary.h"

#include <fmt/format.h>

#include "platform/Log.h"

namespace engine {

FontLibrary::FontLibrary(FaceFinder finder) : finder_(std::move(finder)) {
    if (!TTF_WasInit()) {
        TTF_Init();
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, face] : faces_) {
        if (face) {
            TTF_CloseFont(face);
        }
    }
}

std::vector<std::filesystem::path> FontLibrary::DefaultFaces() {
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    };
    std::vector<std::filesystem::path> faces;
    for (const char* candidate : kCandidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            faces.emplace_back(candidate);
        }
    }
    return faces;
}

TTF_Font* FontLibrary::Open(const std::filesystem::path& file, int pixelSize, int style) {
    auto [it, added] = faces_.try_emplace({file.string(), pixelSize, style}, nullptr);
    if (added) {
        it->second = TTF_OpenFont(file.string().c_str(), pixelSize);
        if (!it->second) {
            platform::Log::Warning(fmt::format("Cannot open the font {}: {}", file.string(), TTF_GetError()));
        } else {
            TTF_SetFontStyle(it->second, style);
            TTF_SetFontHinting(it->second, TTF_HINTING_LIGHT);
        }
    }
    return it->second;
}

const std::vector<TTF_Font*>& FontLibrary::Chain(const std::string& family, int pixelSize, bool bold,
                                                 bool italic) {
    auto [it, added] = chains_.try_emplace({family, pixelSize, bold, italic});
    if (!added) {
        return it->second;
    }
    auto [files, found] = families_.try_emplace(family);
    if (found) {
        files->second = finder_ ? finder_(family) : std::vector<std::filesystem::path>{};
        // Characters the family lacks still show, in the system's faces.
        for (std::filesystem::path& face : DefaultFaces()) {
            files->second.push_back(std::move(face));
        }
    }
    const int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    for (const std::filesystem::path& file : files->second) {
        if (TTF_Font* face = Open(file, pixelSize, style)) {
            it->second.push_back(face);
        }
    }
    if (it->second.empty()) {
        platform::Log::Warning(
            fmt::format("No face of the font \"{}\" can be opened; its texts are not drawn", family));
    }
    return it->second;
}

TTF_Font* FontLibrary::FaceFor(const std::vector<TTF_Font*>& chain, char32_t code) {
    for (TTF_Font* face : chain) {
        if (TTF_GlyphIsProvided32(face, code)) {
            return face;
        }
    }
    return chain.empty() ? nullptr : chain.front();
}

}  // namespace engine
