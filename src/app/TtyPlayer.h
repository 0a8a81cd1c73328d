#pragma once
// The game in a terminal: after every input the game runs until the screen settles, then the
// screen model is printed with the buttons a tap would reach numbered. A number taps that button,
// `b` is the back key, `q` (or the end of input) leaves as a phone app is left and quits. While it
// waits for input the game goes on in real time, as in the window: when it changes on its own what
// can be tapped (a loading screen giving way to the menu, a hook pressing Next), the screen is
// printed again.
#include <string>
#include <vector>

#include "app/PlaySession.h"

namespace app {

class TtyPlayer {
public:
    // `input` is a file descriptor (standard input for the player).
    TtyPlayer(PlaySession& session, int input) : session_(session), input_(input) {}
    int Run();

private:
    // Steps until the screen has not changed for a second of game time and offers something to tap
    // (at most half a minute).
    void Settle();
    void Print();
    // The next line of input, the game running meanwhile; false at the end of input or when the
    // game or a signal asks to leave.
    bool NextLine(std::string& line);
    // Reads what the input has (waiting at most `waitMs`); false when there was nothing.
    bool ReadInput(int waitMs);

    PlaySession& session_;
    int input_;
    std::string pending_;  // read, not yet a whole line
    bool ended_ = false;
    std::string scene_;  // as last printed
    std::vector<std::string> buttons_;
};

}  // namespace app
