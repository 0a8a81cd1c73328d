/*
 * Calls by name, by method table or from code end in a row number, which Play and Stop turn into
 * the child's audio source. The state is static and shared: the surviving instance, the children
 * by row and the switch soundOn. Awake must have run before any effect can sound, since it fills
 * the first two and reads the stored switch. Timed sounds run as sequences on the instance and
 * come back through Play, so each bang or scream obeys the switch as it stands at that moment.
 */
#include "sound/SoundManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

namespace {

constexpr const char* kSoundKey = "SoundOn";
// These are child names, as EffectIndex expects, hence "KotrljanjeKamena" and not the sound's
// spelling.
constexpr std::size_t kPrasak = EffectIndex("Prasak");
constexpr std::size_t kStones = EffectIndex("KotrljanjeKamena");
constexpr std::size_t kScream = EffectIndex("Scream");
// The looping effects that the reader's next line silences.
constexpr std::array<std::size_t, 4> kLooping = {EffectIndex("Bell"), EffectIndex("Clock"),
                                                 EffectIndex("Phone"), EffectIndex("Calling")};

struct Music {
    std::string_view sound;
    std::string_view track;  // below projectName
};
constexpr std::array<Music, 3> kMusic = {{
    {"MainTheme", "/Audio/MainTheme"},
    {"PartyMusic", "/Audio/ZurkaMusic"},
    {"SkolskoDvoriste", "/Audio/Skolsko dvoriste"},
}};

// Set by the first call that finds no manager and cleared when one awakes, so each stretch without
// a manager logs once.
bool warnedNoManager = false;

engine::AudioSource* SourceOn(const engine::Object* object) {
    return object ? object->GetComponent<engine::AudioSource>() : nullptr;
}

void ReportUnknown(const std::string& name) {
    platform::Log::Error("Ne postoji akcija za SoundAction_{}", name);
}

void StoreSwitch(bool on) {
    // Set even without a store, so the switch still works for this run but is not remembered.
    SoundManager::soundOn = on;
    if (platform::KeyValueStore* store = platform::Services::Current().store) {
        store->SetInt(kSoundKey, on ? 1 : 0);
        store->Save();
    }
}

}  // namespace

SoundManager* SoundManager::Alive(std::string_view call) {
    if (SoundManager* manager = instance.Get()) {
        return manager;
    }
    if (!warnedNoManager) {
        warnedNoManager = true;
        platform::Log::Warning("no sound manager in the loaded scenes: {} and later sound calls do nothing",
                               call);
    }
    return nullptr;
}

void SoundManager::Awake() {
    if (instance && instance.Get() != this) {
        // At once: the copy must not answer to the manager's name, nor hear this scene's load.
        GetEngine().DestroyImmediate(Owner());
        return;
    }
    // Must come before the music check below, which reaches the manager through Alive and would do
    // nothing while instance is empty.
    instance = this;
    warnedNoManager = false;
    // Only a root object is kept across loads by itself; a child shares the fate of its parent.
    if (!Owner().Parent()) {
        GetEngine().DontDestroyOnLoad(Owner());
    }
    for (std::size_t i = 0; i < kEffects.size(); ++i) {
        // A child that is not found leaves an empty reference, and playing that row then does
        // nothing.
        effects[i] = Owner().FindChild(kEffects[i].child);
    }
    const platform::KeyValueStore* store = platform::Services::Current().store;
    // First run: SoundOn writes the key as 1 and checks the music itself, so nothing is left to do
    // here.
    if (store && !store->HasKey(kSoundKey)) {
        SoundOn();
        return;
    }
    // Without a store, sound is on; otherwise any stored value but 0 means on.
    soundOn = !store || store->GetInt(kSoundKey) != 0;
    CheckBackgroundMusic();
}

void SoundManager::OnSceneLoaded(const std::string& /*sceneName*/, int /*buildIndex*/) {
    if (instance.Get() != this || !IsActiveAndEnabled()) {
        return;
    }
    // The manager outlives the old scene, so its looping effects would ring on into the new one.
    // The new scene also has its own Canvas, whose music must be matched to the switch.
    StopAllEffect();
    CheckBackgroundMusic();
}

