/*
 * Tints the avatar's skin into a picture whose alpha channel says how far each pixel keeps its own
 * colour. OnEnable finds the image and hands over to ChangeSkinColor, which looks up the skin,
 * reads the shown sprite's pixels, runs them through Recolour and registers the result as a new
 * sprite. When the image, the skin or the pixels are lacking, it logs an error and leaves the
 * picture alone.
 */
#include "actors/MomentSkinColor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/media/SpritePictures.h"
#include "platform/Log.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

using platform::Log;

void MomentSkinColor::OnEnable() {
    img = Owner().GetComponent<engine::Image>();
    ChangeSkinColor();
}

void MomentSkinColor::ChangeSkinColor() {
    if (!img) {
        Log::Error("MomentSkinColor: \"{}\" has no Image to re-colour", Owner().Path());
        return;
    }
    const MyColor* skin = GlobalVariables::GetAvatarSkinColor();
    if (!skin) {
        Log::Error(
            "MomentSkinColor: the avatar setting \"AvatarSkinColor\" holds \"{}\", which the catalogue "
            "lacks; \"{}\" keeps its picture",
            GlobalVariables::GetAvatarSkinColorKey(), Owner().Path());
        return;
    }
    const std::string old = img->Sprite();
    engine::SpritePictures& made = engine::SpritePictures::Of(GetEngine());
    std::optional<platform::Picture> pixels = old.empty() ? std::nullopt : made.Pixels(GetEngine(), old);
    if (!pixels || pixels->Empty()) {
        Log::Error("MomentSkinColor: no pixels of the sprite \"{}\" of \"{}\"; the picture stays as it is",
                   old, Owner().Path());
        return;
    }
    // The whole new picture is the sprite (its rectangle 0, 0, width, height; its pivot the lower
    // left corner), named like the old one.
    std::string name = made.Add(Recolour(*pixels, skin->col), old.substr(old.rfind('/') + 1));
    // Only a made sprite, such as one left by an earlier pass, is removed; a sprite of another
    // kind stays.
    if (engine::SpritePictures::IsMadeSpriteName(old)) {
        made.Remove(old);
    }
    img->SetSprite(std::move(name));
}

platform::Picture MomentSkinColor::Recolour(const platform::Picture& picture, const platform::Color& skin) {
    platform::Picture out = picture;
    std::span<std::uint8_t> bytes = out.MutableBytes();
    const float tint[3] = {std::clamp(skin.r, 0.0f, 1.0f), std::clamp(skin.g, 0.0f, 1.0f),
                           std::clamp(skin.b, 0.0f, 1.0f)};
    // Steps over four-byte pixels; i + 3 is compared, since size() - 3 would wrap round on an
    // empty buffer.
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        const float alpha = bytes[i + 3] / 255.0f;
        // With tint 0.5, a byte of 200 becomes 100 at alpha 0, 150 at alpha 128 and stays 200 at
        // alpha 255.
        for (int c = 0; c < 3; ++c) {
            // t + (p - t) * a with t = p * s is p * (s + (1 - s) * a).
            const float q = bytes[i + c] * (tint[c] + (1 - tint[c]) * alpha);
            bytes[i + c] = static_cast<std::uint8_t>(std::lround(std::min(q, 255.0f)));
        }
        bytes[i + 3] = 255;
    }
    return out;
}

}  // namespace TemplateStory
