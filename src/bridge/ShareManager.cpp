/*
 * Turns the sprite of a given control into a PNG file and passes its path to the host.
 * SetShareDesign remembers the control and starts ShareDesign, which copies the pixels, writes the
 * file and finally calls ShareTo, waiting for frames between the steps. Each failed step ends the
 * sequence, so it calls ShareTo only after a successful write.
 */
#include "bridge/ShareManager.h"

#include <filesystem>
#include <vector>

#include "bridge/AndroidExtension.h"
#include "bridge/HostMethods.h"
#include "engine/core/Object.h"
#include "platform/HostActivity.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "shell/Aplikacija.h"
#include "shell/SpritePixels.h"

namespace TemplateStory {

using platform::Log;

std::string ShareManager::SharePath() {
    // Joined as strings because the file name begins with a slash: the path operator "/" would
    // treat it as absolute and drop the folder.
    return platform::Services::Current().dataFolder.string() + std::string(kFileName);
}

// A turned copy swaps width and height. For a source 3 wide and 2 high the copy is 2 wide and 3
// high: source (0, 0) lands at (0, 2), and source (2, 0) at (0, 0).
platform::Picture ShareManager::ShareCopy(const platform::Picture& source, bool turned) {
    int w = source.Width(), h = source.Height();
    platform::Picture copy(turned ? h : w, turned ? w : h);
    for (int top = 0; top < h; ++top) {
        for (int j = 0; j < w; ++j) {
            platform::Color color = source.PixelAt(j, top);
            color.a = 1;
            // Counted from the bottom, source (j, i) goes to (h-1-i, j); in rows from the top that
            // is column `top`, row w-1-j.
            if (turned) {
                copy.SetPixel(top, w - 1 - j, color);
            } else {
                copy.SetPixel(j, top, color);
            }
        }
    }
    return copy;
}

void ShareManager::SetShareDesign(engine::Image* control) {
    if (control == nullptr) {
        Log::Error("SetShareDesign get null for Image UI");
        return;
    }
    uiImgShare = control;
    StartSequence("ShareDesign", ShareDesign());
}

engine::Sequence ShareManager::ShareDesign() {
    // Emptied first, so a run that fails early does not leave the previous picture behind.
    textureShare.reset();
    co_await engine::EndOfFrame();
    // The control was valid when the sequence started but may have been destroyed during the wait.
    if (!uiImgShare) {
        Log::Error("ShareManager.ShareDesign: the picture control is gone");
        co_return;
    }
    std::optional<platform::Picture> pixels = SpritePixels(GetEngine(), uiImgShare->Sprite());
    if (!pixels || pixels->Empty()) {
        Log::Error("ShareManager.ShareDesign: \"{}\" shows no sprite (\"{}\") to share",
                   uiImgShare->Owner().Path(), uiImgShare->Sprite());
        co_return;
    }
    textureShare = ShareCopy(*pixels, uiImgShare->Owner().Name() != "Pic");
    co_await engine::EndOfFrame();
    co_await engine::NextFrame();
    std::filesystem::path folder = platform::Services::Current().dataFolder;
    if (folder.empty()) {
        Log::Error("ShareManager.ShareDesign: no data folder to write the picture into");
        co_return;
    }
    std::error_code ignored;
    // The error is not examined here: if the folder cannot be made, SavePng fails and ends the
    // sequence. An existing folder is no error.
    std::filesystem::create_directories(folder, ignored);
    if (!textureShare->SavePng(SharePath())) {
        co_return;
    }
    co_await engine::NextFrame();
    ShareTo();
}

void ShareManager::ShareTo() {
    std::string storeLink;
    if (Aplikacija* application = Aplikacija::Instance()) {
        storeLink = application->rateUrlGooglePlay;
    }
    if (storeLink.empty()) {
        Log::Warning("ShareManager.ShareTo: no store link (no Aplikacija, or none set); sharing without it");
    }
    // The host receives two arguments in every case; without a link the second is an empty string.
    // Called directly, this offers whatever file already lies at SharePath.
    if (!AndroidExtension::CallMethod(HostMethods::kShareToAll,
                                      std::vector<platform::HostArgument>{SharePath(), storeLink})) {
        Log::Info(HostMethods::kCallFailedLog);
    }
}

void ShareManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("SetShareDesign", &ShareManager::SetShareDesign);
    table.Add("ShareTo", &ShareManager::ShareTo);
}

}  // namespace TemplateStory
