#pragma once
// A small avatar editor: the six page lists (one-entry templates with a "Label", colour templates with
// two tappable slots), a reset button, the name label and field, and a rig "Actors/Me/Me" with two hair
// styles' pieces, a skin piece, wings and the outfit pieces. The book's catalogue is the test's to fill
// before `Load`.
#include <string>
#include <vector>

#include "actors/EditorChapterManager.h"
#include "story/StoryBook.h"
#include "support/GameScene.h"

namespace testsupport {

class EditorScene {
public:
    EditorScene();

    // The story stands in `scene` of `chapter` while the editor opens.
    void Load(const std::string& chapter = "1", const std::string& scene = "scene_1");
    void Step(int frames = 1) { game.Step(frames); }
    // Steps past the scroll-to-saved-choice calls.
    void Settle() { Step(10); }

    TemplateStory::EditorChapterManager& Editor() const;
    engine::Object& At(const std::string& path) const;
    // A list's pages: "id=label" for one-entry lists, "page[slot,slot]" for colour lists ("-" for a
    // hidden slot); a hidden page ends in "(hidden)".
    std::string Pages(const std::string& list) const;
    std::vector<std::string> Infos(const std::string& prefix) const;
    std::vector<std::string> Errors() const;

    GameScene game;  // first: it starts with fresh static holders
    TemplateStory::StoryBook& book;
};

}  // namespace testsupport
