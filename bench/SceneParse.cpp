// Reading a generated scene script of 5,000 lines into its records (XML document, items, lines,
// answers, actions) the way the scene reader does, against the floor: pugixml parsing the same
// bytes keeping text made only of blanks, as the reader needs, and nothing else (the reader also
// keeps an element's leading text in the element, which makes fewer nodes). Both are timed in the same
// iteration; the "ratio" counter is ours / raw; "ratio_plain" is against pugixml's default options,
// which drop blank text. A second benchmark times the records alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/XmlDocument.h"
#include "story/Parser.h"

namespace {

using Clock = std::chrono::steady_clock;

// The output of the project's scene generator; empty if it could not be run.
std::string GeneratedScene(int lines) {
    std::string command =
        "python3 " TEMPLATESTORY_SOURCE_DIR "/tools/generate-scene --lines " + std::to_string(lines);
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[65536];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            text.append(buffer, n);
        }
        if (pclose(pipe) != 0) {
            text.clear();
        }
    }
    return text;
}

void SceneParseAgainstRawPugixml(benchmark::State& state) {
    const std::string text = GeneratedScene(5000);
    if (text.empty()) {
        state.SkipWithError("tools/generate-scene did not run");
        return;
    }
    using platform::XmlDocument;
    const unsigned options = XmlDocument::ParseOptions(XmlDocument::Blanks::Keep);
    double oursSeconds = 0, rawSeconds = 0, plainSeconds = 0;
    std::size_t items = 0;
    for (auto _ : state) {
        TemplateStory::StoryScene scene;
        scene.nameScene = "scene_12b";
        auto start = Clock::now();
        // From memory the bytes are copied into the document's buffer; the loader reads its file
        // straight into it.
        if (std::optional<XmlDocument> doc =
                XmlDocument::Parse(text, "scene_12b.xml", XmlDocument::Blanks::KeepInElement)) {
            TemplateStory::Parser::ReadXMLScene(scene, *doc);
        }
        auto middle = Clock::now();
        {
            pugi::xml_document raw;
            benchmark::DoNotOptimize(raw.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8));
        }
        auto end = Clock::now();
        {
            pugi::xml_document raw;
            benchmark::DoNotOptimize(
                raw.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8));
        }
        auto plainEnd = Clock::now();

        items = scene.listStoryItems.size();
        oursSeconds += std::chrono::duration<double>(middle - start).count();
        rawSeconds += std::chrono::duration<double>(end - middle).count();
        plainSeconds += std::chrono::duration<double>(plainEnd - end).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["ratio"] = rawSeconds > 0 ? oursSeconds / rawSeconds : 0;
    state.counters["ratio_plain"] = plainSeconds > 0 ? oursSeconds / plainSeconds : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(SceneParseAgainstRawPugixml)->UseManualTime()->Unit(benchmark::kMillisecond);

// The records alone, from a document loaded once: the part of the ratio above 1.
void SceneRecordsFromLoadedDocument(benchmark::State& state) {
    const std::optional<platform::XmlDocument> doc = platform::XmlDocument::Parse(
        GeneratedScene(5000), "scene_12b.xml", platform::XmlDocument::Blanks::KeepInElement);
    if (!doc) {
        state.SkipWithError("tools/generate-scene did not run");
        return;
    }
    for (auto _ : state) {
        TemplateStory::StoryScene scene;
        scene.nameScene = "scene_12b";
        auto start = Clock::now();
        TemplateStory::Parser::ReadXMLScene(scene, *doc);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

BENCHMARK(SceneRecordsFromLoadedDocument)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
