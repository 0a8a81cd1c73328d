#pragma once
// The game in a terminal: after every input the game runs until the screen settles, then the
// screen model is printed with the buttons a tap would reach numbered. A number taps that button,
// `b` is the back key, `q` (or the end of input) leaves as a phone app is left and quits.
#include <iosfwd>

#include "app/PlaySession.h"

namespace app {

class TtyPlayer {
public:
    TtyPlayer(PlaySession& session, std::istream& in) : session_(session), in_(in) {}
    int Run();

private:
    // Steps until the screen has not changed for a second of game time (at most half a minute).
    void Settle();
    void Print();

    PlaySession& session_;
    std::istream& in_;
    std::vector<std::string> buttons_;
};

}  // namespace app
