#pragma once
// Plays one audio clip through the audio output: volume, looping, play from the start, stop, and
// whether it is still playing (a clip that does not loop ends after its length, in real time).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SettingTable.h"
#include "platform/Resources.h"

namespace engine {

class AudioSource final : public Component {
public:
    static constexpr const char* kTypeName = "AudioSource";

    AudioSource();
    AudioSource(const AudioSource& other);

    const std::optional<platform::AudioClip>& Clip() const { return clip_; }
    void SetClip(std::optional<platform::AudioClip> clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // From the start; nothing without a clip or while the source is not active and enabled.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }

    static void RegisterSettings(SettingTable& table);
    static void RegisterMethods(MethodTable& table);

private:
    // The clip at a resource path ("TemplateStory/Audio/Bell"); false when it does not load.
    bool LoadClip(std::string path);
    // A layout's volume: kept within 0..1, and refused outside it.
    bool SetVolumeSetting(float volume) {
        SetVolume(volume);
        return volume >= 0 && volume <= 1;
    }

    int voice_;
    std::optional<platform::AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool playing_ = false;
    double startedAt_ = 0;
};

}  // namespace engine
