/*
 * Runs the game loop on SDL. Open builds the window and its renderer, then Run repeats event
 * handling, canvas fitting, one session step, drawing and presenting until the engine asks to quit
 * or the window closes. A pointer event goes two ways: to the engine's Input in coordinates
 * counted from the bottom, and to PointerInput in output pixels with the draw list last drawn, so
 * a tap is matched against what was on screen. The paused state set by window events also decides
 * at the end whether Run only saves or leaves the session.
 */
#include "app/WindowPlayer.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/media/SpritePictures.h"
#include "engine/ui/InputField.h"

namespace app {

std::unique_ptr<WindowPlayer> WindowPlayer::Open(PlaySession& session, const WindowOptions& options,
                                                 std::string& why) {
    // Each failure below reads SDL_GetError before cleaning up, then undoes the earlier steps in
    // reverse order.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = fmt::format("no display: {}", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow("TemplateStory", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        why = fmt::format("the window cannot open: {}", SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software fallback does not ask for vertical sync, so the delay at the end of Run's loop
    // paces it.
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        why = fmt::format("no renderer for the window: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before the constructor builds
    // the engine's renderer.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return std::unique_ptr<WindowPlayer>(new WindowPlayer(session, window, renderer));
}

WindowPlayer::WindowPlayer(PlaySession& session, SDL_Window* window, SDL_Renderer* renderer)
    : session_(session),
      window_(window),
      sdl_(renderer),
      renderer_(std::make_unique<engine::Renderer>(renderer, session.Context().Resources())),
      pointer_(session.Engine()) {
    // The game captures what the screen shows (a moment to share) as the window would draw it now.
    engine::SpritePictures::Of(session.Engine())
        .SetScreenCapture([this]() -> std::optional<platform::Picture> {
            int width = 0, height = 0;
            SDL_GetRendererOutputSize(sdl_, &width, &height);
            // The offscreen frame is kept between captures and built anew only when the output
            // size has changed since the last one.
            if (!capture_ || capture_->Surface()->w != width || capture_->Surface()->h != height) {
                capture_ =
                    std::make_unique<engine::OffscreenFrame>(session_.Context().Resources(), width, height);
            }
            capture_->Draw(session_.Engine());
            return capture_->ToPicture();
        });
}

// The capture callback holds this object, so it is removed first. The engine's renderer was built
// on the SDL renderer and must go before it.
WindowPlayer::~WindowPlayer() {
    engine::SpritePictures::Of(session_.Engine()).SetScreenCapture(nullptr);
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

// With a window 800 points wide and an output of 1600 pixels, x = 100 becomes 100 * 1600 / 800 =
// 200. The lower bound of 1 prevents a division by zero.
SDL_FPoint WindowPlayer::ToPixels(int x, int y) const {
    int windowWidth = 1, windowHeight = 1, pixelWidth = 1, pixelHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(sdl_, &pixelWidth, &pixelHeight);
    return {static_cast<float>(x) * pixelWidth / std::max(1, windowWidth),
            static_cast<float>(y) * pixelHeight / std::max(1, windowHeight)};
}

engine::Vec2 WindowPlayer::ToInput(SDL_FPoint pixels) const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdl_, &width, &height);
    return {pixels.x, static_cast<float>(height) - pixels.y};  // the engine's pointer counts from the bottom
}

// Backspace on an empty field matches neither branch and does nothing. Return hands the unchanged
// text to Type instead of SetText.
void WindowPlayer::Edit(engine::InputField& field, SDL_Keycode key) {
    if (key == SDLK_BACKSPACE && !field.GetText().empty()) {
        std::string text = field.GetText();
        std::size_t cut = text.size() - 1;
        // Continuation bytes have the form 10xxxxxx. For a final "é" (C3 A9) the cut starts at A9,
        // steps back to C3, and both bytes are removed together.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;  // back to the start of the last UTF-8 character
        }
        field.SetText(text.substr(0, cut));
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        field.Type(field.GetText());
    }
}

