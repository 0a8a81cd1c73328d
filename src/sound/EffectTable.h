/*
 * A row's position in this table is the effect's identity in the rest of the sound code. The
 * manager finds the children in row order and keeps them in an array of the same size, so
 * kEffects[i] and the stored child i belong together. Names are turned into rows in two ways:
 * SoundAction and SoundStopAction search the sound column, while EffectIndex searches the child
 * column, and the two columns differ in some rows. Everything is constexpr, so fixed effects can
 * be resolved to row numbers at compile time and used as template arguments or array indices.
 */
#pragma once
// The sound manager's effects: each is an audio source on a child of the manager. One row per child,
// in the order the children are looked up: the sound name that SoundAction plays (empty for the click
// sounds, which only their operations play), the child, the names of its play and stop operations
// (empty where it has none), and whether SoundStopAction stops it by name.
#include <array>
#include <cstddef>
#include <string_view>

namespace TemplateStory {

// Rows are plain aggregates filled in column order, so a new field or a changed order here must be
// followed in every row below. The views refer to string literals, which live as long as the
// program, so a row can be copied or kept without owning its text.
struct Effect {
    // Compared exactly and with case by SoundAction, which takes the first row that fits, so a
    // sound name used twice would reach only the earlier row. An empty one is skipped there.
    std::string_view sound;
    // Passed to FindChild on the manager's object when it wakes, so it has to match the object's
    // name in the scene. It may differ from the sound: "GalopZivotinje" plays the child
    // "Zivotinja".
    std::string_view child;
    // Registered in the method table exactly as spelled, so changing a letter changes the name
    // callers must use. It need not follow the sound's spelling: "GalopZivotinje" is played by
    // "PlayGalopZivotnje". When this is empty, the row registers neither operation, whatever the
    // stop column holds.
    std::string_view play;
    // Registered together with the play operation and independent of the flag below: "StopMoney"
    // stops its effect although SoundStopAction refuses "Money".
    std::string_view stop;
    // Read by SoundStopAction alone. When false, that call reports the name as unknown, but the
    // row's stop operation, StopAllEffect and SoundOff do not look at it.
    bool stoppable;
};

// clang-format off
inline constexpr std::array<Effect, 65> kEffects = {{
    {"Earthquake",          "Earthquake",          "",                        "",                        true},
    {"Clock",               "Clock",               "PlayClock",               "StopClock",               true},
    {"Phone",               "Phone",               "PlayPhone",               "StopPhone",               true},
    {"Bell",                "Bell",                "PlayBell",                "StopBell",                true},
    {"Money",               "Money",               "PlayMoney",               "StopMoney",               false},
    {"Calling",             "Calling",             "PlayCalling",             "StopCalling",             true},
    {"DoorNock",            "DoorNock",            "PlayDoorNock",            "StopDoorNock",            true},
    {"DoorBell",            "DoorBell",            "PlayDoorBell",            "StopDoorBell",            true},
    {"DoorOpen",            "DoorOpen",            "PlayDoorOpen",            "StopDoorOpen",            true},
    {"PhoneSMS",            "PhoneSMS",            "PlayPhoneSMS",            "StopPhoneSMS",            true},
    {"WriteOnPaper",        "WriteOnPaper",        "PlayWriteOnPaper",        "StopWriteOnPaper",        true},
    {"Kiss",                "Kiss",                "PlayKiss",                "StopKiss",                true},
    {"Samar",               "Samar",               "PlaySamar",               "StopSamar",               true},
    {"PhotoCamera",         "PhotoCamera",         "PlayPhotoCamera",         "StopPhotoCamera",         true},
    {"PhoneEndCall",        "PhoneEndCall",        "PlayPhoneEndCall",        "StopPhoneEndCall",        true},
    {"DoorBoom",            "DoorBoom",            "PlayDoorBoom",            "StopDoorBoom",            true},
    {"BoxOpen",             "BoxOpen",             "PlayBoxOpen",             "StopBoxOpen",             true},
    {"GlassBroken",         "GlassBroken",         "PlayGlassBroken",         "StopGlassBroken",         true},
    {"GlassBrokenDesk",     "GlassBrokenDesk",     "PlayGlassBrokenDesk",     "StopGlassBrokenDesk",     true},
    {"ThunderLight",        "ThunderLight",        "PlayThunderLight",        "StopThunderLight",        true},
    {"Wind",                "Wind",                "PlayWind",                "StopWind",                true},
    {"Bird",                "Bird",                "PlayBird",                "StopBird",                true},
    {"WindowRock",          "WindowRock",          "PlayWindowRock",          "StopWindowRock",          true},
    {"CrunchingTwigsWisper","CrunchingTwigsWisper","PlayCrunchingTwigsWisper","StopCrunchingTwigsWisper",false},
    {"Wisper",              "Wisper",              "PlayWisper",              "StopWisper",              false},
    {"RusenjeZida",         "RusenjeZida",         "PlayRusenjeZida",         "StopRusenjeZida",         false},
    {"Scream",              "Scream",              "PlayScream",              "StopScream",              false},
    {"KotrljanjeKamenja",   "KotrljanjeKamena",    "PlayKotrljanjeKamenja",   "StopKotrljanjeKamenja",   false},
    {"GalopZivotinje",      "Zivotinja",           "PlayGalopZivotnje",       "StopGalopZivotnje",       false},
    {"MagicDust",           "MagicDust",           "PlayMagicDust",           "StopMagicDust",           false},
    {"OruzijeSeZabijaUMeso","OruzjeSeZabijaUMeso", "PlayOruzijeSeZabijaUMeso","StopOruzijeSeZabijaUMeso",false},
    {"WallAndMagic",        "WallAndMagic",        "PlayWallAndMagic",        "StopWallAndMagic",        true},
    {"Prasak",              "Prasak",              "PlayPrasak",              "StopPrasak",              true},
    {"VrtlogVetra",         "VrtlogVetra",         "PlayVrtlogVetra",         "StopVrtlogVetra",         true},
    {"Raven",               "Raven",               "PlayRaven",               "StopRaven",               true},
    {"Aplauz",              "Aplauz",              "PlayAplauz",              "StopAplauz",              true},
    {"Hammer1",             "Hammer1",             "PlayHammer1",             "StopHammer1",             true},
    {"WaterSplash",         "WaterSplash",         "PlayWaterSplash",         "StopWaterSplash",         true},
    {"CrowdTalking",        "CrowdTalking",        "PlayCrowdTalking",        "StopCrowdTalking",        true},
    {"Crow",                "Crow",                "PlayCrow",                "StopCrow",                true},
    {"SwordThrow",          "SwordThrow",          "PlaySwordThrow",          "StopSwordThrow",          true},
    {"FireBalls",           "FireBalls",           "PlayFireBalls",           "StopFireBalls",           true},
    {"Metal",               "Metal",               "PlayMetal",               "StopMetal",               true},
    {"Hit",                 "Hit",                 "PlayHit",                 "StopHit",                 true},
    {"ArrowSwordHit",       "ArrowSwordHit",       "PlayArrowSwordHit",       "StopArrowSwordHit",       true},
    {"Explosion",           "Explosion",           "PlayExplosion",           "StopExplosion",           true},
    {"BigApplause",         "BigApplause",         "PlayBigApplause",         "StopBigApplause",         true},
    {"DressRipping",        "DressRipping",        "PlayDressRipping",        "StopDressRipping",        true},
    {"AiWarning",           "AiWarning",           "Play_AiWarning",          "Stop_AiWarning",          true},
    {"DoorLock",            "DoorLock",            "Play_DoorLock",           "Stop_DoorLock",           true},
    {"Sword",               "Sword",               "Play_Sword",              "Stop_Sword",              true},
    {"SwordHit",            "SwordHit",            "Play_SwordHit",           "Stop_SwordHit",           true},
    {"SwordMiss",           "SwordMiss",           "Play_SwordMiss",          "Stop_SwordMiss",          true},
    {"CrunchingTwigs",      "CrunchingTwigs",      "Play_CrunchingTwigs",     "Stop_CrunchingTwigs",     true},
    {"CastSpell",           "CastSpell",           "Play_CastSpell",          "Stop_CastSpell",          true},
    {"FireArrow",           "FireArrow",           "Play_FireArrow",          "Stop_FireArrow",          true},
    {"FireBall",            "FireBall",            "Play_FireBall",           "Stop_FireBall",           true},
    {"ReadyArrow",          "ReadyArrow",          "Play_ReadyArrow",         "Stop_ReadyArrow",         true},
    {"Teleportation",       "Teleportation",       "Play_Teleportation",      "Stop_Teleportation",      true},
    {"Bear",                "Bear",                "Play_Bear",               "Stop_Bear",               true},
    {"BoxFalling",          "BoxFalling",          "Play_BooxFalling",        "Stop_BoxFalling",         true},
    {"FallingPot",          "FallingPot",          "Play_FallingPot",         "Stop_FallingPot",         true},
    {"",                    "Click_Interface",     "PlayClickInterface",      "StopClickInterface",      false},
    {"",                    "Click_Choiceser",     "PlayClickChoiceser",      "StopClickChoiceser",      false},
    {"",                    "Click_Next",          "PlayClickNext",           "StopClickNext",           false},
}};
// clang-format on

// The row of `child`; kEffects.size() when there is none.
constexpr std::size_t EffectIndex(std::string_view child) {
    // Looks at the child column, not the sound: "KotrljanjeKamena" gives row 27, while the sound
    // name "KotrljanjeKamenja" matches no child and runs to the end.
    std::size_t index = 0;
    // The bound is tested first, so kEffects is not read past its last row when nothing matches.
    // "Bell" passes rows 0 to 2 and stops at 3.
    while (index < kEffects.size() && kEffects[index].child != child) {
        ++index;
    }
    // An unknown child gives 65, one past the last row and not a valid subscript. SoundManager
    // uses results as indices without a further check, so renaming a child in the table means
    // changing the names passed to this function as well.
    return index;
}

}  // namespace TemplateStory
