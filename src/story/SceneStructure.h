#pragma once
// Compares the shape of one scene in two languages. The saved cursor is an item and a line
// number, so a player who changes language mid-scene must find the same item types, line counts,
// answers, responses and actions at the same positions.
#include <optional>
#include <string>

#include "story/ScriptPlace.h"

namespace TemplateStory {

struct StructureDifference {
    ScriptPlace place;    // where `other` departs from `reference`
    std::string message;  // what differs, `other`'s value first
};

// The first difference of `other` from `reference`, in file order; none when they match.
std::optional<StructureDifference> FindStructureDifference(const StoryItems& reference,
                                                           const StoryItems& other);

}  // namespace TemplateStory