// Minimising can bring both a focus and a minimise event; comparing with the last state sends the
// engine one notice per change.
void WindowPlayer::Pause(bool paused) {
    if (paused != paused_) {
        paused_ = paused;
        session_.Engine().NotifyApplicationPause(paused);
    }
}

// Normally this drains the queue and returns. While minimised it blocks inside the loop, so Run
// takes no steps until an event restores the window or closes it.
bool WindowPlayer::HandleEvents() {
    SDL_Event event;
    engine::Input& input = session_.Engine().GetInput();
    // A minimised window only waits: the game is in the background, as on a phone.
    while (minimised_ ? SDL_WaitEvent(&event) : SDL_PollEvent(&event)) {
        const engine::DrawList& frame = renderer_->LastFrame();
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    // Losing focus alone leaves minimised_ false, so the visible window is still
                    // stepped and drawn.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Pause(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        minimised_ = true;
                        Pause(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimised_ = false;
                        Pause(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // Key repeats are ignored for the back key, so holding Escape goes back once.
                // Other repeats still reach Edit, which lets a held Backspace keep erasing.
                if (!event.key.repeat &&
                    (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                    session_.Engine().PressBack();
                } else if (engine::InputField* field = pointer_.Focused()) {
                    Edit(*field, event.key.keysym.sym);
                }
                break;
            case SDL_TEXTINPUT:
                if (engine::InputField* field = pointer_.Focused()) {
                    field->SetText(field->GetText() + event.text.text);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    const SDL_FPoint at = ToPixels(event.button.x, event.button.y);
                    input.PressPointer(ToInput(at));
                    pointer_.Press(frame, at.x, at.y);
                }
                break;
            case SDL_MOUSEMOTION: {
                const SDL_FPoint at = ToPixels(event.motion.x, event.motion.y);
                input.MovePointer(ToInput(at));
                // Input follows the pointer even when it only hovers; PointerInput hears of
                // movement only while the left button is held.
                if (event.motion.state & SDL_BUTTON_LMASK) {
                    pointer_.Move(frame, at.x, at.y);
                }
                break;
            }
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    const SDL_FPoint at = ToPixels(event.button.x, event.button.y);
                    input.ReleasePointer(ToInput(at));
                    pointer_.Release(frame, at.x, at.y);
                }
                break;
            default:
                break;
        }
    }
    return true;
}

int WindowPlayer::Run() {
    engine::Engine& engine = session_.Engine();
    SDL_DisplayMode mode{};
    // A failed display index is negative and is raised to 0, the first display. If the mode cannot
    // be read or reports no refresh rate, 60 is used.
    const int rate = SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 &&
                             mode.refresh_rate > 0
                         ? mode.refresh_rate
                         : 60;
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine.QuitRequested()) {
        if (!HandleEvents()) {
            break;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a debugger) counts as one slow frame, not a jump.
        const double dt =
            std::min(0.1, static_cast<double>(now - last) / static_cast<double>(ticksPerSecond));
        last = now;
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(sdl_, &width, &height);
        // The output size can change between frames, so the canvases are fitted each time, before
        // the step and the drawing that use them.
        engine::FitCanvases(engine, engine::CanvasScale::For(width, height));
        session_.Step(dt);
        renderer_->Draw(engine);
        SDL_RenderPresent(sdl_);
        // Without vertical sync, wait out the rest of the display's frame.
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(ticksPerSecond);
        const double budget = 1.0 / rate;
        // At 60 Hz the budget is about 16.7 ms; after 4 ms of work the delay is (16.7 - 4) * 0.9,
        // cut to 11 ms. The tenth held back leaves room for SDL_Delay sleeping longer than asked.
        // When vertical sync has already used up the frame, the delay is skipped.
        if (spent < budget * 0.9) {
            SDL_Delay(static_cast<Uint32>((budget - spent) * 1000 * 0.9));
        }
    }
    if (paused_) {
        session_.Context().Store().Save();  // the game saved its place when it was paused
    } else {
        session_.Leave();
    }
    return 0;
}

}  // namespace app
