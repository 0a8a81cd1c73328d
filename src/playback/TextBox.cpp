/*
 * Types the current line into a label docked on an actor, then passes control back to the story
 * player. SetPosition moves the box and opens it; AnimScaleFinish then picks the font style and
 * starts the "ShowText" sequence, which ends in LineComplete. EndOfLine jumps to that same end
 * state, and Next clears the box before the player moves on. Only that one sequence writes the
 * label over time, so each method that replaces the text from outside stops it first. `_line` has
 * to be set before the box is docked, because without an opening animation typing starts within
 * SetPosition.
 */
#include "playback/TextBox.h"

#include <string_view>
#include <vector>

#include "actors/ActorManager.h"
#include "engine/animation/Animator.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "playback/PathLookup.h"
#include "playback/SpeechText.h"
#include "playback/StoryManager.h"
#include "progress/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "sound/SoundManager.h"

namespace TemplateStory {

using platform::Log;
namespace text = platform::text;

namespace {

constexpr float kBoxWidth = 610;
constexpr float kQuestionBoxWidth = 580;

bool IsThought(std::string_view raw) {
    return !raw.empty() && raw.front() == '#';
}

// A thought is shown without its first and last character.
std::string WithoutMarks(std::string_view raw) {
    std::size_t length = text::Utf16Length(raw);
    return length < 2 ? std::string() : text::Utf16Substring(raw, 1, length - 2);
}

// Empty pieces are kept: "a  b" split at spaces gives "a", "" and "b", so joining the pieces
// restores the text. The pieces are views, so the text must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

// Where a text is cut at each of its UTF-16 units, as the platform's helpers cut it: entry k is the
// byte offset of the first code point that starts at unit k or later, so a surrogate pair stays whole
// on the side where it starts. Empty for a text that is not well-formed UTF-8 (the slow helpers then).
// Typing reads a cut per letter; scanning the text again for each would cost more than a frame's work.
std::vector<std::size_t> UnitCuts(std::string_view text) {
    std::vector<std::size_t> cuts;
    if (text::FromUtf32(text::ToUtf32(text)) != text) {
        return cuts;
    }
    // With a one-byte letter, a four-byte character and another letter, the cuts are 0, 1, 5, 5,
    // 6: four units and the closing end. A well-formed empty text gives the single cut 0, so an
    // empty list always means malformed.
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        cuts.push_back(at);
        if (bytes == 4) {
            cuts.push_back(at + bytes);  // the pair's second unit
        }
        at += bytes;
    }
    cuts.push_back(text.size());
    return cuts;
}

// The first `n` units of `text`.
std::string Head(std::string_view text, const std::vector<std::size_t>& cuts, std::size_t n) {
    return std::string(cuts.empty() ? text::Utf16Substring(text, 0, n) : text.substr(0, cuts[n]));
}

// The last `n` of the `length` units of `text`.
std::string Tail(std::string_view text, const std::vector<std::size_t>& cuts, std::size_t length,
                 std::size_t n) {
    return std::string(cuts.empty() ? text::Utf16Last(text, n) : text.substr(cuts[length - n]));
}

// Read again for every letter, so a change of speed takes effect mid-line. At any speed other than
// 1 the typing loops do not wait, and the rest of the line appears in one go.
bool Pauses() {
    return GeneralGlobalVariables::speed == 1.0f;
}

}  // namespace

void TextBox::RegisterMethods(engine::MethodTable& table) {
    table.Add("AnimScaleFinish", &TextBox::AnimScaleFinish);
    table.Add("SetPosition", &TextBox::SetPosition);
    table.Add("SetText", &TextBox::SetText);
    table.Add("EndOfLine", &TextBox::EndOfLine);
    table.Add("Next", &TextBox::Next);
}

