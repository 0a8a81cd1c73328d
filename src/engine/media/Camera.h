#pragma once
// A camera over the scene: how much of the world it shows (orthographic half height) and the
// colour behind everything.
#include "engine/core/Component.h"
#include "engine/core/SettingTable.h"
#include "platform/Color.h"

namespace engine {

class Camera final : public Component {
public:
    static constexpr const char* kTypeName = "Camera";

    float OrthographicSize() const { return size_; }
    void SetOrthographicSize(float size) { size_ = size; }
    const platform::Color& Background() const { return background_; }

    static void RegisterSettings(SettingTable& table) {
        table.Add("orthographicSize", &Camera::size_);
        table.Add("background", &Camera::background_);
    }

private:
    float size_ = 5;
    platform::Color background_{0, 0, 0, 1};
};

}  // namespace engine
