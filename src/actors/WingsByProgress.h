#pragma once
// Whether the avatar has its wings yet: they grow in chapter 10, from its scene 68 on. The rig and
// the avatar editor (its wing-colour list) follow the same rule.
#include <string_view>

namespace TemplateStory {

// By the current scene of the story book; a chapter or scene that is no number hides them (an
// error log), and in chapter 10 the scene's number goes to the debug log ("ID OF SCENE ").
// A reporter's name, when given, leads the error ("ActorControl: no chapter number ...").
bool WingsShownByProgress(std::string_view reporter = {});

}  // namespace TemplateStory