void SoundManager::PlayOnObject(engine::Object* object) {
    if (engine::AudioSource* source = SourceOn(object); source && soundOn) {
        source->Play();
    }
}

void SoundManager::StopOnObject(engine::Object* object) {
    if (engine::AudioSource* source = SourceOn(object); source && soundOn) {
        source->Stop();
    }
}

void SoundManager::Play(std::size_t effect) {
    if (Alive(kEffects[effect].child)) {
        PlayOnObject(effects[effect].Get());
    }
}

void SoundManager::Stop(std::size_t effect) {
    if (Alive(kEffects[effect].child)) {
        StopOnObject(effects[effect].Get());
    }
}

void SoundManager::SoundAction(const std::string& name) {
    for (std::size_t i = 0; i < kEffects.size(); ++i) {
        // Without the empty check, an empty name would play the first click row.
        if (!kEffects[i].sound.empty() && kEffects[i].sound == name) {
            Play(i);
            return;
        }
    }
    // These names have no row of their own: they stand for timed sequences or for music tracks,
    // such as "PartyMusic" for projectName + "/Audio/ZurkaMusic".
    if (name == "PrasakX2") {
        PlayPrasakX2();
    } else if (name == "PrasakX3") {
        PlayPrasakX3();
    } else if (name == "KotrljanjeKamenjaVrisak") {
        KotrljanjeKamenjaIVrisak();
    } else if (auto music = std::find_if(kMusic.begin(), kMusic.end(),
                                         [&](const Music& m) { return m.sound == name; });
               music != kMusic.end()) {
        PlayMusic(GlobalVariables::projectName + std::string(music->track));
    } else {
        ReportUnknown(name);
    }
}

void SoundManager::SoundStopAction(const std::string& name) {
    for (std::size_t i = 0; i < kEffects.size(); ++i) {
        if (kEffects[i].stoppable && kEffects[i].sound == name) {
            Stop(i);
            return;
        }
    }
    ReportUnknown(name);
}

void SoundManager::StopAllEffect() {
    for (std::size_t effect : kLooping) {
        Stop(effect);
    }
}

void SoundManager::SoundOn() {
    StoreSwitch(true);
    CheckBackgroundMusic();
}

void SoundManager::SoundOff() {
    // Goes to the sources directly and ignores the stoppable column. Once the switch is off,
    // StopOnObject does nothing, so an effect left playing could not be stopped by name.
    for (const engine::Ref<engine::Object>& effect : effects) {
        if (engine::AudioSource* source = SourceOn(effect.Get()); source && source->IsPlaying()) {
            source->Stop();
        }
    }
    StoreSwitch(false);
    CheckBackgroundMusic();
}

void SoundManager::SoundSwitch() {
    if (soundOn) {
        SoundOff();
    } else {
        SoundOn();
    }
}

void SoundManager::CheckBackgroundMusic() {
    SoundManager* manager = Alive("CheckBackgroundMusic");
    engine::Object* canvas = manager ? manager->GetEngine().Find("Canvas") : nullptr;
    if (!canvas) {
        return;
    }
    // Either object may lack a source; each is handled on its own.
    if (engine::AudioSource* music = SourceOn(canvas)) {
        music->SetEnabled(soundOn);
    }
    if (engine::AudioSource* music = SourceOn(canvas->FindChild("Panel"))) {
        music->SetEnabled(soundOn);
    }
}

void SoundManager::PlayMusic(const std::string& track) {
    SoundManager* manager = Alive(track);
    engine::Object* canvas = manager ? manager->GetEngine().Find("Canvas") : nullptr;
    engine::AudioSource* music = SourceOn(canvas);
    const platform::Resources* resources = platform::Services::Current().resources;
    if (!music || !resources) {
        return;
    }
    std::optional<platform::AudioClip> clip = resources->LoadAudioClip(track);
    // A track that cannot be loaded leaves the current music as it was.
    if (!clip) {
        return;
    }
    music->SetClip(std::move(clip));
    // PlayOnObject checks the switch, so with sound off the clip is exchanged but not started.
    PlayOnObject(canvas);
}

