#pragma once
// A text label: the text, its font, style, size, colour and alignment, and whether it reads rich
// text tags. Markup (<b>, <i>, <color=#rrggbb>, <size=N>) stays in the text as given; the renderer
// reads it while rich text is on and shows it as typed while it is off. Font and size belong to each
// label, so code (the language manager) can switch them one label at a time.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text final : public Graphic {
public:
    static constexpr const char* kTypeName = "Text";

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    // "Normal", "Bold", "Italic", "BoldAndItalic".
    const std::string& FontStyle() const { return fontStyle_; }
    void SetFontStyle(std::string style) { fontStyle_ = std::move(style); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    // "UpperLeft" ... "MiddleCenter" ... "LowerRight".
    const std::string& Alignment() const { return alignment_; }
    void SetAlignment(std::string alignment) { alignment_ = std::move(alignment); }
    bool RichText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }

    static void RegisterSettings(SettingTable& table);

private:
    std::string text_;
    std::string font_;
    std::string fontStyle_ = "Normal";
    int fontSize_ = 14;
    std::string alignment_ = "UpperLeft";
    bool richText_ = true;
};

}  // namespace engine
