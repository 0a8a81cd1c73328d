#pragma once
// Where audio sources send what they play. The window front-end plays it; the headless runner and
// the tests record it.
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace engine {

class Engine;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // `voice` identifies the playing source, so a later Stop reaches the same sound.
    virtual void Play(int voice, const platform::AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;

    // The output the engine's audio sources use: the one installed on it, else the engine's own
    // recorder. Each engine has its own.
    static AudioOutput& Of(Engine& engine);
    // Not owned, and must outlive its use by the engine; null restores the engine's own recorder.
    static void Install(Engine& engine, AudioOutput* output);
};

// Keeps every play and stop, in order.
class AudioRecorder final : public AudioOutput {
public:
    struct Entry {
        bool play = true;  // false: a stop
        int voice = 0;
        std::string clip;
        float volume = 1;
        bool loop = false;
    };

    void Play(int voice, const platform::AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;

    const std::vector<Entry>& Entries() const { return entries_; }
    // "play Bell 1" / "play Music 0.5 loop" / "stop 3", one per entry since the last call.
    std::vector<std::string> TakeDescriptions();

private:
    std::vector<Entry> entries_;
    std::size_t described_ = 0;
};

}  // namespace engine
