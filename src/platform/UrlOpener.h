#pragma once
// Opens http, https and mailto links through the desktop's opener; any other scheme is refused.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False (and an error log) for a refused scheme or an opener that failed.
    virtual bool Open(std::string_view url) = 0;
};

// Runs xdg-open with the link as one argument, never through a shell.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool Open(std::string_view url) override;
};

// Records the links it was asked to open, for tests.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(std::string_view url) override;
    std::vector<std::string> opened;
};

bool IsAllowedUrl(std::string_view url);

}  // namespace platform
