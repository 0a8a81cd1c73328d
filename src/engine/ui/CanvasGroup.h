#pragma once
// Transparency for an object and its children, and whether taps reach them: a group that does not
// block lets taps fall through, a group that is not interactable lets them land without effect.
#include "engine/core/Component.h"
#include "engine/core/SettingTable.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    static constexpr const char* kTypeName = "CanvasGroup";

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    bool BlocksRaycasts() const override { return blocksRaycasts_; }
    bool Interactable() const override { return interactable_; }
    bool IgnoresParentGroups() const override { return ignoreParentGroups_; }

    static void RegisterSettings(SettingTable& table) {
        table.Add("alpha", &CanvasGroup::SetAlphaSetting);
        table.Add("interactable", &CanvasGroup::interactable_);
        table.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
        table.Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    }

private:
    bool SetAlphaSetting(float alpha) {
        SetAlpha(alpha);
        return alpha >= 0 && alpha <= 1;
    }

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// The product of the group alphas on `object` and its ancestors, up to a group that ignores its
// parents.
float GroupAlpha(const Object& object);

}  // namespace engine
