#pragma once
// The checks of one parsed scene file that need only its records and the book: action names and
// parameter counts against the dispatcher's table, branch targets, actors, emotions and answers.
//
// Errors are what breaks play: an action the dispatcher lacks, fewer parameters than the action
// reads (it would read one that is not there) or an empty one, a branch that leaves the chapter
// before a closing scene, an actor the stage cannot show, an emotion that names none, an answer
// without its response, a choice without answers. Warnings are what only loses something: more
// parameters than the action reads (the rest are ignored), more answers than the panel shows.
#include <set>
#include <string>

#include "story/LintReport.h"
#include "story/SceneLocator.h"
#include "story/ScriptPlace.h"
#include "story/StoryBook.h"

namespace TemplateStory {

class SceneRecordCheck {
public:
    // `file` is `scene`'s script file as findings name it; `locator` finds the lines in it. An
    // element the parser already reported (a line of `reportedLines`) gets no second finding: a
    // record read from a bad element holds defaults, not the author's values.
    SceneRecordCheck(const StoryBook& book, const StoryChapter& chapter, const StoryScene& scene,
                     std::string file, const SceneLocator& locator, std::set<int> reportedLines,
                     LintReport& report);

    void Run(const StoryItems& items);

private:
    void CheckLine(const Line& line, const ScriptPlace& place);
    void CheckAnswer(const Answer& answer, const Choices& choice, const ScriptPlace& place);
    void CheckChoice(const Choices& choice, int item);
    void CheckActions(const std::vector<ActionStory>& actions, const ScriptPlace& place);
    void CheckNextScene(const std::string& target, const ScriptPlace& place);
    void Add(LintSeverity severity, const ScriptPlace& place, const std::string& message);
    void Error(const ScriptPlace& place, const std::string& message) {
        Add(LintSeverity::Error, place, message);
    }
    void Warning(const ScriptPlace& place, const std::string& message) {
        Add(LintSeverity::Warning, place, message);
    }

    const StoryBook& book_;
    const StoryChapter& chapter_;
    const StoryScene& scene_;
    std::string file_;
    const SceneLocator& locator_;
    std::set<int> reportedLines_;
    LintReport& report_;
};

}  // namespace TemplateStory
