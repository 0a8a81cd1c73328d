// The testers' reserved names from their setting file.
#include "testtools/TesterNames.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace {

using TemplateStory::TesterNames;

struct NamesCase {
    const char* label;
    const char* file;
    const char* panel;
    const char* gate;
    bool error;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const NamesCase& c, std::ostream* out) { *out << c.label; }
};

// A missing attribute and an empty one differ: without panelName the default stays, while
// panelName="" replaces it with an empty name. Unparsable text and a wrong root element both keep
// the two defaults and log an error, so in OtherRoot the "P" is ignored.
const NamesCase kNames[] = {
    {"Both", R"(<testTools panelName="P" chapterGateName="G"/>)", "P", "G", false},
    {"NoneKeepsTheDefaults", "<testTools/>", "Qorvanil", "QorvanilGate", false},
    {"EmptySwitchesOff", R"(<testTools panelName=""/>)", "", "QorvanilGate", false},
    {"Broken", "<testTools panelName=", "Qorvanil", "QorvanilGate", true},
    {"OtherRoot", R"(<tools panelName="P"/>)", "Qorvanil", "QorvanilGate", true},
};

class TesterNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(TesterNamesTest, ReadsTheNamesOrKeepsTheDefaults) {
    const NamesCase& row = GetParam();
    // Has to exist before Parse runs, or the error would not be captured. The file name passed to
    // Parse is what the log is searched for.
    platform::LogCapture log{platform::LogChannel::Error};
    TesterNames names = TesterNames::Parse(row.file, "TestTools.xml");
    EXPECT_EQ(names.panelName, row.panel);
    EXPECT_EQ(names.chapterGateName, row.gate);
    EXPECT_EQ(log.Contains("TestTools.xml"), row.error);
}

INSTANTIATE_TEST_SUITE_P(Files, TesterNamesTest, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.label); });

// Two equal empty strings still don't match, which is how an empty name switches a feature off.
// Comparison is also case-sensitive.
TEST(TesterNamesMatchTest, AnEmptyNameNeverMatches) {
    EXPECT_TRUE(TesterNames::Matches("QorvanilGate", "QorvanilGate"));
    EXPECT_FALSE(TesterNames::Matches("", ""));
    EXPECT_FALSE(TesterNames::Matches("qorvanilgate", "QorvanilGate"));
}

}  // namespace
