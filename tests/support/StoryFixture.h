#pragma once
// A clean start-up state for the book readers and the progress store: an in-memory store and a
// temporary content folder installed as the platform services, and fresh static holders.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "support/Paths.h"

namespace testsupport {

class StoryFixture : public ::testing::Test {
protected:
    StoryFixture();
    ~StoryFixture() override;

    platform::KeyValueStore& Store() { return *store_; }
    const std::filesystem::path& Content() const { return content_.Path(); }

    // Copies the content tree tests/fixtures/startup/<name> into the content folder.
    void CopyFixture(const std::string& name);
    // Writes "TemplateStory/XML/<name>.xml" of the content folder.
    void WriteXml(const std::string& name, const std::string& xml);
    // Replaces the in-memory store by the store file `file` (which a second store can then read).
    void UseStoreFile(const std::filesystem::path& file);

    platform::LogCapture log{platform::LogChannel::Info};

private:
    void Install();

    TempDir content_;
    std::unique_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<platform::Resources> resources_;
    platform::Services previous_;
};

}  // namespace testsupport
