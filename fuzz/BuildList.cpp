// The build list is content: any bytes must give a list or none, never a crash, and every name in
// a list must be found again at its own index.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/BuildList.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::LogCapture quiet;  // keeps the errors off the console
    auto list =
        engine::BuildList::Parse(std::string(reinterpret_cast<const char*>(data), size), "BuildList.xml");
    if (!list) {
        return 0;
    }
    for (int i = 0; i < static_cast<int>(list->Size()); ++i) {
        if (list->IndexOf(*list->NameAt(i)) != i) {
            std::abort();
        }
    }
    return 0;
}
