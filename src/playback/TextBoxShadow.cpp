/*
 * Keeps its own label equal to the speech box's by comparing both in each LateUpdate and writing
 * only on a difference. Until the speech box has registered with the story player, it does
 * nothing.
 */
#include "playback/TextBoxShadow.h"

#include "engine/core/Object.h"
#include "playback/PathLookup.h"
#include "playback/StoryManager.h"
#include "playback/TextBox.h"

namespace TemplateStory {

void TextBoxShadow::Start() {
    myText = Owner().GetComponent<engine::Text>();
    _storyManager = ComponentFor<StoryManager>(GetEngine(), "Aplikacija", "TextBoxShadow");
}

void TextBoxShadow::LateUpdate() {
    if (!myText || !_storyManager || !_storyManager->_textBox) {
        return;
    }
    const engine::Text* source = _storyManager->_textBox->GetText();
    if (source && source->GetText() != myText->GetText()) {
        myText->SetText(source->GetText());
    }
}

}  // namespace TemplateStory
