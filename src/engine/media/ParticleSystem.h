#pragma once
// A particle effect: while playing with its emission on, it emits for its duration (scaled time),
// or until stopped when it loops.
#include "engine/core/Component.h"
#include "engine/core/SettingTable.h"

namespace engine {

class ParticleSystem final : public Component {
public:
    static constexpr const char* kTypeName = "ParticleSystem";

    bool EmissionEnabled() const { return emission_; }
    void SetEmissionEnabled(bool enabled) { emission_ = enabled; }
    float Duration() const { return duration_; }

    // From the start.
    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const;
    bool IsEmitting() const { return emission_ && IsPlaying(); }

    void OnEnable() override;
    // A hidden effect is over; shown again it plays only if it plays on awake.
    void OnDisable() override { Stop(); }

    static void RegisterSettings(SettingTable& table);
    static void RegisterMethods(MethodTable& table);

private:
    float duration_ = 1;
    bool loop_ = false;
    bool emission_ = true;
    bool playOnAwake_ = false;
    bool playing_ = false;
    double startedAt_ = 0;
};

}  // namespace engine
