/*
 * Tracks whether an effect is running from a flag and a start time; nothing ticks here. With a
 * duration of 1 and a start at 10, IsPlaying holds at 10.9 and fails at 11, though playing_ stays
 * set until Stop.
 */
#include "engine/media/ParticleSystem.h"

#include "engine/core/Engine.h"

namespace engine {

void ParticleSystem::Play() {
    playing_ = true;
    startedAt_ = GetEngine().Time();
}

bool ParticleSystem::IsPlaying() const {
    return playing_ && IsActiveAndEnabled() && (loop_ || GetEngine().Time() - startedAt_ < duration_);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) {
        Play();
    }
}

void ParticleSystem::RegisterSettings(SettingTable& table) {
    table.Add("duration", &ParticleSystem::duration_);
    table.Add("loop", &ParticleSystem::loop_);
    table.Add("emission", &ParticleSystem::emission_);
    table.Add("playOnAwake", &ParticleSystem::playOnAwake_);
}

void ParticleSystem::RegisterMethods(MethodTable& table) {
    table.Add("Play", &ParticleSystem::Play);
    table.Add("Stop", &ParticleSystem::Stop);
}

}  // namespace engine
