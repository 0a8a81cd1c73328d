/*
 * Points the standard error descriptor itself at a temporary file, which also catches C libraries
 * that write there directly; Stop puts the saved descriptor back and logs the text. A null caught_
 * means that nothing is being caught.
 */
#include "app/StderrToLog.h"

#include <unistd.h>

#include <utility>

#include "platform/Log.h"

namespace app {

StderrToLog::StderrToLog(std::string source) : source_(std::move(source)) {
    std::fflush(stderr);
    caught_ = std::tmpfile();
    saved_ = caught_ ? dup(STDERR_FILENO) : -1;
    if (saved_ < 0 || dup2(fileno(caught_), STDERR_FILENO) < 0) {
        // Nothing caught then: standard error stays as it is.
        if (saved_ >= 0) {
            close(saved_);
            saved_ = -1;
        }
        if (caught_) {
            std::fclose(caught_);
            caught_ = nullptr;
        }
    }
}

void StderrToLog::Stop() {
    if (!caught_) {
        return;
    }
    std::fflush(stderr);
    // Standard error is restored before anything is logged, so that no log output can land in the
    // file being read.
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    std::rewind(caught_);
    std::string line;
    for (int c = std::fgetc(caught_);; c = std::fgetc(caught_)) {
        // The end of the file also closes a last line without a line break; empty lines are
        // dropped.
        if (c == EOF || c == '\n') {
            if (!line.empty()) {
                platform::Log::Debug("{}: {}", source_, line);
            }
            line.clear();
            if (c == EOF) {
                break;
            }
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    std::fclose(caught_);
    caught_ = nullptr;
}

}  // namespace app
