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
        // Valid actions such as FadeIn come here: the report is built only when someone reads it.
        platform::Log::Error("Action bez parametara: {}", actionFormat);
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
