/*
 * Turns a label into a cached texture. Prepare compares a key of everything that shapes the
 * drawing with the one stored for the label, and calls Render only when they differ. Render parses
 * the text into runs, Words cuts and measures them, Lines wraps them, and the pieces are then
 * drawn onto one surface that becomes the texture. EndFrame drops the entries Prepare has not
 * touched since the previous EndFrame, so it belongs after a frame's labels.
 */
#include "engine/render/TextPainter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/RichText.h"
#include "engine/ui/Text.h"
#include "platform/Text.h"

namespace engine {

namespace {

// Bounds for what a label may ask of the font library: a rich-text size or a word far beyond any
// screen would otherwise make a glyph or label surface of gigabytes. What lies beyond is cut.
constexpr int kLargestGlyphPixels = 1024;
// Pixels, for both sides of a label's surface. A single piece wider than this is skipped whole.
constexpr int kLargestSurfaceSide = 4096;

// A stretch of a word drawn in one call, so it has one face and one colour. The width is in pixels
// and is measured once the text is complete.
struct Piece {
    std::string text;
    TTF_Font* face = nullptr;
    SDL_Color color{};
    int width = 0;
};

// A word with the spaces after it; `ink` is its width without them.
struct Word {
    std::vector<Piece> pieces;
    int width = 0, ink = 0;
    bool breakAfter = false;  // a line break follows
};

// Lines fills the pieces and the width; ascent and height stay 0 until Render takes the largest of
// the pieces' faces.
struct Line {
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, height = 0;
};

// Covers the Hebrew and Arabic blocks and their presentation forms, where shaped Arabic letters
// are found.
bool IsRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Size 24 at 1.5 pixels per unit gives 36; the result is held between 1 and the largest glyph
// size.
int GlyphPixels(float size, float unit) {
    return static_cast<int>(std::clamp(std::lround(size * unit), 1L, long{kLargestGlyphPixels}));
}

// Empty text and text the font library cannot measure count as 0 wide.
int Width(TTF_Font* face, const std::string& text) {
    int width = 0, height = 0;
    return text.empty() || TTF_SizeUTF8(face, text.c_str(), &width, &height) != 0 ? 0 : width;
}

// Always opaque: Prepare applies the label's alpha to the finished texture instead, so that a fade
// needs no new drawing.
SDL_Color ToSdl(const platform::Color& c) {
    auto part = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {part(c.r), part(c.g), part(c.b), 255};
}

// Cuts the runs into words, and each word into pieces of one face.
std::vector<Word> Words(const std::vector<TextRun>& runs, FontLibrary& fonts, const std::string& family,
                        float labelSize, float unit, bool& rightToLeft) {
    // Starting with one word keeps words.back() valid and the result non-empty, which Lines relies
    // on when it takes words.size() - 1.
    std::vector<Word> words(1);
    for (const TextRun& run : runs) {
        const int pixels = GlyphPixels(run.size > 0 ? run.size : labelSize, unit);
        const std::vector<TTF_Font*>& chain = fonts.Chain(family, pixels, run.bold, run.italic);
        if (chain.empty()) {
            continue;
        }
        const SDL_Color color = ToSdl(run.color);
        bool inSpaces = false;
        for (char32_t code : platform::text::ToUtf32(run.text)) {
            if (code == '\r') {
                continue;
            }
            // The break is kept on the word before it. Two breaks in a row leave a word without
            // pieces between them, which becomes a blank line.
            if (code == '\n') {
                words.back().breakAfter = true;
                words.emplace_back();
                inSpaces = false;
                continue;
            }
            const bool space = code == ' ';
            // A word begins at the first character after spaces: "ab  cd" becomes "ab  " and "cd".
            if (!space && inSpaces) {
                words.emplace_back();
            }
            inSpaces = space;
            // One right-to-left character anywhere sets the direction for the whole label.
            rightToLeft = rightToLeft || IsRightToLeft(code);
            TTF_Font* face = fonts.FaceFor(family, chain, code);
            std::vector<Piece>& pieces = words.back().pieces;
            // The last word carries over from run to run, so a word that changes style midway
            // stays one word with several pieces. Alpha needs no comparison, as ToSdl makes it
            // 255.
            if (pieces.empty() || pieces.back().face != face || pieces.back().color.r != color.r ||
                pieces.back().color.g != color.g || pieces.back().color.b != color.b) {
                pieces.push_back({{}, face, color, 0});
            }
            pieces.back().text += platform::text::FromUtf32(std::u32string_view(&code, 1));
        }
    }
    for (Word& word : words) {
        for (Piece& piece : word.pieces) {
            // Measured as a whole string, since kerning can make it differ from the sum of its
            // letters.
            piece.width = Width(piece.face, piece.text);
            word.width += piece.width;
        }
        word.ink = word.width;
        if (!word.pieces.empty()) {
            const Piece& last = word.pieces.back();
            // A piece of spaces alone trims to nothing, because npos + 1 is 0. With a word 50 wide
            // whose last piece is 20, and 14 when trimmed, the ink is 44.
            std::string trimmed = last.text.substr(0, last.text.find_last_not_of(' ') + 1);
            word.ink = word.width - last.width + Width(last.face, trimmed);
        }
    }
    return words;
}

void Append(Line& line, const Word& word) {
    for (const Piece& piece : word.pieces) {
        line.pieces.push_back(piece);
    }
    line.width += word.width;
}

// Greedy lines of at most `limit` pixels (a longer word has a line of its own). Right-to-left
// paragraphs fill from their last word, which is the first one read.
std::vector<Line> Lines(const std::vector<Word>& words, int limit, bool rightToLeft) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < words.size()) {
        std::size_t end = start;
        // Stops at the word that carries the break, which still belongs to this paragraph, or past
        // the end for the last paragraph; hence the min below.
        while (end < words.size() && !words[end].breakAfter) {
            ++end;
        }
        const std::size_t last = std::min(end, words.size() - 1);  // the paragraph is words[start..last]
        std::vector<std::vector<std::size_t>> rows(1);
        int width = 0, ink = 0;
        for (std::size_t k = 0; k <= last - start; ++k) {
            const std::size_t i = rightToLeft ? last - k : start + k;
            const Word& word = words[i];
            // Left to right, the new word's trailing spaces may hang over the edge: with a limit
            // of 100, a row of 60 takes a word 50 wide with 40 of ink. Right to left, the word
            // goes in front of the row, so its spaces lie inside the line and count.
            const int wouldBe = rightToLeft ? word.width + ink : width + word.ink;
            // The check for an empty row keeps an overlong word from leaving a blank line before
            // it.
            if (!rows.back().empty() && wouldBe > limit) {
                rows.emplace_back();
                width = ink = 0;
            }
            rows.back().push_back(i);
            ink = rightToLeft ? word.ink + width : width + word.ink;
            width += word.width;
        }
        for (std::vector<std::size_t>& row : rows) {
            // Right-to-left rows were gathered backwards, but pieces are drawn from left to right
            // in text order. Four words, two to a row, give rows {3,2} and {1,0}, drawn as 2 3 and
            // then 0 1.
            std::sort(row.begin(), row.end());
            Line line;
            for (std::size_t i : row) {
                Append(line, words[i]);
            }
            if (!row.empty() && row.back() == last) {
                line.width -= words[last].width - words[last].ink;  // trailing spaces stand outside
            } else if (!row.empty()) {
                line.width -= words[row.back()].width - words[row.back()].ink;
            }
            lines.push_back(std::move(line));
        }
        start = last + 1;
    }
    return lines;
}

