/*
 * Turns font assets into chains of installed font files, with fontconfig doing the search. Chain
 * answers from its cache when it can; on a miss it has Load read the asset's XML and ask Find for
 * each face, then keeps the result. A failure is not kept, so an asset that did not load is read
 * and reported again at the next request. A face that was not found stays in its chain with an
 * empty file, which is what ReportUncovered later looks for.
 */
#include "platform/FontResolver.h"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/Log.h"
#include "platform/XmlDocument.h"

namespace platform {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Bytes(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// Whether one of the matched face's family names is exactly `family` (a face may carry several,
// localized ones included).
bool HasFamily(FcPattern* match, std::string_view family) {
    FcChar8* name = nullptr;
    // Fontconfig numbers the names from 0 and answers something other than a match past the last
    // one. The returned name points into the pattern, so there is nothing to free here.
    for (int id = 0; FcPatternGetString(match, FC_FAMILY, id, &name) == FcResultMatch; ++id) {
        if (family == reinterpret_cast<const char*>(name)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<FoundFont> FontResolver::Find(std::string_view family, std::string_view style) {
    // Fontconfig's state is released at exit, so leak checkers see only our own allocations.
    static const bool ready = [] {
        const bool initialised = FcInit() == FcTrue;
        std::atexit([] { FcFini(); });
        return initialised;
    }();
    // The initialisation runs once per process, so if it failed, each later search also ends here.
    if (!ready) {
        return std::nullopt;
    }
    const std::string name(family);
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, Bytes(name));
    // "BoldAndItalic" sets both flags; a style not listed here falls through to regular weight and
    // upright slant.
    const bool bold = style == "Bold" || style == "BoldAndItalic";
    const bool italic = style == "Italic" || style == "BoldAndItalic";
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions have to come before the match: fontconfig expects the configured rules
    // and then the defaults to have filled in the pattern.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    // Fontconfig offers its nearest font even when the family is absent, so a result alone does
    // not prove that the family is installed.
    if (!match || !HasFamily(match.get(), family)) {
        return std::nullopt;
    }
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // The file name belongs to the match, which is destroyed on return, so it is copied into the
    // path here. The index stays 0 if the match carries none.
    return FoundFont{reinterpret_cast<const char*>(file), index};
}

const FontChain* FontResolver::Chain(std::string_view path, std::string_view style) {
    std::string key = fmt::format("{}|{}", path, style);
    if (auto known = chains_.find(key); known != chains_.end()) {
        return &known->second;
    }
    std::optional<FontChain> chain = Load(path, style);
    if (!chain) {
        return nullptr;
    }
    // Map nodes do not move when others are added and nothing erases them, so the returned pointer
    // holds for the resolver's lifetime.
    return &chains_.emplace(std::move(key), std::move(*chain)).first->second;
}

std::optional<FontChain> FontResolver::Load(std::string_view path, std::string_view style) const {
    std::optional<XmlDocument> document = XmlDocument::Load(resources_, std::string(path) + ".font");
    if (!document) {
        return std::nullopt;
    }
    FontChain chain{std::string(path), {}};
    for (pugi::xml_node node : document->Root().children("face")) {
        FontFace face{node.attribute("family").as_string(),
                      node.attribute("package").as_string(),
                      node.attribute("optional").as_bool(),
                      {},
                      0};
        if (face.family.empty()) {
            document->Report(node, "a face needs a family");
            continue;
        }
        if (std::optional<FoundFont> found = Find(face.family, style)) {
            face.file = found->file;
            face.index = found->index;
        } else if (!face.optional) {
            document->Report(node, "font family \"{}\" is not installed (Debian package {})", face.family,
                             face.package);
        }
        // Missing faces are added too, required ones included, so a chain can consist wholly of
        // faces without a file.
        chain.faces.push_back(std::move(face));
    }
    if (chain.faces.empty()) {
        Log::Error("{}.font.xml: the font lists no face", path);
        return std::nullopt;
    }
    return chain;
}

void FontResolver::ReportUncovered(const FontChain& chain) {
    for (const FontFace& face : chain.faces) {
        // Required faces are skipped because Load has already reported them. The list of reported
        // families spans all chains, so a family missing from two chains is warned about once.
        if (face.Found() || !face.optional ||
            std::find(reported_.begin(), reported_.end(), face.family) != reported_.end()) {
            continue;
        }
        reported_.push_back(face.family);
        Log::Warning("{}: font family \"{}\" is not installed; install the Debian package {}", chain.name,
                     face.family, face.package);
    }
}

}  // namespace platform
