#pragma once
// Fonts as the game names them: a font asset ("TemplateStory/Fonts/FallBack", the file
// FallBack.font.xml) lists a chain of faces in order, and a drawer takes, for each character, the
// first face of the chain that has it. Faces are installed system fonts found through fontconfig by
// their exact family; a family that fontconfig would replace by another counts as missing.
//
//   <font>
//     <face family="Noto Sans" package="fonts-noto-core"/>
//     <face family="Noto Sans CJK SC" package="fonts-noto-cjk" optional="true"/>
//   </font>
//
// A missing face is an error naming its family and package, unless it is optional: then it is one
// warning, given only when a drawer needs it (ReportUncovered).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Resources;

struct FontFace {
    std::string family;
    std::string package;  // the Debian package that installs the family
    bool optional = false;
    std::filesystem::path file;  // empty when the family is not installed
    int index = 0;               // the face inside a collection file
    bool Found() const { return !file.empty(); }
};

struct FontChain {
    std::string name;  // the asset's path
    std::vector<FontFace> faces;
};

// A face file found for a family.
struct FoundFont {
    std::filesystem::path file;
    int index = 0;
};

class FontResolver {
public:
    explicit FontResolver(const Resources& resources) : resources_(resources) {}

    // The chain of the font asset at `path` in `style` ("Normal", "Bold", "Italic", "BoldAndItalic"),
    // resolved once and kept. Null, with an error naming the path, when the asset does not load or
    // lists no face.
    const FontChain* Chain(std::string_view path, std::string_view style = "Normal");
    // For a drawer that found no face of `chain` with a character: one warning per missing optional
    // face, naming the family and its package.
    void ReportUncovered(const FontChain& chain);

    // The installed face of exactly `family` in `style`; none when fontconfig has only another
    // family to offer.
    static std::optional<FoundFont> Find(std::string_view family, std::string_view style = "Normal");

private:
    std::optional<FontChain> Load(std::string_view path, std::string_view style) const;

    const Resources& resources_;
    std::map<std::string, FontChain, std::less<>> chains_;  // by path + "|" + style
    std::vector<std::string> reported_;                     // families already warned about
};

}  // namespace platform
