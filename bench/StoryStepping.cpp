// Stepping a whole story line by line from its start, always taking answer 0, the way `read`
// walks the cursor: every scene parsed when it is entered, every line looked up, nothing shown.
// The book is loaded before the timing. The story is the content folder named by
// TEMPLATESTORY_STORY (bench/against-inkjs generates one and sets it); "lines_per_s" is the
// figure that script compares with inkjs stepping the same story.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"

namespace {

using namespace TemplateStory;
using Type = GlobalEnum::StoryItemType;

// The lines of the current chapter from the cursor on.
long StepChapter(StoryBook& book) {
    long lines = 0;
    for (StoryScene* scene = book.GetCurrentScene(); scene != nullptr; scene = book.GetNextScene()) {
        book.ReadCurrentScene();
        const Line* line = book.GetCurrentLine();
        while (true) {
            for (; line != nullptr; line = book.GetNextLine()) {
                benchmark::DoNotOptimize(line->textLine.data());
                ++lines;
            }
            Type type = book.GetCurrentType();
            if ((type == Type::Choices || type == Type::ChoicesQuest) && !book.GetListAnswer()->empty()) {
                book.SetAnswer(0);
                line = book.GetCurrentLine();
                continue;
            }
            if (book.GetNextStoryItem() == nullptr) {
                break;
            }
            line = book.GetCurrentLine();
        }
    }
    return lines;
}

void StepWholeStory(benchmark::State& state) {
    const char* story = std::getenv("TEMPLATESTORY_STORY");
    if (story == nullptr) {
        state.SkipWithError("TEMPLATESTORY_STORY names no content folder (bench/against-inkjs sets it)");
        return;
    }
    auto store = platform::KeyValueStore::InMemory();
    platform::Resources resources(story);
    platform::Services services;
    services.store = store.get();
    services.resources = &resources;
    platform::Services::Install(services);
    GeneralGlobalVariables::strMyLanguage = "_usa";

    long lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store->DeleteAll();  // every pass starts at the beginning with no branch stored
        GlobalVariables::SetStoryBook();
        state.ResumeTiming();
        lines = StepChapter(*GlobalVariables::storyBook);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["lines_per_s"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
    GlobalVariables::ResetForTests();
    platform::Services::Install({});
}

BENCHMARK(StepWholeStory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
