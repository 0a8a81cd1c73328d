// The privacy policy resource is content: any bytes give three texts (perhaps empty), never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/PrivacyPolicyLoader.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::LogCapture quiet;  // keeps the errors off the console
    TemplateStory::PrivacyPolicyTexts texts = TemplateStory::PrivacyPolicyTexts::Parse(
        std::string(reinterpret_cast<const char*>(data), size), "privacy_policy.xml");
    if (texts.link.size() > size || texts.email.size() > size || texts.body.size() > size) {
        std::abort();  // every text comes from the input
    }
    return 0;
}
