/*
 * Looks up scene objects by path, in the whole scene or below a given object, and logs a miss with
 * the operation that asked. The lookup result is returned as it is, null included, so callers must
 * test it before use.
 */
#include "playback/PathLookup.h"

#include <fmt/format.h>

#include "platform/Log.h"

namespace TemplateStory {

engine::Object* FindFor(const engine::Engine& engine, std::string_view path, std::string_view operation) {
    engine::Object* found = engine.Find(path);
    if (found == nullptr) {
        platform::Log::Error("{}: no object \"{}\"", operation, path);
    }
    return found;
}

engine::Object* FindChildFor(const engine::Object& from, std::string_view path, std::string_view operation) {
    engine::Object* found = from.FindChild(path);
    if (found == nullptr) {
        // Names the starting object too, because the same relative path can occur under several
        // parents.
        platform::Log::Error("{}: no object \"{}\" under \"{}\"", operation, path, from.Path());
    }
    return found;
}

void LogMissingComponent(const engine::Object& object, std::string_view type, std::string_view operation) {
    platform::Log::Error("{}: no {} on \"{}\"", operation, type, object.Path());
}

}  // namespace TemplateStory
