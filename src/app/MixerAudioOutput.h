#pragma once
// Plays what the audio sources play on the desktop's audio device, through SDL2_mixer: one mixer
// channel per source (voice), clips decoded once per file and kept.
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/media/AudioOutput.h"

namespace engine {
class Engine;
}

namespace app {

class MixerAudioOutput final : public engine::AudioOutput {
public:
    // Opens the audio device; null, with one warning, when there is none (the caller keeps the
    // recorder then).
    static std::unique_ptr<MixerAudioOutput> Open();
    // For the players: Open, and make it `engine`'s audio output for as long as it lives (so it
    // must go before the engine does).
    static std::unique_ptr<MixerAudioOutput> OpenAndInstall(engine::Engine& engine);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    // Halts what the voice played before; a clip that does not decode is an error log, once per file.
    void Play(int voice, const platform::AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;

private:
    MixerAudioOutput() = default;
    // The decoded clip, or null when the file does not decode.
    Mix_Chunk* Decoded(const std::filesystem::path& file);
    int ChannelOf(int voice);

    std::map<std::filesystem::path, Mix_Chunk*> chunks_;
    std::map<int, int> channels_;  // voice → channel
    int allocated_ = 0;
    engine::Engine* installedOn_ = nullptr;
};

}  // namespace app
