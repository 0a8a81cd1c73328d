/*
 * Checks one property of an object against an expected text. CheckProperty asks Read for a
 * Reading, which holds the text to show and, for measured values, the numbers to compare with
 * their tolerance; Matches then decides. When Read finds nothing to read, it leaves the reason in
 * a string that CheckProperty puts into its message. No state is kept between calls.
 */
#include "engine/headless/PropertyProbe.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/ValueText.h"
#include "engine/media/SpriteMeshRenderer.h"
#include "engine/media/SpritePictures.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// What a property reads: a text compared as it is, or numbers compared within a tolerance.
struct Reading {
    // Shown in the failure message; it decides the match only when numbers is empty.
    std::string text;
    std::vector<float> numbers;
    // The largest difference allowed for each number by itself, not for their sum.
    float tolerance = 0;
    // Set for angles, where 0 and 360 mean the same and the difference is taken the shorter way
    // round.
    bool modulo360 = false;
};

// Leaving numbers empty is what makes Matches compare the text letter for letter.
Reading Plain(std::string text) {
    return Reading{std::move(text), {}, 0, false};
}

std::string AfterLastSlash(const std::string& name) {
    std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// One bad or empty part spoils the whole list: "1,,2" and "1,2," both give none. Unlike ParseColor
// it sets no range and no count, so callers check the size.
std::optional<std::vector<float>> Numbers(std::string_view text) {
    std::vector<float> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = std::min(text.find(',', start), text.size());
        std::optional<float> number = ParseFloat(text.substr(start, comma - start));
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
        start = comma + 1;
    }
    return numbers;
}

std::string Hex(const platform::Color& c) {
    // Clamping first keeps each channel to two hex digits; 0.5 becomes 127.5, rounds to 128 and
    // prints as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Goes by the order of the components, so with several of these types on one object the earliest
// one gives the tint.
const Graphic* FirstTinted(const Object& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        if (dynamic_cast<const Image*>(&component) || dynamic_cast<const SpriteRenderer*>(&component) ||
            dynamic_cast<const SpriteMeshRenderer*>(&component)) {
            // The cast is unchecked and relies on each type tested above deriving from Graphic.
            return static_cast<const Graphic*>(&component);
        }
    }
    return nullptr;
}

