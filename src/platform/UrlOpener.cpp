/*
 * Checks a link against a short list of schemes and then either runs xdg-open on it or records it.
 * Both openers share the same check and the same logged refusal, so a test with the recording one
 * sees the same links refused.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/Log.h"

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace platform {

namespace {

bool Refuse(std::string_view url) {
    Log::Error("Link not opened, only http, https and mailto links are allowed: \"{}\"", url);
    return false;
}

}  // namespace

bool IsAllowedUrl(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The opener must see one plain link: nothing it could take for an option or a second argument.
    bool plain = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
    if (!plain) {
        return false;
    }
    if (scheme == "mailto") {
        return url.size() > colon + 1;
    }
    return (scheme == "http" || scheme == "https") && url.substr(colon + 1, 2) == "//" &&
           url.size() > colon + 3;
}

bool DesktopUrlOpener::Open(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        return Refuse(url);
    }
    // The argument list needs a NUL-terminated, writable buffer, which a string_view does not
    // promise.
    std::string link(url);
    char program[] = "xdg-open";
    char* arguments[] = {program, link.data(), nullptr};
    pid_t child = 0;
    int error = posix_spawnp(&child, program, nullptr, nullptr, arguments, environ);
    if (error != 0) {
        Log::Error("Cannot open the link {}: xdg-open could not be started ({})", link, std::strerror(error));
        return false;
    }
    int status = 0;
    // Blocks until xdg-open exits, and waits again when a signal interrupts the call.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("Cannot open the link {}: xdg-open failed", link);
        return false;
    }
    return true;
}

bool RecordingUrlOpener::Open(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        return Refuse(url);
    }
    opened.emplace_back(url);
    return true;
}

}  // namespace platform
