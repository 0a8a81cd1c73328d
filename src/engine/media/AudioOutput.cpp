#include "engine/media/AudioOutput.h"

#include <fmt/format.h>

namespace engine {

namespace {

AudioRecorder& BuiltIn() {
    static AudioRecorder recorder;
    return recorder;
}

AudioOutput*& Installed() {
    static AudioOutput* output = nullptr;
    return output;
}

}  // namespace

AudioOutput& AudioOutput::Current() {
    AudioOutput* output = Installed();
    return output ? *output : BuiltIn();
}

void AudioOutput::Install(AudioOutput* output) {
    Installed() = output;
}

void AudioRecorder::Play(int voice, const platform::AudioClip& clip, float volume, bool loop) {
    entries_.push_back({true, voice, clip.name, volume, loop});
}

void AudioRecorder::Stop(int voice) {
    entries_.push_back({false, voice, {}, 1, false});
}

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