void TextBox::Awake() {
    engine::Engine& engine = GetEngine();
    _menuManager = ComponentFor<MenuManager>(engine, "Canvas", "TextBox");
    if (engine::Object* app = FindFor(engine, "Aplikacija", "TextBox")) {
        _storyManager = app->GetComponent<StoryManager>();
        _actorManager = app->GetComponent<ActorManager>();
        if (_storyManager) {
            _storyManager->_textBox = this;
        }
    }
    if (engine::Object* label = FindChildFor(Owner(), "Text", "TextBox")) {
        textLine = label->GetComponent<engine::Text>();
    }
    // The buttons must be found now, while they are still siblings: SetPosition later moves the
    // box under an actor, where this lookup would search the wrong parent.
    if (engine::Object* parent = Owner().Parent()) {
        if (engine::Object* button = FindChildFor(*parent, "ButtonEOL", "TextBox")) {
            btnEndOfLine = button->GetComponent<engine::Button>();
        }
        if (engine::Object* button = FindChildFor(*parent, "ButtonNext", "TextBox")) {
            btnNext = button->GetComponent<engine::Button>();
        }
    }
    if (textLine) {
        textLine->SetAlignment(IsRightToLeft() ? "UpperRight" : "UpperLeft");
    }
}

void TextBox::Start() {
    SetShown(btnEndOfLine, false);
    SetShown(btnNext, false);
}

// Reached by its registered name or straight from SetPosition when no opening animation plays. A
// thought also stops the actor's talking, since it is not spoken; other lines leave that to
// LineComplete.
void TextBox::AnimScaleFinish() {
    if (_line) {
        StopSequence("ShowText");
        const std::string& raw = _line->textLine;
        if (IsThought(raw)) {
            if (textLine) {
                textLine->SetFontStyle("Italic");
            }
            StartSequence("ShowText", ShowText(FormatLine(WithoutMarks(raw))));
            StopTalk();
        } else {
            if (textLine) {
                bool italic = _line->actor == "Narator" || _line->actor == "Shadow";
                textLine->SetFontStyle(italic ? "Italic" : "Normal");
            }
            StartSequence("ShowText", ShowText(FormatLine(raw)));
        }
    }
    SetColor();
}

engine::Sequence TextBox::ShowText(std::string shown) {
    Log::Debug("TextBox.ShowText: {}", shown);
    SetShown(btnEndOfLine, true);
    SetShown(btnNext, false);
    if (imgArrow) {
        imgArrow->SetActive(false);
    }
    SetLabel({});
    if (!IsRightToLeft()) {
        const std::vector<std::size_t> cuts = UnitCuts(shown);
        const std::size_t length = text::Utf16Length(shown);
        for (std::size_t n = 1; n <= length; ++n) {
            SetLabel(Head(shown, cuts, n));
            if (Pauses()) {
                co_await engine::WaitSeconds(kLetterPause);
            }
        }
    } else {
        // Shaped rows are in drawing order: revealing each from its end reads right to left.
        std::string prefix;
        for (std::string_view row : SplitAt(shown, '\n')) {
            const std::vector<std::size_t> cuts = UnitCuts(row);
            const std::size_t length = text::Utf16Length(row);
            for (std::size_t n = 1; n <= length; ++n) {
                SetLabel(prefix + Tail(row, cuts, length, n));
                if (Pauses()) {
                    co_await engine::WaitSeconds(kLetterPause);
                }
            }
            // The finished rows become the fixed start of the label, and the next row grows below
            // them. Taking them from the label keeps an empty row too, as only the line break is
            // added.
            prefix = (textLine ? textLine->GetText() : prefix) + "\n";
            SetLabel(prefix);
            if (Pauses()) {
                co_await engine::WaitSeconds(kLetterPause);
            }
        }
    }
    LineComplete();
}

void TextBox::LineComplete() {
    SetShown(btnEndOfLine, false);
    SetShown(btnNext, true);
    StopTalk();
    if (imgArrow) {
        imgArrow->SetActive(true);
    }
}

// Typing is stopped first, or its next letter would replace the full text with a shorter one. The
// text passes through the same FormatLine as in AnimScaleFinish, so the wrapping does not jump.
void TextBox::EndOfLine() {
    StopSequence("ShowText");
    if (!_line) {
        // A question's panel opened mid-typing: nothing to complete.
        SetShown(btnEndOfLine, false);
        return;
    }
    const std::string& raw = _line->textLine;
    SetLabel(FormatLine(IsThought(raw) ? WithoutMarks(raw) : raw));
    LineComplete();
}

