/*
 * Gives each test fresh static holders and platform services backed by a temporary folder, into
 * which it copies or writes content before running the code under test. The destructor resets the
 * holders and restores the earlier services while the store and resources still exist.
 */
#include "support/StoryFixture.h"

#include <fstream>

#include "progress/GlobalVariables.h"

namespace testsupport {

using namespace TemplateStory;

StoryFixture::StoryFixture()
    : store_(platform::KeyValueStore::InMemory()),
      resources_(std::make_unique<platform::Resources>(content_.Path())),
      previous_(platform::Services::Current()) {
    Install();
    GlobalVariables::ResetForTests();
    GeneralGlobalVariables::ResetForTests();
}

StoryFixture::~StoryFixture() {
    GlobalVariables::ResetForTests();
    GeneralGlobalVariables::ResetForTests();
    platform::Services::Install(previous_);
}

void StoryFixture::Install() {
    platform::Services services;
    services.store = store_.get();
    services.resources = resources_.get();
    services.dataFolder = content_.Path() / "data";
    platform::Services::Install(services);
}

void StoryFixture::CopyFixture(const std::string& name) {
    // Existing files are overwritten, so fixtures can be layered and the last one copied wins.
    std::filesystem::copy(
        Fixture("fixtures/startup/" + name), content_.Path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void StoryFixture::WriteXml(const std::string& name, const std::string& xml) {
    std::filesystem::path folder = content_.Path() / "TemplateStory" / "XML";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (name + ".xml")) << xml;
}

void StoryFixture::UseStoreFile(const std::filesystem::path& file) {
    store_ = platform::KeyValueStore::Open(file);
    // The assignment above destroyed the old store, to which the installed services still point,
    // so they are installed again at once. References taken from Store() earlier are invalid too.
    Install();
}

}  // namespace testsupport
