#pragma once
// Whether the avatar has its wings yet: they grow in chapter 10, from its scene 68 on. The rig and
// the avatar editor (its wing-colour list) follow the same rule.
namespace TemplateStory {

// By the current scene of the story book; a chapter or scene that is no number hides them (an
// error log), and in chapter 10 the scene's number goes to the debug log ("ID OF SCENE ").
bool WingsShownByProgress();

}  // namespace TemplateStory
