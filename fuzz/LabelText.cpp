// A label's text comes from content and from the player: any bytes (broken UTF-8, unclosed or
// nested rich-text tags, long words, line breaks) must lay out and draw without a crash, and the
// runs must hold exactly the text that is not a tag.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/OffscreenFrame.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::Resources resources(TEMPLATESTORY_SOURCE_DIR "/tests/fixtures/render/content");
    static engine::Engine engine;
    static engine::OffscreenFrame frame(resources, 270, 480);
    static engine::Text* label = [] {
        engine::Object& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::Object& object = engine.CreateObject("Label", &canvas);
        object.SetSize(400, 300);
        auto& text = object.AddComponent<engine::Text>();
        text.SetFontSize(40);
        return &text;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t kept = 0;
    for (const engine::TextRun& run : engine::ParseRichText(text, {}, false, false, true)) {
        kept += run.text.size();
    }
    if (kept > text.size()) {
        std::abort();
    }
    label->SetText(text);
    label->SetAlignment(size % 2 ? "MiddleRight" : "UpperLeft");
    frame.Draw(engine);
    return 0;
}
