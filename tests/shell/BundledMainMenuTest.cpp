// The bundled main menu's first start, driven in code: the language screen, the name screen, and
// the play button faded until a name is confirmed.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "support/GameScene.h"

namespace {

// Walks the first start in order: language screen, name screen, menu. Nothing is stored
// beforehand, so the game sees an empty store.
TEST(BundledMainMenuTest, NameConfirmBringsBackThePlayButton) {
    testsupport::GameScene game;
    std::filesystem::copy(testsupport::SourceDir() / "content", game.content.Path(),
                          std::filesystem::copy_options::recursive);
    game.Load("MainMenu");
    game.Step(2);
    // Compared with an empty list instead of asking empty(), so a failure prints the messages
    // themselves.
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error), std::vector<std::string>{});
    // Reports the missing path itself, which a crash in the calls below would not name.
    auto find = [&](const char* path) {
        engine::Object* object = game.engine.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    };
    // Looked up once and read again at the end; no scene is loaded in between, so the pointer
    // stays valid.
    auto* playGroup = find("Canvas/MainMenu/PlayBtn")->GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(find("Canvas/StartLanguage")->ActiveSelf());
    EXPECT_FLOAT_EQ(playGroup->Alpha(), 0.1f);
    EXPECT_FALSE(find("Canvas/MainMenu/NativeAdsHolder")->ActiveSelf());
    EXPECT_FALSE(find("Canvas/InsertName/Panel/ButtonClose")->ActiveSelf());

    find("Canvas/StartLanguage/_usa")->GetComponent<engine::Button>()->Press();
    // Thirty frames, half a second at 60 frames per second, give the closing and opening
    // animations time to finish.
    game.Step(30);
    EXPECT_FALSE(find("Canvas/StartLanguage")->ActiveSelf());  // closed on top of the menu
    EXPECT_TRUE(find("Canvas/InsertName")->ActiveSelf());

    find("Canvas/InsertName/Panel/ButtonOK")->GetComponent<engine::Button>()->Press();
    game.Step(30);
    EXPECT_FALSE(find("Canvas/InsertName")->ActiveSelf());
    EXPECT_FLOAT_EQ(playGroup->Alpha(), 1);
}

TEST(BundledMainMenuTest, LikeUsOpensAndClosesAgain) {
    testsupport::GameScene game;
    std::filesystem::copy(testsupport::SourceDir() / "content", game.content.Path(),
                          std::filesystem::copy_options::recursive);
    // Stored before the load, since the menu reads its state while starting. The test above leaves
    // it unset and meets the language screen.
    game.store->SetInt("isAppStarted", 1);
    game.Load("MainMenu");
    game.Step();
    engine::Object* panel = game.engine.Find("Canvas/LikeUs/Panel");
    auto* likeUs = game.engine.Find("Canvas/MainMenu/LikeUsBtn")->GetComponent<engine::Button>();
    likeUs->Press();
    game.Step(30);
    EXPECT_TRUE(panel->ActiveSelf());
    // The same button works as a toggle: the first press opened the panel, this one closes it.
    likeUs->Press();
    game.Step(30);
    EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
