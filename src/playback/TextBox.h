#pragma once
// The speech box of a story scene: types each line letter by letter, lets the reader cut the typing
// short, shows the Next button when the line is complete, formats the text (name placeholders,
// wrapping, thoughts in italics, right-to-left languages) and docks itself on the speaking actor.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "story/Line.h"

namespace TemplateStory {

class ActorManager;
class MenuManager;
class StoryManager;

class TextBox final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.TextBox";
    static constexpr double kLetterPause = 0.03;  // scaled seconds per UTF-16 unit

    engine::Ref<StoryManager> _storyManager;
    engine::Ref<ActorManager> _actorManager;
    engine::Ref<MenuManager> _menuManager;
    engine::Ref<engine::Text> textLine;        // child "Text"
    engine::Ref<engine::Button> btnEndOfLine;  // sibling "ButtonEOL" at creation
    engine::Ref<engine::Button> btnNext;       // sibling "ButtonNext" at creation
    engine::Ref<engine::Object> imgArrow;      // the docked actor's "HolderTexBox/Arrow", if any
    std::optional<Line> _line;                 // the line shown; none while answers are offered

    void Awake() override;
    void Start() override;

    // Starts typing `_line` (a typewriter already running is replaced).
    void AnimScaleFinish();
    // Docks the box on an actor and opens it; typing starts when it is open.
    void SetPosition(engine::Object* actor);
    // Shows a text at once; buttons, arrow and font style stay.
    void SetText(std::string text);
    // Finishes the typing at once (with no line, only hides "ButtonEOL").
    void EndOfLine();
    void Next();
    void SetColor();
    void ShowLine(Line line) { _line = std::move(line); }
    engine::Text* GetText() const { return textLine.Get(); }

    // Placeholders, wrapping at 42 units for right-to-left languages and 37 otherwise, then for
    // right-to-left languages the full stops and shaping.
    static std::string FormatLine(std::string text);

    static void RegisterMethods(engine::MethodTable& table);

private:
    engine::Sequence ShowText(std::string text);
    void LineComplete();
    void StopTalk();
    void SetLabel(std::string text);
};

}  // namespace TemplateStory