// Horizontal 0, 0.5, 1 and vertical 0 (top), 0.5, 1 from an alignment name.
void Alignment(const std::string& name, float& horizontal, float& vertical) {
    // A name that matches none of these falls back to the top and the left.
    vertical = name.starts_with("Middle") ? 0.5f : name.starts_with("Lower") ? 1 : 0;
    horizontal = name.ends_with("Center") ? 0.5f : name.ends_with("Right") ? 1 : 0;
}

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

// SDL textures belong to their renderer, so the painter has to be destroyed before it.
TextPainter::~TextPainter() {
    for (auto& [label, entry] : entries_) {
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
        }
    }
}

// Mark and sweep: Prepare marks an entry, and this clears the mark or removes the entry. The label
// pointers serve only as identities and are not followed, so a label may already be gone.
void TextPainter::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

SDL_Texture* TextPainter::Prepare(const Text& label, const UiNode& node, SDL_Rect& place) {
    const platform::Color& c = label.Color();
    // Position and alpha are left out, so moving or fading a label does not redraw it. The unit is
    // in because it sets the glyphs' pixel size. The separators keep neighbouring fields apart and
    // make a key non-empty, so a new entry always differs.
    const std::string key = fmt::format(
        "{}\x1f{}\x1f{}\x1f{}\x1f{:.3f},{:.3f},{:.3f}\x1f{}\x1f{}\x1f{}x{}\x1f{:.4f}", label.GetText(),
        label.Font(), label.FontStyle(), label.FontSize(), c.r, c.g, c.b, label.RichText(), label.Alignment(),
        std::lround(node.rect.width), std::lround(node.rect.height), node.unit);
    Entry& entry = entries_[&label];
    entry.used = true;
    if (entry.key != key) {
        // Stored before drawing, so a label that yields no texture is not tried again until its
        // key changes.
        entry.key = key;
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
        }
        Render(label, node, entry);
        ++renders_;
    }
    if (!entry.texture) {
        return nullptr;
    }
    // Set on each call because the key does not cover it: 0.5 for the label and 0.5 for its node
    // give 0.25, which is 64 of 255.
    const float alpha = std::clamp(c.a * node.alpha, 0.f, 1.f);
    SDL_SetTextureAlphaMod(entry.texture, static_cast<Uint8>(std::lround(alpha * 255)));
    place = {static_cast<int>(std::lround(node.rect.x)) + entry.place.x,
             static_cast<int>(std::lround(node.rect.y)) + entry.place.y, entry.place.w, entry.place.h};
    return entry.texture;
}

