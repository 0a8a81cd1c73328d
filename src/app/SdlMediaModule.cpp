// The media module's side: the window player, the mixer and off-screen frames behind the module's
// interface. Linked with the image codec, which installs itself when the module is loaded.
#include "app/MediaModule.h"
#include "app/MixerAudioOutput.h"
#include "app/WindowPlayer.h"
#include "engine/render/OffscreenFrame.h"

namespace app {

namespace {

class OffscreenShots final : public FrameShots {
public:
    explicit OffscreenShots(const platform::Resources& resources) : frame_(resources) {}

    bool Save(const engine::Engine& engine, const std::filesystem::path& file) override {
        frame_.Draw(engine);
        return frame_.Save(file);
    }

private:
    engine::OffscreenFrame frame_;
};

class SdlMediaModule final : public MediaModule {
public:
    std::optional<int> PlayInWindow(PlaySession& session, const WindowOptions& options,
                                    std::string& why) override {
        std::unique_ptr<WindowPlayer> player = WindowPlayer::Open(session, options, why);
        if (!player) {
            return std::nullopt;
        }
        auto audio = MixerAudioOutput::OpenAndInstall(session.Engine());  // closed before the window
        return player->Run();
    }

    std::unique_ptr<engine::AudioOutput> OpenAudio(engine::Engine& engine) override {
        return MixerAudioOutput::OpenAndInstall(engine);
    }

    std::unique_ptr<FrameShots> OpenShots(const platform::Resources& resources) override {
        return std::make_unique<OffscreenShots>(resources);
    }
};

}  // namespace

}  // namespace app

extern "C" __attribute__((visibility("default"))) app::MediaModule* templatestory_media_module() {
    static app::SdlMediaModule module;
    return &module;
}