void TextBox::Next() {
    // Hooks and the mini game press Next mid-typing; the old line must not type on.
    StopSequence("ShowText");
    // Label, sounds and button are cleared before the story player is called, so that nothing it
    // sets up for the next line is wiped here.
    SetLabel({});
    SoundManager::StopAllEffect();
    SetShown(btnNext, false);
    if (_storyManager) {
        _storyManager->Next();
    } else {
        Log::Error("TextBox.Next: no story player on \"Aplikacija\"");
    }
}

void TextBox::SetText(std::string shown) {
    StopSequence("ShowText");
    if (IsThought(shown)) {
        shown = WithoutMarks(shown);
    }
    SetLabel(FormatLine(std::move(shown)));
    StopTalk();
}

std::string TextBox::FormatLine(std::string shown) {
    const bool rightToLeft = IsRightToLeft();
    const std::size_t width = rightToLeft ? 42 : 37;
    // Names go in before measuring, because a name can be longer or shorter than its placeholder.
    shown = ReplaceNames(std::move(shown));
    if (text::Utf16Length(shown) > width) {
        std::vector<std::string_view> words = SplitAt(shown, ' ');
        std::string wrapped;
        wrapped.reserve(shown.size() + shown.size() / width + 1);
        std::size_t count = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            std::size_t length = text::Utf16Length(words[i]);
            count += length;
            // `count` includes the space after each word. At width 37, words of 20 and 15 units
            // reach 36 and share a row; a following word of 10 makes 47, so it starts a new row
            // and the count restarts at 10. Words are never cut, even when longer than a row.
            if (count >= width) {
                wrapped += '\n';
                count = length;
            }
            wrapped += words[i];
            if (i + 1 < words.size()) {
                wrapped += ' ';
            }
            ++count;
        }
        shown = std::move(wrapped);
    }
    // Shaping comes last because it puts each row in drawing order; wrapping afterwards would
    // break the rows at the wrong end.
    return rightToLeft ? ShapeRightToLeft(std::move(shown)) : shown;
}

void TextBox::SetPosition(engine::Object* actor) {
    if (actor == nullptr) {
        Log::Error("TextBox.SetPosition: no actor");
        return;
    }
    Log::Debug("TextBox.SetPosition: {}", actor->Name());
    engine::Object* holder = FindChildFor(*actor, "HolderTexBox/PositionTexBox", "TextBox.SetPosition");
    if (holder == nullptr) {
        return;
    }
    engine::Object& box = Owner();
    box.SetParent(holder, false);
    box.SetAsLastSibling();
    imgArrow = actor->FindChild("HolderTexBox/Arrow");
    if (imgArrow) {
        imgArrow->SetActive(false);
    }
    box.SetAnchoredPosition({0, 0});
    engine::Object* up = holder->Parent() ? holder->Parent()->Parent() : nullptr;
    // Two levels above the holder is the object the box docks on, so its name decides the width:
    // 580 for "Choiceser", 610 for the rest.
    box.SetSize(up && up->Name() == "Choiceser" ? kQuestionBoxWidth : kBoxWidth, box.Height());
    auto* animator = box.GetComponent<engine::Animator>();
    // When the opening animation starts, typing waits for AnimScaleFinish. Without a menu manager,
    // an animator or a started animation, it is called here, so the line is still typed.
    if (_menuManager && animator && _menuManager->PlayOpenSingleAnimaton(animator)) {
        SetColor();
    } else {
        AnimScaleFinish();
    }
}

void TextBox::SetColor() {
    if (_line && textLine) {
        textLine->SetColor({1, 1, 1, 1});
    }
}

void TextBox::StopTalk() {
    if (_actorManager) {
        _actorManager->CurrentActorStopTalk();
    }
}

void TextBox::SetLabel(std::string shown) {
    if (textLine) {
        textLine->SetText(std::move(shown));
    }
}

}  // namespace TemplateStory
