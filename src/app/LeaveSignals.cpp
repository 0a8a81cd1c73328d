#include "app/LeaveSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t caught = 0;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[3];

// Standard input becomes empty as well, so that a wait for an answer that starts after the
// signal ends at once instead of waiting for good (a wait already under way is interrupted).
void Note(int signal) {
    caught = signal;
    int empty = open("/dev/null", O_RDONLY);
    if (empty >= 0) {
        dup2(empty, STDIN_FILENO);
        close(empty);
    }
}

}  // namespace

LeaveSignals::LeaveSignals() {
    caught = 0;
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read waiting for an answer returns at once
    for (int i = 0; i < 3; ++i) {
        sigaction(kSignals[i], &action, &previous[i]);
    }
}

LeaveSignals::~LeaveSignals() {
    for (int i = 0; i < 3; ++i) {
        sigaction(kSignals[i], &previous[i], nullptr);
    }
}

int LeaveSignals::Caught() {
    return caught;
}

}  // namespace app
