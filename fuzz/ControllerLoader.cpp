// Controller files are content that authors write by hand: any bytes must read without a crash,
// and whatever reads must only point at parameters, clips and states that exist.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "platform/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto document =
        platform::XmlDocument::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!document) {
        return 0;
    }
    auto controller = engine::ReadController(*document);
    if (!controller) {
        return 0;
    }
    for (const engine::AnimatorLayer& layer : controller->layers) {
        int states = static_cast<int>(layer.states.size());
        if (layer.defaultState < 0 || layer.defaultState >= states) {
            std::abort();
        }
        for (const engine::AnimatorState& state : layer.states) {
            if (state.clip >= static_cast<int>(controller->clips.size())) {
                std::abort();
            }
        }
        for (const engine::AnimatorTransition& transition : layer.transitions) {
            if (transition.to < 0 || transition.to >= states || transition.from >= states) {
                std::abort();
            }
            for (const engine::TransitionCondition& condition : transition.conditions) {
                if (condition.parameter < 0 ||
                    condition.parameter >= static_cast<int>(controller->parameters.size())) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
