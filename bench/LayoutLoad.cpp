// A story-scene-sized layout (about 400 objects) built from its file, against pugixml parsing the
// same bytes: the ratio of the two is the loader's cost (goal: at most 3).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <pugixml.hpp>

#include <map>
#include <memory>

#include "engine/Engine.h"
#include "engine/LayoutLoader.h"
#include "platform/Resources.h"
#include "platform/XmlDocument.h"

namespace {

// 40 panels of 9 objects each (a button with a label and a listener, a picture, a text, a group).
std::string StorySceneLayout() {
    std::string text =
        "<Layout>\n<Object name=\"Canvas\" width=\"1080\" height=\"1920\">\n"
        "<Component type=\"Canvas\" sortingOrder=\"1\"/>\n";
    for (int panel = 0; panel < 40; ++panel) {
        text += fmt::format(
            "<Object name=\"Panel{0}\" y=\"-800\" active=\"false\">\n"
            "  <Component type=\"CanvasGroup\" alpha=\"0.5\"/>\n"
            "  <Object name=\"Title\"><Component type=\"Text\" text=\"Panel {0}\" color=\"#ffcc00\" "
            "fontSize=\"32\"/></Object>\n"
            "  <Object name=\"Picture\" width=\"200\" height=\"200\"><Component type=\"Image\" "
            "sprite=\"Sheet/Thumb{0}\"/></Object>\n"
            "  <Object name=\"Button\"><Component type=\"Button\"><Listener event=\"onClick\" "
            "target=\"Canvas/Panel{0}\" method=\"SetActive\" bool=\"false\"/></Component>\n"
            "    <Object name=\"Text\"><Component type=\"Text\" text=\"Close\"/></Object></Object>\n"
            "  <Object name=\"A\"><Object name=\"B\"><Object name=\"C\"/></Object></Object>\n"
            "  <Object name=\"Extra\" x=\"10\" scale=\"2\"/>\n"
            "</Object>\n",
            panel);
    }
    return text + "</Object>\n</Layout>\n";
}

const std::string& Bytes() {
    static const std::string bytes = StorySceneLayout();
    return bytes;
}

void RawPugixmlParse(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(Bytes().data(), Bytes().size()));
    }
}

void LayoutLoad(benchmark::State& state) {
    platform::Resources resources(".");
    for (auto _ : state) {
        auto engine = std::make_unique<engine::Engine>();
        auto document = platform::XmlDocument::Parse(Bytes(), "StoryScene.xml");
        benchmark::DoNotOptimize(engine::LayoutLoader(resources).Build(*engine, *document));
        state.PauseTiming();  // tearing the scene down is not loading it
        engine.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(RawPugixmlParse);
BENCHMARK(LayoutLoad);

}  // namespace

// Prints the ratio of the two runs after the usual table.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        double raw = times_["RawPugixmlParse"], load = times_["LayoutLoad"];
        if (raw > 0) {
            fmt::print("layout load / raw pugixml parse: {:.2f} ({} objects, {} bytes; goal <= 3)\n",
                       load / raw, 1 + 40 * 9, Bytes().size());
        }
    }

private:
    std::map<std::string, double> times_;
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
