#include "bridge/AndroidExtension.h"

#include <exception>

#include "platform/Services.h"

namespace TemplateStory {

bool AndroidExtension::CallMethod(std::string_view methodName) {
    return Call(methodName, {});
}

bool AndroidExtension::CallMethod(std::string_view methodName, platform::HostArgument value) {
    return Call(methodName, {std::move(value)});
}

bool AndroidExtension::Call(std::string_view methodName,
                            const std::vector<platform::HostArgument>& arguments) {
    platform::HostActivity* host = platform::Services::Current().host;
    if (host == nullptr) {
        return false;
    }
    try {
        return host->Call(methodName, arguments);
    } catch (const std::exception&) {
        return false;  // the host's own failure; callers only learn that the call did not complete
    }
}

}  // namespace TemplateStory
