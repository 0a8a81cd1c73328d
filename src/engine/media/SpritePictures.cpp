#include "engine/media/SpritePictures.h"

#include "engine/core/Engine.h"
#include "platform/Log.h"

namespace engine {

SpritePictures& SpritePictures::Of(Engine& engine) {
    return engine.Extension<SpritePictures>();
}

std::string SpritePictures::Add(platform::Picture picture) {
    std::string name = std::string(kPrefix) + std::to_string(++made_);
    pictures_.emplace(name, std::move(picture));
    return name;
}

const platform::Picture* SpritePictures::Find(std::string_view sprite) const {
    auto found = pictures_.find(sprite);
    return found == pictures_.end() ? nullptr : &found->second;
}

void SpritePictures::Remove(std::string_view sprite) {
    if (auto found = pictures_.find(sprite); found != pictures_.end()) {
        pictures_.erase(found);
    }
}

std::optional<platform::Picture> SpritePictures::CaptureScreen() const {
    if (!capture_) {
        platform::Log::Warning("No screen to capture: this front-end does not draw one");
        return std::nullopt;
    }
    return capture_();
}

}  // namespace engine
