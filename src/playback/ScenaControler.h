#pragma once
// Moves the player between the engine scenes: each change closes a transition cover, and the
// cover's closing hook loads the target. Also guards a cold start in the wrong scene, shows the
// first-run language screen, keeps the banner to the main menu and refreshes the chapter list.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace TemplateStory {

class MenuManager;

class ScenaControler final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.ScenaControler";

    engine::Ref<MenuManager> _menuManager;
    engine::Ref<engine::Object> blackCover;  // "TransitionCover" in "MainMenu", else "Panel/TransitionCover"
    engine::Ref<engine::Component> scrollManager;  // the chapter list, found on first use

    void Awake() override;
    void Start() override;
    using engine::Component::OnSceneLoaded;
    // The banner belongs to the main menu only.
    void OnSceneLoaded(const std::string& name);

    void GoToNextScene();
    void GoToHome();
    void GoToEditorCharacter();
    void GoToEndMenu();
    // Called by the cover's closing hook.
    void GoToNextSceneAfterAnima();
    void GoToHomeAfterAnim();
    void GoToEditorCharacterAfterAnim();
    void GoToEndMenuAfterAnim();
    void ShowInsertName();
    void SetScrollChapters();
    void RefreshChapterInterface();

    static void RegisterMethods(engine::MethodTable& table);

private:
    void FirstMainMenu();
    // Starts the closing of the cover towards `target` (GlobalVariables::isNextScene).
    void CloseCover(int target);
    void SaveProgress();
    void AfterAnim(int target);
    engine::Component* ChapterCard(const char* operation) const;
};

}  // namespace TemplateStory
