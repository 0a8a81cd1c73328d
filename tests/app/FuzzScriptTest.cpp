// scripts/run-fuzz, run over stand-in targets that print the input limit they were given: no seed
// of the corpus may be longer than that limit, or libFuzzer would cut it short without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/Paths.h"

namespace {

TEST(FuzzScriptTest, EverySeedFitsTheInputLimitOfItsTarget) {
    namespace fs = std::filesystem;
    testsupport::TempDir build;
    fs::create_directories(build.Path() / "fuzz");
    const fs::path corpora = testsupport::SourceDir() / "fuzz/corpus";
    for (const fs::directory_entry& corpus : fs::directory_iterator(corpora)) {
        const fs::path target = build.Path() / "fuzz" / ("fuzz_" + corpus.path().filename().string());
        std::ofstream(target)
            << "#!/bin/sh\nfor a; do case $a in -max_len=*) echo \"limit ${a#-max_len=}\";; "
               "esac; done\n";
        fs::permissions(target, fs::perms::owner_all);
    }
    std::string output;
    ASSERT_EQ(testsupport::RunCommand("cd " + testsupport::SourceDir().string() +
                                          " && bash scripts/run-fuzz " + build.Path().string() + " 1 2>&1",
                                      output),
              0)
        << output;
    for (const fs::directory_entry& corpus : fs::directory_iterator(corpora)) {
        const std::string name = corpus.path().filename().string();
        std::uintmax_t longest = 0;
        for (const fs::directory_entry& seed : fs::directory_iterator(corpus.path())) {
            longest = std::max(longest, seed.file_size());
        }
        const std::size_t header = output.find("== " + name + ":");
        ASSERT_NE(header, std::string::npos) << output;
        const std::size_t limit = output.find("limit ", header);
        ASSERT_NE(limit, std::string::npos) << output;
        EXPECT_GE(std::stoull(output.substr(limit + 6)), longest) << name;
    }
}

}  // namespace