// The reading, or the reason there is none.
std::optional<Reading> Read(const Object& object, std::string_view property, std::string& why) {
    // "pixel:3,4" splits into kind "pixel" and argument "3,4". Without a colon, find gives npos,
    // the whole property is the kind and the argument stays empty.
    std::string_view kind = property.substr(0, property.find(':'));
    std::string_view argument = property.size() > kind.size() ? property.substr(kind.size() + 1) : "";
    const Animator* animator = object.GetComponent<Animator>();
    if (kind == "sprite") {
        const auto* image = object.GetComponent<Image>();
        const auto* sprite = object.GetComponent<SpriteRenderer>();
        if (!image && !sprite) {
            why = "no Image or SpriteRenderer";
            return std::nullopt;
        }
        // An Image wins over a SpriteRenderer when the object has both, for the name and for the
        // enabled flag alike.
        const std::string& name = image ? image->Sprite() : sprite->Sprite();
        const bool enabled = image ? image->Enabled() : sprite->Enabled();
        // A disabled component reads as "none", just like one without a sprite. The folders are
        // dropped, so a script names "ui/icons/star" as "star".
        return Plain(name.empty() || !enabled ? "none" : AfterLastSlash(name));
    }
    if (kind == "pixel") {
        const auto* image = object.GetComponent<Image>();
        std::optional<std::vector<float>> at = Numbers(argument);
        // The position is checked before the Image, so a malformed argument is reported first.
        if (!at || at->size() != 2) {
            why = "no pixel position (pixel:X,Y)";
            return std::nullopt;
        }
        if (!image || image->Sprite().empty()) {
            why = image ? "an Image without a sprite" : "no Image";
            return std::nullopt;
        }
        SpritePictures& made = SpritePictures::Of(object.GetEngine());
        std::optional<platform::Picture> pixels = made.Pixels(object.GetEngine(), image->Sprite());
        // Fractions are cut off, so 3.7 reads pixel 3. The bounds are tested next, before PixelAt
        // is called.
        const int x = static_cast<int>((*at)[0]), y = static_cast<int>((*at)[1]);
        if (!pixels || x < 0 || y < 0 || x >= pixels->Width() || y >= pixels->Height()) {
            why = pixels ? fmt::format("a {}x{} picture", pixels->Width(), pixels->Height())
                         : "no pixels for its sprite";
            return std::nullopt;
        }
        const platform::Color c = pixels->PixelAt(x, y);
        // Allows each channel two steps of 1/255; the small extra absorbs float rounding at the
        // edge.
        return Reading{Hex(c), {c.r, c.g, c.b, c.a}, 2.0f / 255 + 1e-4f, false};
    }
    if (kind == "mesh" || kind == "material") {
        const auto* mesh = object.GetComponent<SpriteMeshRenderer>();
        if (!mesh) {
            why = "no SpriteMeshRenderer";
            return std::nullopt;
        }
        if (kind == "material") {
            // The material is read even when the renderer is disabled, while the mesh below then
            // reads as "none".
            return Plain(mesh->Material());
        }
        return Plain(!mesh->Mesh() || !mesh->Enabled() ? "none" : mesh->Mesh()->name);
    }
    if (kind == "tint") {
        const Graphic* graphic = FirstTinted(object);
        if (!graphic) {
            why = "no Image, SpriteRenderer or SpriteMeshRenderer";
            return std::nullopt;
        }
        const platform::Color& c = graphic->Color();
        // One step of 1/255 per channel, since an expected #rrggbbaa can only name multiples of
        // that step.
        return Reading{Hex(c), {c.r, c.g, c.b, c.a}, 1.0f / 255 + 1e-4f, false};
    }
    if (kind == "position") {
        Vec3 p = object.LocalPosition();
        return Reading{fmt::format("{},{},{}", p.x, p.y, p.z), {p.x, p.y, p.z}, 0.01f, false};
    }
    if (kind == "rotation") {
        // fmod keeps the sign of its input: -450 gives -90, which the next line turns into 270.
        float degrees = std::fmod(object.Rotation(), 360.0f);
        degrees = degrees < 0 ? degrees + 360 : degrees;
        return Reading{fmt::format("{}", degrees), {degrees}, 0.01f, true};
    }
    // The kinds below all read the Animator, so its absence is settled once here; the kinds above
    // have returned by now.
    if (!animator) {
        why = "no Animator";
        return std::nullopt;
    }
    if (kind == "weight") {
        int layer = animator->GetLayerIndex(argument);
        if (layer < 0) {
            why = fmt::format("no layer \"{}\"", argument);
            return std::nullopt;
        }
        float weight = animator->GetLayerWeight(layer);
        return Reading{fmt::format("{}", weight), {weight}, 0.01f, false};
    }
    if (kind == "state") {
        // The argument is a layer's index, whereas weight takes the layer's name; the reading is
        // the name of that layer's current state.
        std::optional<int> layer = ParseInt(argument);
        if (!layer || *layer < 0 || *layer >= animator->LayerCount()) {
            why = fmt::format("no layer {}", argument);
            return std::nullopt;
        }
        return Plain(std::string(animator->CurrentStateName(*layer)));
    }
    if (kind == "bool") {
        // Compared as text, so the script must write "true" or "false"; "1" does not match.
        return Plain(animator->GetBool(argument) ? "true" : "false");
    }
    if (kind == "int") {
        return Plain(std::to_string(animator->GetInteger(argument)));
    }
    why = fmt::format("unknown property \"{}\"", property);
    return std::nullopt;
}

bool Matches(const Reading& reading, std::string_view expected) {
    if (reading.numbers.empty()) {
        return reading.text == expected;
    }
    std::optional<std::vector<float>> wanted;
    if (!expected.empty() && expected.front() == '#') {
        // Colour readings hold four numbers, and ParseColor fills in alpha 1 for "#rrggbb", so the
        // short form expects an opaque colour. A malformed colour leaves wanted empty and fails
        // below.
        if (std::optional<platform::Color> c = ParseColor(expected)) {
            wanted = std::vector<float>{c->r, c->g, c->b, c->a};
        }
    } else {
        wanted = Numbers(expected);
    }
    // The counts must agree, so "1,2" does not pass for a position by matching only x and y.
    if (!wanted || wanted->size() != reading.numbers.size()) {
        return false;
    }
    for (std::size_t i = 0; i < wanted->size(); ++i) {
        float difference = std::fabs((*wanted)[i] - reading.numbers[i]);
        if (reading.modulo360) {
            difference = std::fmod(difference, 360.0f);
            // With 359.995 read and 0 expected, the difference is 359.995 and the way round is
            // 0.005, which is within 0.01.
            difference = std::min(difference, 360.0f - difference);
        }
        if (difference > reading.tolerance) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string CheckProperty(const Object& object, std::string_view property, std::string_view expected) {
    std::string why;
    std::optional<Reading> reading = Read(object, property, why);
    if (!reading) {
        // The reason follows "which has", so the texts put in why are phrases such as "no
        // Animator".
        return fmt::format("expected {} of \"{}\", which has {}", property, object.Path(), why);
    }
    if (Matches(*reading, expected)) {
        return {};
    }
    return fmt::format("expected \"{}\" {} to be {}, it is {}", object.Path(), property, expected,
                       reading->text);
}

}  // namespace engine
