/*
 * Lets tests compare the order of engine callbacks as a list of strings. JournalTest points the
 * shared pointer at its own log for the length of a test, and the Recorder callbacks write through
 * that pointer without checking it, so recorders may run only while such a fixture lives. Tests
 * can hang code on the two hooks to act in the middle of a callback.
 */
#pragma once
// A component that writes every lifecycle call into a journal, as "<object>.<call>".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace enginetest {

struct Journal {
    std::vector<std::string> lines;
    void Add(const engine::Component& component, const std::string& call) {
        lines.push_back(component.Owner().Name() + "." + call);
    }
    // Empties the journal as it returns it, so the next call yields only later lines.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// The journal of the running test; tests set it up in their fixture.
inline Journal* journal = nullptr;

class Recorder : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Test.Recorder";

    void Awake() override {
        journal->Add(*this, "Awake");
        // The hook runs after the line is written, so whatever it triggers is recorded behind it.
        if (onAwake) {
            onAwake(*this);
        }
    }
    void OnEnable() override { journal->Add(*this, "OnEnable"); }
    void OnDisable() override { journal->Add(*this, "OnDisable"); }
    void Start() override { journal->Add(*this, "Start"); }
    void Update() override {
        journal->Add(*this, "Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { journal->Add(*this, "LateUpdate"); }
    void OnDestroy() override { journal->Add(*this, "OnDestroy"); }
    void OnApplicationPause(bool paused) override { journal->Add(*this, paused ? "Pause" : "Resume"); }
    void OnSceneLoaded(const std::string& scene, int index) override {
        journal->Add(*this, "SceneLoaded " + scene + " " + std::to_string(index));
    }

    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onUpdate;
};

class JournalTest : public ::testing::Test {
protected:
    JournalTest() { journal = &log; }
    // Members of a derived fixture, such as an engine, are destroyed before this runs, so
    // callbacks during their teardown still find the journal.
    ~JournalTest() override { journal = nullptr; }
    Journal log;
};

}  // namespace enginetest
