#pragma once
// The open faces of the fonts labels name, by size and style. A label's font family gives a chain of
// faces; each character is drawn in the first face of the chain that has it. A face that cannot be
// opened is one warning naming it, and the chain goes on without it.
#include <SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

class FontLibrary {
public:
    // The font files of a family, in the order characters are looked for.
    using FaceFinder = std::function<std::vector<std::filesystem::path>(const std::string& family)>;

    explicit FontLibrary(FaceFinder finder = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The faces of `family` at `pixelSize`, never empty unless no face at all can be opened.
    const std::vector<TTF_Font*>& Chain(const std::string& family, int pixelSize, bool bold, bool italic);
    // The first face of `chain` that has `code`, else the chain's first.
    static TTF_Font* FaceFor(const std::vector<TTF_Font*>& chain, char32_t code);

    // Faces of the system that cover Latin and Arabic, for families nobody resolves.
    static std::vector<std::filesystem::path> DefaultFaces();

private:
    TTF_Font* Open(const std::filesystem::path& file, int pixelSize, int style);

    FaceFinder finder_;
    std::map<std::string, std::vector<std::filesystem::path>> families_;
    std::map<std::tuple<std::string, int, bool, bool>, std::vector<TTF_Font*>> chains_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> faces_;  // null: could not be opened
};

}  // namespace engine
