/*
 * Checks which links may be opened and what the two openers do with them. Both return false and
 * log an error for a refused link; the recording opener keeps the accepted ones in a list, while
 * the desktop opener relies on xdg-open.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Log.h"
#include "platform/UrlOpener.h"

using namespace platform;

TEST(UrlOpener, OnlyWebAndMailLinksAreAllowed) {
    for (const char* url : {"https://example.org/privacy", "http://example.org", "HTTPS://EXAMPLE.ORG",
                            "mailto:support@example.org?subject=Hi"}) {
        EXPECT_TRUE(IsAllowedUrl(url)) << url;
    }
    // A known scheme is not enough: "https:" and "mailto:" have nothing after them, "http:/x"
    // lacks a slash, and a line break inside the address is refused.
    for (const char* url :
         {"", "file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "example.org",
          "https:", "http:/x", "mailto:", "--help", "https://a\nb", "ftp://example.org"}) {
        EXPECT_FALSE(IsAllowedUrl(url)) << url;
    }
}

TEST(UrlOpener, RecordingOpenerRefusesOtherSchemesWithAnError) {
    RecordingUrlOpener opener;
    LogCapture log;
    EXPECT_TRUE(opener.Open("https://example.org"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org"});
    ASSERT_EQ(log.Texts(LogChannel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("file:///etc/passwd"));
}

TEST(UrlOpener, DesktopOpenerWithoutAnOpenerFailsQuietly) {
    const char* path = std::getenv("PATH");
    std::string saved = path != nullptr ? path : "";
    // With no usable directory in PATH, xdg-open cannot be found, so no browser starts during the
    // test. The old value was copied first because setenv may invalidate the pointer from getenv.
    setenv("PATH", "/nonexistent", 1);
    DesktopUrlOpener opener;
    LogCapture log;
    EXPECT_FALSE(opener.Open("https://example.org"));
    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    setenv("PATH", saved.c_str(), 1);
    // One error for the program that could not be started and one for the refused scheme.
    EXPECT_EQ(log.Texts(LogChannel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains("xdg-open"));
}
