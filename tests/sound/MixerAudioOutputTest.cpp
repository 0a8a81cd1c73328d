/*
 * Checks the real mixer without a sound card by letting SDL's disk driver write the device's
 * samples to a file. The fixture makes a short tone and points SDL at the file through environment
 * variables, which have to be set before the mixer is opened. The tests then play, wait in real
 * time and look for sound or silence in what was written. A last test covers the redirection of
 * standard error into the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "app/MixerAudioOutput.h"
#include "app/StderrToLog.h"
#include "platform/Log.h"
#include "support/Paths.h"

namespace {

// A 16-bit mono WAVE file of a 440 Hz tone.
void WriteTone(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    // Writes the lowest byte first, the byte order WAVE requires, whatever the machine's own order
    // is.
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.put(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    out << "RIFF";
    // The RIFF size leaves out the first 8 bytes, so it is the 44 header bytes less 8, plus the
    // data. A tone of 0.2 s has 4410 samples, thus 8820 data bytes and a size of 8856.
    put(36 + samples * 2, 4);
    out << "WAVEfmt ";
    // In order: length of the format block, PCM, one channel, sample rate, bytes per second, bytes
    // per frame, bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    out << "data";
    put(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // Goes through the signed type first, because converting a negative floating-point value
        // straight to an unsigned one is undefined.
        put(static_cast<std::uint16_t>(
                static_cast<std::int16_t>(12000 * std::sin(i * 2 * M_PI * 440 / rate))),
            2);
    }
}

class MixerAudioOutputTest : public ::testing::Test {
protected:
    MixerAudioOutputTest() {
        WriteTone(folder.Path() / "tone.wav", 0.2);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    }
    ~MixerAudioOutputTest() override {
        // The environment belongs to the whole process, so the settings would otherwise reach
        // later tests.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    // The device's samples so far (16-bit).
    std::vector<std::int16_t> Written() const {
        std::ifstream in(output, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The device may still be writing while the file is read; the division drops half a sample
        // at the end.
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
    // A start beyond the end is cut to the end, and an empty range counts as silent. A caller that
    // expects silence must first make sure there are samples to look at.
    static bool Silent(const std::vector<std::int16_t>& samples, std::size_t from) {
        return std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(std::min(from, samples.size())),
                           samples.end(), [](std::int16_t s) { return s == 0; });
    }
    static void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    // Declared first because the initializers of the next two members use its path.
    testsupport::TempDir folder;
    std::filesystem::path output = folder.Path() / "device.raw";
    platform::AudioClip tone{"tone", folder.Path() / "tone.wav", 0.2f};
};

TEST_F(MixerAudioOutputTest, PlayedClipReachesTheDeviceAndAStoppedLoopFallsSilent) {
    auto mixer = app::MixerAudioOutput::Open();
    ASSERT_TRUE(mixer);
    const platform::AudioClip bang{"Prasak",
                                   testsupport::SourceDir() / "content/TemplateStory/Audio/Prasak.ogg", 0.7f};
    mixer->Play(1, bang, 1.0f, false);  // the bundled clips are Ogg Vorbis
    Wait(300);
    EXPECT_FALSE(Silent(Written(), 0));

    mixer->Play(2, tone, 0.5f, true);
    mixer->Play(2, tone, 0.5f, true);  // a second play restarts the voice, not a second sound
    Wait(400);
    // The tone lasts 0.2 s and the wait was 0.4 s, so sound in the last 4000 samples can only come
    // from the loop.
    EXPECT_FALSE(Silent(Written(), Written().size() - 4000));  // still looping after the clip's length
    mixer->Stop(2);
    // What the device had buffered before the stop may still come out.
    const std::size_t stoppedAt = Written().size() + 3 * 4096;
    Wait(400);
    std::vector<std::int16_t> samples = Written();
    // Without samples past this point the silence check below would pass on nothing.
    ASSERT_GT(samples.size(), stoppedAt);
    EXPECT_TRUE(Silent(samples, stoppedAt));
}

TEST_F(MixerAudioOutputTest, WithoutADeviceOneWarningAndNoOutput) {
    // Overrides the disk driver chosen by the constructor; the destructor removes the variable
    // either way.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::LogCapture log(platform::LogChannel::Warning);
    EXPECT_FALSE(app::MixerAudioOutput::Open());
    EXPECT_EQ(log.Texts(platform::LogChannel::Warning).size(), 1u);
}

// What a sound library prints on its own while the device opens (ALSA without a card) reaches the
// log, not the player's terminal.
TEST(StderrToLogTest, LibraryChatterGoesToTheLogAndStandardErrorComesBack) {
    struct stat before {};
    ASSERT_EQ(fstat(STDERR_FILENO, &before), 0);
    platform::LogCapture log(platform::LogChannel::Debug);
    {
        app::StderrToLog chatter("audio");
        // One line goes through stdio and the next ones straight to the descriptor, so replacing
        // only the `stderr` stream would not be enough. The empty line is dropped, and the last
        // text is logged although no newline ends it.
        std::fprintf(stderr, "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n");
        ASSERT_EQ(write(STDERR_FILENO, "second\n\nlast, unfinished", 24), 24);
    }
    EXPECT_EQ(
        log.Texts(platform::LogChannel::Debug),
        (std::vector<std::string>{"audio: ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default",
                                  "audio: second", "audio: last, unfinished"}));
    struct stat after {};
    ASSERT_EQ(fstat(STDERR_FILENO, &after), 0);
    // Device and inode together identify a file, so equal pairs mean that the descriptor refers to
    // what it did before.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_dev, before.st_dev);
}

}  // namespace
