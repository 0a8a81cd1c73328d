#pragma once
// While it lives, what is written to standard error (by libraries that report there on their own,
// such as ALSA finding no sound card) goes to the log instead, one debug line per line of text,
// so that the player's terminal stays clean and the log file keeps it.
#include <cstdio>
#include <string>

namespace app {

class StderrToLog {
public:
    // `source` starts each line in the log ("audio: ...").
    explicit StderrToLog(std::string source);
    ~StderrToLog() { Stop(); }
    StderrToLog(const StderrToLog&) = delete;
    StderrToLog& operator=(const StderrToLog&) = delete;

    // Standard error back as it was; what was caught goes to the log. Later calls do nothing.
    void Stop();

private:
    std::string source_;
    std::FILE* caught_ = nullptr;
    int saved_ = -1;  // the descriptor standard error was
};

}  // namespace app
