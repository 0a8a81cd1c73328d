/*
 * Picks where an engine's audio goes and keeps a log of it while nothing is installed. The choice
 * is stored as an extension of the engine, so Of and Install on the same engine work on one shared
 * record.
 */
#include "engine/media/AudioOutput.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// An engine's audio: what a front-end installed, and the recorder used until then.
struct EngineAudio {
    AudioRecorder recorder;
    AudioOutput* installed = nullptr;
};

}  // namespace

AudioOutput& AudioOutput::Of(Engine& engine) {
    EngineAudio& audio = engine.Extension<EngineAudio>();
    return audio.installed ? *audio.installed : audio.recorder;
}

void AudioOutput::Install(Engine& engine, AudioOutput* output) {
    engine.Extension<EngineAudio>().installed = output;
}

void AudioRecorder::Play(int voice, const platform::AudioClip& clip, float volume, bool loop) {
    entries_.push_back({true, voice, clip.name, volume, loop});
}

void AudioRecorder::Stop(int voice) {
    entries_.push_back({false, voice, {}, 1, false});
}

// described_ remembers how far earlier calls got, so each entry is described once while Entries()
// still holds the full history.
std::vector<std::string> AudioRecorder::TakeDescriptions() {
    std::vector<std::string> lines;
    for (; described_ < entries_.size(); ++described_) {
        const Entry& entry = entries_[described_];
        lines.push_back(entry.play
                            ? fmt::format("play {} {}{}", entry.clip, entry.volume, entry.loop ? " loop" : "")
                            : fmt::format("stop {}", entry.voice));
    }
    return lines;
}

}  // namespace engine
