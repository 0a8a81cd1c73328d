#include "story/ActionStory.h"

#include "platform/Log.h"

namespace TemplateStory {

void ActionStory::SetAction(std::string_view actionFormat) {
    if (actionFormat.empty()) {
        platform::Log::Error("Action prazana string.");
        return;
    }
    std::size_t start = 0;
    bool first = true;
    while (true) {
        std::size_t end = actionFormat.find('_', start);
        std::string_view piece = actionFormat.substr(start, end == std::string_view::npos ? end : end - start);
        if (first) {
            function = std::string(piece);
            first = false;
        } else {
            listParameter.emplace_back(piece);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (actionFormat.find('_') == std::string_view::npos) {
        platform::Log::Error("Action bez parametara: " + std::string(actionFormat));
    }
}

}  // namespace TemplateStory
