#pragma once
// A story scene for playback tests: the reduced story-scene layout of tests/fixtures/playback, a
// book of one chapter whose scenes are fixture scripts, the actors Narator, Granny, Text and the rigs Me and
// Hiro.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "playback/StoryManager.h"
#include "playback/TextBox.h"
#include "support/GameScene.h"

namespace testsupport {

class PlaybackScene {
public:
    PlaybackScene();

    // Chapter "1" (titled "Title" in "_usa") with scene_1, scene_2, ... read from these fixtures.
    void SetScenes(const std::vector<std::string>& fixtures);
    // Loads the cursor's scene and waits for its first line.
    void Play();
    void Step(int frames = 1) { game.Step(frames); }
    void Tap(const std::string& path);

    TemplateStory::StoryManager& Story() const;
    TemplateStory::TextBox& Box() const;
    std::string Label() const;  // the speech box's text
    std::string TextAt(const std::string& path) const;
    bool Active(const std::string& path) const;
    // The error lines logged so far.
    std::vector<std::string> Errors() const { return game.log.Texts(platform::LogChannel::Error); }

    GameScene game;
};

}  // namespace testsupport
