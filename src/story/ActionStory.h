#pragma once
// One scripted action: a function name and its parameters, written in the scene files as the
// name and the parameters joined by underscores ("ClockSet_10_30").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TemplateStory {

class ActionStory {
public:
    ActionStory() = default;
    explicit ActionStory(std::string_view actionFormat) { SetAction(actionFormat); }

    // Splits at every underscore, empty pieces kept. An empty text logs "Action prazana string."
    // and leaves the action unset; a text without parameters sets the function and logs
    // "Action bez parametara: " + text.
    void SetAction(std::string_view actionFormat);
    // The start of that note, which the error channel carries for a valid action: tools that
    // show errors to people leave it out.
    static constexpr std::string_view kNoParametersNote = "Action bez parametara: ";

    std::optional<std::string> function;  // absent until SetAction succeeds
    std::vector<std::string> listParameter;
};

}  // namespace TemplateStory
