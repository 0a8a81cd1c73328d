// Layout files are written by story authors: any bytes must build without a crash, and whatever
// builds must leave a tree the engine can step.
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/core/Object.h"
#include "platform/Resources.h"
#include "platform/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const platform::Resources resources(TEMPLATESTORY_SOURCE_DIR "/tests/fixtures/engine/content");
    auto document =
        platform::XmlDocument::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!document) {
        return 0;
    }
    engine::Engine engine;
    engine::LayoutLoader(resources).Build(engine, *document);
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    return 0;
}
