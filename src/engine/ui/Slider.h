#pragma once
// A value between a minimum and a maximum (a progress bar, a volume control). Every change of value
// is reported with the new value.
#include "engine/core/Component.h"
#include "engine/core/EventListeners.h"
#include "engine/core/SettingTable.h"

namespace engine {

class Slider final : public Component {
public:
    static constexpr const char* kTypeName = "Slider";

    float Value() const { return value_; }
    // Clamped to the range, rounded when the slider takes whole numbers.
    void SetValue(float value);
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Normalized position of the value in the range, 0..1.
    float NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }
    EventListeners& OnValueChanged() { return onValueChanged_; }
    void RemapReferences(const CloneMap& map) override { onValueChanged_.RemapReferences(map); }

    static void RegisterSettings(SettingTable& table);
    static void RegisterMethods(MethodTable& table) { table.Add("SetValue", &Slider::SetValue); }

private:
    float Fit(float value) const;
    bool SetMin(float min);
    bool SetMax(float max);
    bool SetValueSetting(float value);

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    EventListeners onValueChanged_;
};

}  // namespace engine
