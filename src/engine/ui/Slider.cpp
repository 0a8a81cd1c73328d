/*
 * Keeps a value inside a range. SetValue reports a change to the listeners, while the setters used
 * for settings adjust the value silently.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Fit(float value) const {
    // The upper bound is never below the minimum, as std::clamp requires; with minimum 5 and
    // maximum 1 the value becomes 5.
    value = std::clamp(value, min_, std::max(min_, max_));
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    float fitted = Fit(value);
    if (fitted == value_) {
        return;
    }
    value_ = fitted;
    onValueChanged_.Invoke(value_);
}

bool Slider::SetMin(float min) {
    min_ = min;
    value_ = Fit(value_);
    return true;
}

bool Slider::SetValueSetting(float value) {
    value_ = Fit(value);
    return true;
}

bool Slider::SetMax(float max) {
    max_ = max;
    value_ = Fit(value_);
    // False marks a maximum below the minimum, though it is stored all the same.
    return max >= min_;
}

void Slider::RegisterSettings(SettingTable& table) {
    table.Add("minValue", &Slider::SetMin);
    table.Add("maxValue", &Slider::SetMax);
    table.Add("wholeNumbers", &Slider::wholeNumbers_);
    table.Add("value", &Slider::SetValueSetting);
    table.Add("interactable", &Slider::interactable_);
}

}  // namespace engine