void SoundManager::PlayPrasakX2() {
    if (SoundManager* manager = Alive("PrasakX2")) {
        manager->StartSequence(manager->BangEvery(2.0, 2));
    }
}

void SoundManager::PlayPrasakX3() {
    if (SoundManager* manager = Alive("PrasakX3")) {
        const engine::AudioSource* prasak = SourceOn(effects[kPrasak].Get());
        // A clip of 1.5 s gives bangs at 1.5, 3 and 4.5 s. Without a source or clip the waits are
        // 0 s long.
        const double length = prasak && prasak->Clip() ? prasak->Clip()->length : 0.0;
        manager->StartSequence(manager->BangEvery(length, 3));
    }
}

void SoundManager::KotrljanjeKamenjaIVrisak() {
    if (SoundManager* manager = Alive("KotrljanjeKamenjaVrisak")) {
        manager->StartSequence("KotrljanjeKamenjaVrisak", manager->StonesThenScream());
    }
}

engine::Sequence SoundManager::BangEvery(double seconds, int times) {
    for (int i = 0; i < times; ++i) {
        // The wait comes before the bang, so even the first one is delayed.
        co_await engine::WaitSeconds(seconds);
        Play(kPrasak);
    }
}

engine::Sequence SoundManager::StonesThenScream() {
    Play(kStones);
    co_await engine::WaitSeconds(8.0);
    Play(kScream);
}

template <std::size_t... I>
void SoundManager::AddEffectMethods(engine::MethodTable& table, std::index_sequence<I...>) {
    // Table entries take no row argument, so each row gets its own instantiation: row 1 registers
    // "PlayClock" as PlayRow<1> and "StopClock" as StopRow<1>.
    auto add = [&table](const Effect& effect, void (SoundManager::*play)(), void (SoundManager::*stop)()) {
        if (!effect.play.empty()) {
            table.Add(std::string(effect.play), play);
            table.Add(std::string(effect.stop), stop);
        }
    };
    (add(kEffects[I], &SoundManager::PlayRow<I>, &SoundManager::StopRow<I>), ...);
}

void SoundManager::RegisterMethods(engine::MethodTable& table) {
    AddEffectMethods(table, std::make_index_sequence<kEffects.size()>());
    table.Add("PlayPrasakX2", &SoundManager::Call<&PlayPrasakX2>);
    table.Add("PlayPrasakX3", &SoundManager::Call<&PlayPrasakX3>);
    table.Add("KotrljanjeKamenjaIVrisak", &SoundManager::Call<&KotrljanjeKamenjaIVrisak>);
    table.Add("SoundAction", &SoundManager::CallWith<&SoundAction>);
    table.Add("SoundStopAction", &SoundManager::CallWith<&SoundStopAction>);
    table.Add("StopAllEffect", &SoundManager::Call<&StopAllEffect>);
    table.Add("SoundOn", &SoundManager::Call<&SoundOn>);
    table.Add("SoundOff", &SoundManager::Call<&SoundOff>);
    table.Add("SoundSwitch", &SoundManager::Call<&SoundSwitch>);
    table.Add("CheckBackgroundMusic", &SoundManager::Call<&CheckBackgroundMusic>);
    table.Add("PlayOnObject", &SoundManager::CallOn<&PlayOnObject>);
    table.Add("StopOnObject", &SoundManager::CallOn<&StopOnObject>);
}

void SoundManager::ResetForTests() {
    // Static members outlive any one manager, so a test would otherwise inherit the instance,
    // switch and children of the test before it.
    instance.Reset();
    soundOn = true;
    effects = {};
    warnedNoManager = false;
}

}  // namespace TemplateStory
