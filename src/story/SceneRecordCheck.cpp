/*
 * Checks the parsed records of one scene for unknown actors and emotions, answers that lead to no
 * response, choices with an unsuitable number of answers, and actions with a wrong name, parameter
 * count or target scene. Run walks lines, answers and choices in turn, and lines and answers share
 * CheckActions. Each finding carries a place in the records, which Add turns into a line through
 * the locator before it puts the finding in the report.
 */
#include "story/SceneRecordCheck.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "playback/ActionTable.h"

namespace TemplateStory {

namespace {

// The answer panel has four buttons.
constexpr std::size_t kAnswerButtons = 4;

}  // namespace

SceneRecordCheck::SceneRecordCheck(const StoryBook& book, const StoryChapter& chapter,
                                   const StoryScene& scene, std::string file, const SceneLocator& locator,
                                   std::set<int> reportedLines, LintReport& report)
    : book_(book),
      chapter_(chapter),
      scene_(scene),
      file_(std::move(file)),
      locator_(locator),
      reportedLines_(std::move(reportedLines)),
      report_(report) {}

void SceneRecordCheck::Run(const StoryItems& items) {
    ForEachLine(items, [&](const Line& line, const ScriptPlace& place) { CheckLine(line, place); });
    ForEachAnswer(items, [&](const Answer& answer, const Choices& choice, const ScriptPlace& place) {
        CheckAnswer(answer, choice, place);
    });
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        // A ChoicesQuest item is a Choices object as well, so the cast admits both kinds and
        // passes over items of lines.
        if (const auto* choice = dynamic_cast<const Choices*>(items[i].get())) {
            CheckChoice(*choice, i);
        }
    }
}

void SceneRecordCheck::CheckLine(const Line& line, const ScriptPlace& place) {
    if (!book_.GetActorData(line.actor)) {
        Error(place, fmt::format("actor '{}' is not in the actor catalogue", line.actor));
    }
    if (GlobalEnum::Name(line.emotion).empty()) {
        // The record holds only a value without a name, so the text for the message is read again
        // from the element.
        Error(place, fmt::format("emotion '{}' is not one of {}",
                                 locator_.NodeOf(place).attribute("emotion").value(),
                                 fmt::join(GlobalEnum::Names<GlobalEnum::ActorEmotion>(), ", ")));
    }
    CheckActions(line.actions, place);
}

void SceneRecordCheck::CheckAnswer(const Answer& answer, const Choices& choice, const ScriptPlace& place) {
    int responses = static_cast<int>(choice.listResponses.size());
    // Positions count from 0: with three responses 0 to 2 are valid and 3 is reported.
    if (answer.idResponse < 0 || answer.idResponse >= responses) {
        Error(place, fmt::format("idResponse {} names no response (the choice has {})", answer.idResponse,
                                 responses));
    }
    CheckActions(answer.actions, place);
}

void SceneRecordCheck::CheckChoice(const Choices& choice, int item) {
    if (choice.listAnswers.empty()) {
        Error({item}, "a choice without answers leaves the player stuck");
    } else if (choice.listAnswers.size() > kAnswerButtons) {
        Warning({item}, fmt::format("{} answers; the answer panel shows {}", choice.listAnswers.size(),
                                    kAnswerButtons));
    }
}

void SceneRecordCheck::CheckActions(const std::vector<ActionStory>& actions, const ScriptPlace& place) {
    for (const ActionStory& action : actions) {
        if (!action.function) {
            Error(place, "empty action (a stray '#' in the action list?)");
            continue;
        }
        const ActionInfo* info = FindAction(*action.function);
        if (!info) {
            Error(place, fmt::format("no action is named '{}'", *action.function));
            continue;
        }
        int given = static_cast<int>(action.listParameter.size());
        // `needed` marks the end of the required parameters that are present; std::min keeps it
        // inside the list when too few are given.
        auto needed = action.listParameter.begin() + std::min(given, info->parameters);
        // An empty required parameter counts as missing. If 2 are needed, "a" and "" give "needs 2
        // parameters, has 1", while three filled ones only draw the warning below.
        if (given < info->parameters || std::find(action.listParameter.begin(), needed, "") != needed) {
            Error(place, fmt::format("'{}' needs {} parameter{}, has {}", info->name, info->parameters,
                                     info->parameters == 1 ? "" : "s",
                                     std::count_if(action.listParameter.begin(), needed,
                                                   [](const std::string& p) { return !p.empty(); })));
        } else if (given > info->parameters) {
            Warning(place, fmt::format("'{}' takes {} parameter{}, has {}; the rest are ignored", info->name,
                                       info->parameters, info->parameters == 1 ? "" : "s", given));
        }
        // `given` is tested because an action without parameters also gets this far, and it has no
        // element 0.
        if (info->id == ActionId::NextScene && given > 0) {
            CheckNextScene(action.listParameter[0], place);
        }
    }
}

void SceneRecordCheck::CheckNextScene(const std::string& target, const ScriptPlace& place) {
    // "Check" is accepted as it stands, without looking for a scene.
    if (target.empty() || target == "Check") {
        return;
    }
    // The parameter leaves out the prefix: "12" stands for "scene_12".
    std::string scene = "scene_" + target;
    auto inChapter = [&](const StoryChapter& chapter) {
        return std::any_of(chapter.listStoryScene.begin(), chapter.listStoryScene.end(),
                           [&](const StoryScene& s) { return s.nameScene == scene; });
    };
    if (inChapter(chapter_)) {
        return;
    }
    // A target outside the chapter ends the chapter. That is how one of several alternative
    // closing scenes keeps the next one from following it; anywhere else the player would leave
    // the chapter without reaching a closing scene.
    bool elsewhere = std::any_of(book_.listChapter.begin(), book_.listChapter.end(), inChapter);
    if (!(scene_.isLast && elsewhere)) {
        Error(place, fmt::format("NextScene goes to '{}', which is not a scene of chapter {}", scene,
                                 chapter_.name));
    }
}

void SceneRecordCheck::Add(LintSeverity severity, const ScriptPlace& place, const std::string& message) {
    int line = locator_.LineOf(place);
    if (!reportedLines_.contains(line)) {
        report_.Add({file_, line, severity, place.Describe() + ": " + message});
    }
}

}  // namespace TemplateStory
