#pragma once
// Sprites made from pixels at run time (a recoloured skin, a captured moment), kept by each engine.
// A made sprite has a name that an Image or SpriteRenderer shows like any other ("/picture/1": no
// resource path starts with "/", so the names never meet the content's); renderers look here first.
// Also the screen capture hook the window player fills; the headless runner leaves it empty.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Picture.h"

namespace engine {

class Engine;

class SpritePictures {
public:
    // The engine's own.
    static SpritePictures& Of(Engine& engine);

    static bool IsMadeSpriteName(std::string_view sprite) { return sprite.starts_with(kPrefix); }
    // Keeps `picture` as a new sprite and gives its name. With `spriteName` the made name ends in it
    // ("/picture/2/Moment1"), so what reads a sprite's name after its last "/" sees that name.
    std::string Add(platform::Picture picture, std::string_view spriteName = {});
    // Null for a name not made here (or removed).
    const platform::Picture* Find(std::string_view sprite) const;
    void Remove(std::string_view sprite);
    // The pixels of any sprite an Image or SpriteRenderer can show: a made one, a sprite of a sheet
    // ("Sheet/Sprite") or an image file by resource path; none (an error log) when there are none.
    std::optional<platform::Picture> Pixels(const Engine& engine, std::string_view sprite) const;

    // What the screen shows now, from the front-end that draws it; none without one (a warning).
    using ScreenCapture = std::function<std::optional<platform::Picture>()>;
    void SetScreenCapture(ScreenCapture capture) { capture_ = std::move(capture); }
    std::optional<platform::Picture> CaptureScreen() const;

private:
    static constexpr std::string_view kPrefix = "/picture/";

    std::map<std::string, platform::Picture, std::less<>> pictures_;
    int made_ = 0;
    ScreenCapture capture_;
};

}  // namespace engine
