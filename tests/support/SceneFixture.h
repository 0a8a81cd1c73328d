#pragma once
// A clean story state for scene, cursor and routing tests: an in-memory store and a temporary
// content folder installed as the platform services, fresh static holders, the language "_usa",
// and an empty current book to which chapters are added in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "story/StoryBook.h"
#include "support/Paths.h"

namespace testsupport {

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture();
    ~SceneFixture() override;

    TemplateStory::StoryBook& Book() { return *book_; }
    platform::KeyValueStore& Store() { return *store_; }

    // Appends a playable chapter named after its position, with these scenes; `closing` scenes at
    // the end are closing scenes.
    TemplateStory::StoryChapter& AddChapter(const std::vector<std::string>& scenes, int closing = 1);
    // Writes a scene's script where the parser looks for it in `language`.
    void WriteScene(const TemplateStory::StoryScene& scene, const std::string& xml,
                    const std::string& language = "_usa");
    // Parses `xml` as the scene's script.
    static void Parse(TemplateStory::StoryScene& scene, const std::string& xml);

    platform::LogCapture log{platform::LogChannel::Info};

private:
    TempDir content_;
    std::unique_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<platform::Resources> resources_;
    platform::Services previous_;
    TemplateStory::StoryBook* book_ = nullptr;
};

}  // namespace testsupport
