#pragma once
// The game in a desktop window: the engine steps on the real clock at the display's rate and is
// drawn after every step. The pointer taps, drags and swipes (PointerInput); Escape and the back
// button are the back key; losing focus or minimising sends the pause notice, coming back the
// resume notice; closing the window leaves as a phone app is left, then quits. The keyboard types
// into the input field last tapped.
#include <SDL.h>

#include <memory>
#include <string>

#include "app/MediaModule.h"
#include "app/PlaySession.h"
#include "engine/render/OffscreenFrame.h"
#include "engine/render/PointerInput.h"
#include "engine/render/Renderer.h"

namespace engine {
class InputField;
}  // namespace engine

namespace app {

class WindowPlayer {
public:
    // Null, with the reason in `why`, when no window can be opened.
    static std::unique_ptr<WindowPlayer> Open(PlaySession& session, const WindowOptions& options,
                                              std::string& why);
    ~WindowPlayer();
    WindowPlayer(const WindowPlayer&) = delete;
    WindowPlayer& operator=(const WindowPlayer&) = delete;

    int Run();

private:
    WindowPlayer(PlaySession& session, SDL_Window* window, SDL_Renderer* renderer);
    // False when the window was closed.
    bool HandleEvents();
    void Pause(bool paused);
    // Backspace and Return in the focused input field (typed characters come as text input).
    void Edit(engine::InputField& field, SDL_Keycode key);
    // Window points to output pixels (they differ on high-density screens).
    SDL_FPoint ToPixels(int x, int y) const;
    // Output pixels to the engine's pointer position (from the lower left corner).
    engine::Vec2 ToInput(SDL_FPoint pixels) const;

    PlaySession& session_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::PointerInput pointer_;
    std::unique_ptr<engine::OffscreenFrame> capture_;  // the game's screen captures, at the window's size
    bool paused_ = false, minimised_ = false;
};

}  // namespace app
