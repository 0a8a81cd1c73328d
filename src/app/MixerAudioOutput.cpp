/*
 * Opens the SDL audio device and maps each voice to a mixer channel of its own, given on first use
 * and kept from then on. Decoded clips are cached by file and stay in memory until the output is
 * destroyed, since a channel may still be playing them. The destructor detaches from the engine
 * first, then halts playback, frees the clips and closes the device.
 */
#include "app/MixerAudioOutput.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/StderrToLog.h"
#include "platform/Log.h"

namespace app {

namespace {

// Room for every effect of the sound manager and the music sources of a scene; more are added
// when a run has more sources.
constexpr int kChannels = 80;

}  // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open() {
    StderrToLog chatter("audio");  // ALSA and the like report a missing device on their own
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        chatter.Stop();
        platform::Log::Warning("no audio device ({}): sounds are not played", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        chatter.Stop();
        platform::Log::Warning("no audio device ({}): sounds are not played", Mix_GetError());
        // Undoes the two initialisations above, because no object exists yet whose destructor
        // would do it.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioOutput> output(new MixerAudioOutput());
    output->allocated_ = Mix_AllocateChannels(kChannels);
    return output;
}

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::OpenAndInstall(engine::Engine& engine) {
    std::unique_ptr<MixerAudioOutput> output = Open();
    if (output) {
        engine::AudioOutput::Install(engine, output.get());
        output->installedOn_ = &engine;
    }
    return output;
}

MixerAudioOutput::~MixerAudioOutput() {
    // Set only by OpenAndInstall; an output from plain Open leaves the engine's choice alone.
    if (installedOn_) {
        engine::AudioOutput::Install(*installedOn_, nullptr);
    }
    // Someone may have shut SDL down already (SDL_Quit ends every subsystem).
    const bool open = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    // Playback stops before the chunks are freed, because a playing channel reads from its chunk.
    if (open) {
        Mix_HaltChannel(-1);
    }
    for (auto& [file, chunk] : chunks_) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    if (open) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mix_Quit();
}

Mix_Chunk* MixerAudioOutput::Decoded(const std::filesystem::path& file) {
    // The null entry goes in before decoding, so a file that fails stays known as null and is
    // neither decoded nor logged again.
    auto [known, added] = chunks_.try_emplace(file, nullptr);
    if (added) {
        known->second = Mix_LoadWAV(file.c_str());
        if (!known->second) {
            platform::Log::Error("{}: the sound does not decode ({})", file.string(), Mix_GetError());
        }
    }
    return known->second;
}

int MixerAudioOutput::ChannelOf(int voice) {
    if (auto known = channels_.find(voice); known != channels_.end()) {
        return known->second;
    }
    // Entries are not removed, so the map's size is the next unused channel: the first voice gets
    // 0, the second 1.
    const int channel = static_cast<int>(channels_.size());
    if (channel >= allocated_) {
        // With 80 channels allocated, the 81st voice needs channel 80, which does not exist yet,
        // so the number doubles to 160.
        allocated_ = Mix_AllocateChannels(std::max(kChannels, allocated_ * 2));
    }
    channels_.emplace(voice, channel);
    return channel;
}

void MixerAudioOutput::Play(int voice, const platform::AudioClip& clip, float volume, bool loop) {
    const int channel = ChannelOf(voice);
    // Halted before decoding, so the voice's old sound ends even when the new clip turns out
    // unplayable.
    Mix_HaltChannel(channel);
    Mix_Chunk* chunk = Decoded(clip.file);
    if (!chunk) {
        return;
    }
    // The mixer takes whole steps up to 128: a volume of 0.5 becomes 64, and 1.7 is clamped to
    // 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // The last argument counts repeats after the first playing: -1 repeats without end, 0 plays
    // once.
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

// A voice that has not played yet has no channel, and stopping it does not reserve one.
void MixerAudioOutput::Stop(int voice) {
    if (auto known = channels_.find(voice); known != channels_.end()) {
        Mix_HaltChannel(known->second);
    }
}

}  // namespace app
