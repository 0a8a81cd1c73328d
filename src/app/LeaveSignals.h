#pragma once
// Ctrl-C, a closed terminal and a polite kill end a reading the way leaving the game does: the
// handlers only note the signal (input waits are interrupted, not restarted), and the reader
// saves its place and leaves with 128 + the signal's number. Standard input reads as ended once a
// signal has come.
namespace app {

class LeaveSignals {
public:
    // Catches SIGINT, SIGTERM and SIGHUP while it lives.
    LeaveSignals();
    ~LeaveSignals();
    LeaveSignals(const LeaveSignals&) = delete;
    LeaveSignals& operator=(const LeaveSignals&) = delete;

    // The signal that asked to leave; 0 for none.
    static int Caught();
};

}  // namespace app
