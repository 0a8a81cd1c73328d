#pragma once
// A horizontal list that snaps to whole pages. Its first child is the page container ("List");
// the container's children are the pages in order, one page as wide as this object, laid side by
// side from the first (when it wakes, starts and changes page: pages added meanwhile find their
// place at the next start or change). A change of
// page is reported with the new 0-based index, whether the player swiped or code changed it.
#include "engine/core/Component.h"
#include "engine/core/EventListeners.h"
#include "engine/core/SettingTable.h"

namespace engine {

class PageSnapList final : public Component {
public:
    static constexpr const char* kTypeName = "PageSnapList";

    int CurrentPage() const { return page_; }
    int PageCount() const;
    Object* Container() const;
    // Clamped to the pages; no report when the page stays the same.
    void ChangePage(int page);
    void NextScreen() { ChangePage(page_ + 1); }
    void PreviousScreen() { ChangePage(page_ - 1); }
    // The player swipes: towards the next page for a negative direction (finger to the left).
    void Swipe(int direction);
    bool OnSwipe(int direction) override {
        Swipe(direction);
        return true;
    }
    EventListeners& OnPageChanged() { return onPageChanged_; }
    void RemapReferences(const CloneMap& map) override { onPageChanged_.RemapReferences(map); }

    void Awake() override { Place(); }
    void Start() override { Place(); }

    static void RegisterSettings(SettingTable& table) { table.Add("startingPage", &PageSnapList::page_); }
    static void RegisterMethods(MethodTable& table);

private:
    void Place() const;

    int page_ = 0;
    EventListeners onPageChanged_;
};

}  // namespace engine
