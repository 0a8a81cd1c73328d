#pragma once
// How `read` shows the story: as the speech box would, in a terminal. Names replace the
// placeholders, speakers go by their display names in the story language (the player's name for
// "Me", none for narrators), thoughts and narration are set in italics where the terminal shows
// them (a thought is starred elsewhere), long texts wrap at spaces to the terminal's width, and
// actions are listed only on request.
#include <string>
#include <string_view>
#include <vector>

#include "story/Line.h"

namespace app {

class ReadScreen {
public:
    struct Style {
        bool italics = false;  // escape sequences for italics
        int width = 0;         // columns to wrap at; 0: no wrapping
        bool showActions = false;
    };

    // The style of the standard output: italics and its width when it is a terminal, else the
    // width COLUMNS gives, if any.
    static Style ForStandardOutput(bool showActions);
    explicit ReadScreen(Style style) : style_(style) {}

    void Heading(const std::string& chapter, const std::string& scene) const;
    void ShowLine(const TemplateStory::Line& line) const;
    void ShowActions(const std::vector<TemplateStory::ActionStory>& actions) const;
    void ShowAnswers(const std::vector<TemplateStory::Answer>& answers) const;
    // A plain sentence for the reader.
    void Say(std::string_view text) const;

    // "****" by the player's name, then "++++" by the avatar's name.
    static std::string WithNames(std::string text);
    // Breaks `text` at spaces so that no row passes `width` characters, where a word allows;
    // rows after the first start with `indent` spaces. 0 leaves the text as it is.
    static std::string Wrap(std::string_view text, int width, int indent);
    // The name shown before an actor's line; empty for none.
    static std::string SpeakerName(const std::string& actor);

private:
    void Print(std::string_view text, int indent, bool italic) const;

    Style style_;
};

}  // namespace app
