#include "story/ActionStory.h"

#include <algorithm>

#include "platform/Log.h"

namespace TemplateStory {

void ActionStory::SetAction(std::string_view actionFormat) {
    if (actionFormat.empty()) {
        platform::Log::Error("Action prazana string.");
        return;
    }
    std::size_t end = actionFormat.find('_');
    function.emplace(actionFormat.substr(0, end));
    if (end == std::string_view::npos) {
        // Valid actions such as FadeIn come here; build the report only when someone reads it.
        if (platform::Log::Enabled(platform::LogChannel::Error)) {
            platform::Log::Error("Action bez parametara: " + std::string(actionFormat));
        }
        return;
    }
    // Scene scripts hold thousands of actions: one allocation for the parameter list.
    listParameter.reserve(listParameter.size() + static_cast<std::size_t>(std::count(
                                                     actionFormat.begin(), actionFormat.end(), '_')));
    while (end != std::string_view::npos) {
        std::size_t start = end + 1;
        end = actionFormat.find('_', start);
        listParameter.emplace_back(
            actionFormat.substr(start, end == std::string_view::npos ? end : end - start));
    }
}

}  // namespace TemplateStory
