#pragma once
// Generic calls into the host activity by method name. Each returns true when the host took the
// call and false when it failed or no host is installed; nothing is logged.
#include <string_view>

#include "platform/HostActivity.h"

namespace TemplateStory {

class AndroidExtension {
public:
    static bool CallMethod(std::string_view methodName);
    // One argument: a text, an integer or a boolean.
    static bool CallMethod(std::string_view methodName, platform::HostArgument value);
    // Any number of arguments, in order.
    static bool CallMethod(std::string_view methodName, const std::vector<platform::HostArgument>& arguments);
};

}  // namespace TemplateStory
