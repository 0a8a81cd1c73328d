#pragma once
// Plays one story scene: walks its items line by line on the story book's cursor, hands each line to
// the stage and the speech box, runs its actions, asks the questions with the answer panels and, at
// the end of the scene, chapter or story, hands over to the scene controller.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "story/Line.h"

namespace TemplateStory {

class ActionManager;
class ActorManager;
class MenuManager;
class ScenaControler;
class StoryBook;
class TextBox;

class StoryManager final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.StoryManager";

    engine::Ref<MenuManager> _menuManager;
    engine::Ref<ActorManager> _actorManager;
    engine::Ref<ActionManager> _actionManager;
    engine::Ref<TextBox> _textBox;  // the speech box writes itself here
    engine::Ref<engine::Object> actorText;
    engine::Ref<engine::Object> _blackCoverChoiceser;
    engine::Ref<engine::Object> choiceser;                         // layout setting
    engine::Ref<engine::Object> choiceserTextHolder;               // choiceser's "TextHolder/PositionTexBox"
    engine::Ref<engine::Object> choiceserQuest;                    // layout setting
    std::vector<engine::Ref<engine::Object>> listBtnAnswers;       // layout setting
    std::vector<engine::Ref<engine::Object>> listBtnAnswersQuest;  // layout setting
    engine::Vec3 oldChoiceserTextHolder;
    engine::Ref<engine::Object> oldChoiceserParent;
    bool isSetOldValue = false;

    void Awake() override;
    void Start() override;
    // The answer panel's slide: the speech box joins the panel's text holder on its way in.
    void LateUpdate() override;

    void StartStory();
    void ResetStory();
    void Next();
    // Stages and runs a line; with none, opens the question's panel or passes on to the next item.
    void Show(const Line* line);
    void EndOfScene();
    void EndOfChapter();
    void EndOfStory();
    void ShowChoiceser();
    void ShowChoiceserQuests();
    void ChoseAnswer(engine::Object* button);
    void ChoseAnswerQuest(engine::Object* button);
    void ConfirmChoseAnswer();
    // The answer panel's hook: that button comes in.
    void AnswerAnimation(int index);
    // For layouts: one frame later, each shown button comes in, 0.5 s apart.
    void AnswerAnimation();
    void ShowChapterName();

    // Scene effects: each reaches one object under "Canvas/Panel/Talk" (or the background) and only
    // shows it; its own animation hides it again. "On" is exact, anything else is off.
    void BallAnimation(const std::string& trigger);
    void BallSetActive(const std::string& value);
    void PaperAnimation();
    void PhotoAnimation();
    void FoundItem();
    void FoundItem2();
    void UnconsciousAnimation();
    void FadeInAnimation();
    void MomentAnimation();
    void MomentAnimationShare();
    void MomentAnimationStay(const std::string& value);
    void MomentAnimationStay1(const std::string& value);
    void MomentAnimationStay2(const std::string& value);
    void MomentGrandpa(const std::string& value);
    void ParticleOn(const std::string& value);
    void MiniGame(const std::string& animal);
    void Sentinel(const std::string& value);
    void ShowItem(const std::string& value);

    static void RegisterSettings(engine::SettingTable& table);
    static void RegisterMethods(engine::MethodTable& table);

private:
    struct Panel {
        engine::Ref<engine::Object> object;
        const std::vector<engine::Ref<engine::Object>>& buttons;
        bool keepsBoxLook;  // the quest panel leaves the box's width and the holder's transparency
    };
    void OpenPanel(const Panel& panel);
    void FillAnswers(const std::vector<engine::Ref<engine::Object>>& buttons,
                     const std::vector<Answer>& answers);
    void Answered(const std::vector<engine::Ref<engine::Object>>& buttons, engine::Object* button,
                  const engine::Ref<engine::Object>& panel);
    // Moves the cursor to the next item; false when the scene has none.
    bool PassItem(StoryBook& book);
    void SetHolderAlpha(float alpha);
    void MoveBlackCover(float y);
    void SetNextShown(bool shown);
    void OpenAnswer(const engine::Ref<engine::Object>& button);
    engine::Sequence AnswersOneByOne();
    StoryBook* Book(std::string_view operation) const;
    static void RegisterEffects(engine::MethodTable& table);
    // The effect object under "Canvas/Panel/Talk"; null (logged) when the layout lacks it.
    engine::Object* TalkObject(std::string_view name, std::string_view operation) const;
    void Activate(std::string_view name, std::string_view operation) const;
    void SetShownIfOn(std::string_view name, const std::string& value, std::string_view operation) const;
    ScenaControler* Controller(std::string_view operation) const;
};

}  // namespace TemplateStory
