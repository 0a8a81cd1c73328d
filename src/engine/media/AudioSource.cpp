/*
 * Turns a source's clip, volume and loop flag into play and stop calls on the engine's output,
 * tagged with the source's voice. The output never reports back: IsPlaying works the end of a clip
 * out from the unscaled time noted in Play.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/media/AudioOutput.h"

namespace engine {

namespace {

int NextVoice() {
    static int next = 0;
    return ++next;
}

}  // namespace

AudioSource::AudioSource() : voice_(NextVoice()) {}

// A copy takes the settings but gets its own voice and starts out not playing, so stopping it
// cannot silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      voice_(NextVoice()),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_) {}

void AudioSource::SetClip(std::optional<platform::AudioClip> clip) {
    // Stopping first keeps the rule that playing_ implies a clip, which IsPlaying relies on when
    // it reads clip_->length.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!clip_ || !IsActiveAndEnabled()) {
        return;
    }
    AudioOutput::Of(GetEngine()).Play(voice_, *clip_, volume_, loop_);
    playing_ = true;
    startedAt_ = GetEngine().UnscaledTime();
}

void AudioSource::Stop() {
    if (playing_) {
        playing_ = false;
        AudioOutput::Of(GetEngine()).Stop(voice_);
    }
}

bool AudioSource::IsPlaying() const {
    return playing_ && (loop_ || GetEngine().UnscaledTime() - startedAt_ < clip_->length);
}

void AudioSource::OnEnable() {
    if (playOnAwake_) {
        Play();
    }
}

bool AudioSource::LoadClip(std::string path) {
    const platform::Resources* resources = GetEngine().GetResources();
    std::optional<platform::AudioClip> clip = resources ? resources->LoadAudioClip(path) : std::nullopt;
    // A failed load returns before SetClip, so the previous clip stays and keeps playing.
    if (!clip) {
        return false;
    }
    SetClip(std::move(clip));
    return true;
}

void AudioSource::RegisterSettings(SettingTable& table) {
    table.Add("clip", &AudioSource::LoadClip);
    table.Add("volume", &AudioSource::SetVolumeSetting);
    table.Add("loop", &AudioSource::loop_);
    table.Add("playOnAwake", &AudioSource::playOnAwake_);
}

void AudioSource::RegisterMethods(MethodTable& table) {
    table.Add("Play", &AudioSource::Play);
    table.Add("Stop", &AudioSource::Stop);
}

}  // namespace engine