void TextPainter::Render(const Text& label, const UiNode& node, Entry& entry) {
    const std::string& style = label.FontStyle();
    const bool bold = style == "Bold" || style == "BoldAndItalic";
    const bool italic = style == "Italic" || style == "BoldAndItalic";
    std::vector<TextRun> runs = ParseRichText(label.GetText(), label.Color(), bold, italic, label.RichText());
    bool rightToLeft = false;
    std::vector<Word> words =
        Words(runs, fonts_, label.Font(), static_cast<float>(label.FontSize()), node.unit, rightToLeft);
    const int boxWidth = static_cast<int>(std::lround(node.rect.width));
    const int boxHeight = static_cast<int>(std::lround(node.rect.height));
    // A rectangle without width does not wrap: the limit is then larger than any real line.
    std::vector<Line> lines = Lines(words, boxWidth > 0 ? boxWidth : 1 << 30, rightToLeft);
    int total = 0, widest = 0;
    for (Line& line : lines) {
        for (const Piece& piece : line.pieces) {
            line.ascent = std::max(line.ascent, TTF_FontAscent(piece.face));
            line.height = std::max(line.height, TTF_FontLineSkip(piece.face));
        }
        // A blank line has no pieces to take a height from, so it gets that of the label's own
        // font and size.
        if (line.pieces.empty() && !runs.empty()) {
            if (const auto& chain = fonts_.Chain(
                    label.Font(), GlyphPixels(static_cast<float>(label.FontSize()), node.unit), bold, italic);
                !chain.empty()) {
                line.height = TTF_FontLineSkip(chain.front());
            }
        }
        total += line.height;
        widest = std::max(widest, line.width);
    }
    // Nothing visible, such as empty text or only spaces: the entry keeps no texture and Prepare
    // returns null.
    if (total == 0 || widest == 0) {
        return;
    }
    float horizontal = 0, vertical = 0;
    Alignment(label.Alignment(), horizontal, vertical);
    // The area the lines cover, relative to the rectangle; text that overflows it still shows.
    const int left = std::min(0, static_cast<int>(std::lround((boxWidth - widest) * horizontal)));
    // A centred line of 160 in a box of 100 gives left = -30 and a width of 220, and the line
    // starts at x = 0 on the surface. When the lines fit, left is 0 and the width is the box's.
    const int width = std::min(std::max(boxWidth, widest + std::max(0, -left)) - left, kLargestSurfaceSide);
    // Taken from the full height before it is cut, and negative when the text is taller than the
    // box: 140 in 100, in the middle, gives -20.
    const int top = static_cast<int>(std::lround((boxHeight - total) * vertical));
    total = std::min(total, kLargestSurfaceSide);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, total, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return;
    }
    // Clear in the label's colour, so that blending the glyphs' edges does not darken them.
    const SDL_Color base = ToSdl(label.Color());
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, base.r, base.g, base.b, 0));
    int y = 0;
    for (const Line& line : lines) {
        // Each line is aligned in the box by its own width, then shifted from box to surface
        // coordinates.
        int x = static_cast<int>(std::lround((boxWidth - line.width) * horizontal)) - left;
        for (const Piece& piece : line.pieces) {
            if (piece.width > kLargestSurfaceSide || x >= width || y >= total) {
                // A skipped piece still advances x, so those after it keep their places.
                x += piece.width;
                continue;
            }
            if (SDL_Surface* ink = TTF_RenderUTF8_Blended(piece.face, piece.text.c_str(), piece.color)) {
                SDL_SetSurfaceBlendMode(ink, SDL_BLENDMODE_BLEND);
                // Puts all the pieces on one baseline: with a line ascent of 30, a face with an
                // ascent of 20 starts 10 pixels lower.
                SDL_Rect at{x, y + line.ascent - TTF_FontAscent(piece.face), ink->w, ink->h};
                SDL_BlitSurface(ink, nullptr, surface, &at);
                SDL_FreeSurface(ink);
            }
            x += piece.width;
        }
        y += line.height;
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The texture has its own copy of the pixels, so the surface is freed whether or not that
    // succeeded.
    SDL_FreeSurface(surface);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.place = {left, top, width, total};
    }
}

}  // namespace engine
