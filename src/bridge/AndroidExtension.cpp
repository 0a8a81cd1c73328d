/*
 * Passes a named call to the host activity installed in the platform services. The two shorter
 * overloads wrap their arguments in a vector and end in the third, which alone reaches the host.
 */
#include "bridge/AndroidExtension.h"

#include <exception>

#include "platform/Services.h"

namespace TemplateStory {

bool AndroidExtension::CallMethod(std::string_view methodName) {
    return CallMethod(methodName, std::vector<platform::HostArgument>{});
}

bool AndroidExtension::CallMethod(std::string_view methodName, platform::HostArgument value) {
    return CallMethod(methodName, std::vector<platform::HostArgument>{std::move(value)});
}

bool AndroidExtension::CallMethod(std::string_view methodName,
                                  const std::vector<platform::HostArgument>& arguments) {
    // Looked up on each call, so no host pointer is kept between calls.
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
