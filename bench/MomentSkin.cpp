// Re-colouring a moment's skin (MomentSkinColor::Recolour on a 1024 x 1024 picture: decoded pixels
// in, a new picture out) against a bare loop doing the same arithmetic from the same buffer into a
// new one; both in the same iteration, the "ratio" counter is ours / bare. Decoding the PNG is timed
// apart: it is the cost of reading a moment, not of re-colouring it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "actors/MomentSkinColor.h"
#include "platform/Picture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSize = 1024;

platform::Picture Moment() {
    platform::Picture picture(kSize, kSize);
    std::span<std::uint8_t> bytes = picture.MutableBytes();
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::size_t pixel = i / 4;
        bytes[i] = static_cast<std::uint8_t>(pixel * 7);
        bytes[i + 1] = static_cast<std::uint8_t>(pixel * 13);
        bytes[i + 2] = static_cast<std::uint8_t>(pixel * 3);
        bytes[i + 3] = static_cast<std::uint8_t>((pixel % kSize) < kSize / 3   ? 0
                                                 : (pixel % kSize) < kSize / 2 ? 128
                                                                               : 255);
    }
    return picture;
}

std::vector<std::uint8_t> Bare(const std::vector<std::uint8_t>& in, const float (&tint)[3]) {
    std::vector<std::uint8_t> out(in);
    for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
        const float alpha = out[i + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) {
            const float q = out[i + c] * (tint[c] + (1 - tint[c]) * alpha);
            out[i + c] = static_cast<std::uint8_t>(std::lround(std::min(q, 255.0f)));
        }
        out[i + 3] = 255;
    }
    return out;
}

void ChangeSkinColorAgainstBareLoop(benchmark::State& state) {
    const platform::Picture moment = Moment();
    const platform::Color skin{141 / 255.0f, 85 / 255.0f, 54 / 255.0f, 1};
    const float tint[3] = {skin.r, skin.g, skin.b};
    double ours = 0, bare = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        platform::Picture made = TemplateStory::MomentSkinColor::Recolour(moment, skin);
        benchmark::DoNotOptimize(made.Bytes().data());
        auto middle = Clock::now();
        std::vector<std::uint8_t> out = Bare(moment.Bytes(), tint);
        benchmark::DoNotOptimize(out.data());
        auto end = Clock::now();
        ours += std::chrono::duration<double>(middle - start).count();
        bare += std::chrono::duration<double>(end - middle).count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1e3 * ours / iterations;
    state.counters["bare_ms"] = 1e3 * bare / iterations;
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
}

void DecodeMomentPng(benchmark::State& state) {
    const std::vector<std::uint8_t> png = *Moment().EncodePng();
    for (auto _ : state) {
        std::optional<platform::Picture> decoded = platform::Picture::Decode(png, "moment.png");
        benchmark::DoNotOptimize(decoded->Bytes().data());
    }
}

}  // namespace

BENCHMARK(ChangeSkinColorAgainstBareLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeMomentPng)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
