#pragma once
// The one sound manager of a run: plays and stops the effects by name (each an audio source on a
// child of its object), switches the scene's background music, and keeps the player's sound switch
// (the persistent key "SoundOn"). It survives scene loads; copies that later scenes bring along
// destroy themselves. Every operation is static; with no manager alive the calls that need it do
// nothing and log one warning.
#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sound/EffectTable.h"

namespace engine {
class Object;
class MethodTable;
}  // namespace engine

namespace TemplateStory {

class SoundManager final : public engine::Component {
public:
    static inline engine::Ref<SoundManager> instance;  // the surviving manager; runs the timed sounds
    static inline bool soundOn = true;                 // mirrors the key "SoundOn"
    // The child carrying each effect, by row of kEffects.
    static inline std::array<engine::Ref<engine::Object>, kEffects.size()> effects;

    // Plays the effect, timed sound or music called `name`; an unknown name is an error log.
    static void SoundAction(const std::string& name);
    // Stops the effect called `name`; a name it does not stop (a play-only one too) is an error log.
    static void SoundStopAction(const std::string& name);
    // Stops the looping effects: Bell, Clock, Phone, Calling.
    static void StopAllEffect();
    static void SoundOn();
    // Also stops every effect still playing, so that a looping one does not ring on unheard.
    static void SoundOff();
    static void SoundSwitch();
    // Enables the music sources of "Canvas" and "Canvas/Panel" exactly when sound is on.
    static void CheckBackgroundMusic();
    // Plays the audio source on `object` from its start, only while sound is on.
    static void PlayOnObject(engine::Object* object);
    // Stops the audio source on `object`, only while sound is on.
    static void StopOnObject(engine::Object* object);

    // Bangs at 2 s and 4 s.
    static void PlayPrasakX2();
    // Three bangs, one clip length of "Prasak" apart, the first after one length.
    static void PlayPrasakX3();
    // Rolling stones at once, the scream 8 s later.
    static void KotrljanjeKamenjaIVrisak();

    // The application object's button sounds.
    static void PlayClickInterface() { Play(EffectIndex("Click_Interface")); }
    static void PlayClickChoiceser() { Play(EffectIndex("Click_Choiceser")); }
    static void PlayClickNext() { Play(EffectIndex("Click_Next")); }

    void Awake() override;
    void OnSceneLoaded(const std::string& sceneName, int buildIndex) override;

    static void RegisterMethods(engine::MethodTable& table);
    static void ResetForTests();

private:
    static void Play(std::size_t effect);
    static void Stop(std::size_t effect);
    // The manager, or null after one warning (per run without a manager) naming `call`.
    static SoundManager* Alive(std::string_view call);
    static void PlayMusic(const std::string& track);

    engine::Sequence BangEvery(double seconds, int times);
    engine::Sequence StonesThenScream();

    // Method-table entries for the static operations and the effect rows.
    template <void (*F)()>
    void Call() {
        F();
    }
    template <void (*F)(const std::string&)>
    void CallWith(std::string argument) {
        F(argument);
    }
    template <void (*F)(engine::Object*)>
    void CallOn(engine::Object* object) {
        F(object);
    }
    template <std::size_t I>
    void PlayRow() {
        Play(I);
    }
    template <std::size_t I>
    void StopRow() {
        Stop(I);
    }
    template <std::size_t... I>
    static void AddEffectMethods(engine::MethodTable& table, std::index_sequence<I...>);
};

}  // namespace TemplateStory
