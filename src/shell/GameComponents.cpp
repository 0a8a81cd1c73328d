/*
 * Adds the game's component classes to the registry the caller passes in, one `Register` call for
 * each class. The class is given as the template argument and no name is passed, so the full class
 * definitions are included above. The function keeps nothing itself; what it adds lives in the
 * caller's registry.
 */
#include "shell/GameComponents.h"

#include "actors/ActorControl.h"
#include "actors/ActorManager.h"
#include "actors/EditorChapterManager.h"
#include "actors/MomentSkinColor.h"
#include "actors/NameSetter.h"
#include "actors/SetUpSkinForMomentCharacter.h"
#include "bridge/AplicationOptionController.h"
#include "bridge/DisableCrossPromo.h"
#include "bridge/DisableNotEU.h"
#include "bridge/InputGate.h"
#include "bridge/InternetManager.h"
#include "bridge/InternetPanels.h"
#include "bridge/PrivacyPolicyLoader.h"
#include "bridge/ShareManager.h"
#include "bridge/VantrelCMS.h"
#include "engine/core/ComponentRegistry.h"
#include "i18n/ArabicFixedLabel.h"
#include "i18n/LanguageManager.h"
#include "i18n/LanguageScreens.h"
#include "playback/ActionManager.h"
#include "playback/AnimationEventController.h"
#include "playback/MiniGameInScene.h"
#include "playback/PhoneSMSConversation.h"
#include "playback/ScenaControler.h"
#include "playback/StoryManager.h"
#include "playback/TextBox.h"
#include "playback/TextBoxShadow.h"
#include "shell/Aplikacija.h"
#include "shell/ChangeCanvasLayer.h"
#include "shell/EscapeButton.h"
#include "shell/Menu.h"
#include "shell/MenuManager.h"
#include "shell/PopUpManager.h"
#include "shell/ScrolItemChapter.h"
#include "shell/Scroll.h"
#include "shell/ScrollManager.h"
#include "shell/StartLoading.h"
#include "sound/SoundManager.h"
#include "testtools/HelpTest.h"
#include "timers/NotificationLogic.h"

namespace TemplateStory {

// A new component class needs its include and one line here. The front-ends and the test support
// then get it together, since they share this function.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    // `EscapeButton` reaches these two through static calls: `VantrelCMS::Instance()` for the exit
    // state and `InputGate::GetKeyDown` for the key.
    registry.Register<VantrelCMS>();
    registry.Register<InputGate>();
    registry.Register<NotificationLogic>();
    // The layout name is the class's `kTypeName` text, here "TemplateStory.Aplikacija". Renaming
    // the C++ class alone leaves that text as it was, while changing the text cuts off layouts
    // that still use the old one.
    registry.Register<Aplikacija>();
    // The next three lean on one another: `PopUpManager` fetches a `MenuManager` from "Canvas" by
    // type, and `MenuManager` keeps its current and last screens as references to `Menu`.
    registry.Register<Menu>();
    registry.Register<MenuManager>();
    registry.Register<PopUpManager>();
    registry.Register<LanguageManager>();
    registry.Register<Language_EditorCharacter>();
    registry.Register<Language_EndMenu>();
    registry.Register<Language_InsertName>();
    registry.Register<Language_Options>();
    registry.Register<Language_StartLanguage>();
    registry.Register<Language_PopUpShare>();
    registry.Register<Language_PopUpAlert>();
    registry.Register<Language_PopUpTemplate>();
    registry.Register<ArabicFixedLabel>();
    registry.Register<StartLoading>();
    registry.Register<EscapeButton>();
    registry.Register<ChangeCanvasLayer>();
    registry.Register<StoryManager>();
    registry.Register<TextBox>();
    registry.Register<TextBoxShadow>();
    registry.Register<ActionManager>();
    registry.Register<ScenaControler>();
    registry.Register<AnimationEventController>();
    registry.Register<MiniGameInScene>();
    registry.Register<PhoneSMSConversation>();
    registry.Register<ActorManager>();
    registry.Register<ActorControl>();
    registry.Register<EditorChapterManager>();
    registry.Register<NameSetter>();
    registry.Register<MomentSkinColor>();
    registry.Register<SetUpSkinForMomentCharacter>();
    registry.Register<SoundManager>();
    registry.Register<Scroll>();
    registry.Register<ScrollManager>();
    registry.Register<ScrolItemChapter>();
    registry.Register<InternetManager>();
    registry.Register<InternetPanels>();
    registry.Register<DisableNotEU>();
    registry.Register<DisableCrossPromo>();
    registry.Register<AplicationOptionController>();
    registry.Register<ShareManager>();
    registry.Register<PrivacyPolicyLoader>();
    registry.Register<HelpTest>();
}

}  // namespace TemplateStory
