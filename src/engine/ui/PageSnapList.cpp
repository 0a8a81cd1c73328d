/*
 * Shows one page at a time by shifting a container sideways. Swipes and the next and previous
 * calls all end in ChangePage, which clamps, stores, places and then reports.
 */
#include "engine/ui/PageSnapList.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

Object* PageSnapList::Container() const {
    return Owner().ChildCount() > 0 ? &Owner().Child(0) : nullptr;
}

int PageSnapList::PageCount() const {
    Object* container = Container();
    return container ? static_cast<int>(container->ChildCount()) : 0;
}

void PageSnapList::ChangePage(int page) {
    // The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs it not
    // below the lower one.
    page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    if (page == page_) {
        return;
    }
    // Stored before Place, which reads it; listeners run last and find the pages already moved.
    page_ = page;
    Place();
    onPageChanged_.Invoke(page_);
}

void PageSnapList::Swipe(int direction) {
    if (!IsActiveAndEnabled() || direction == 0) {
        return;
    }
    ChangePage(direction < 0 ? page_ + 1 : page_ - 1);
}

void PageSnapList::Place() const {
    if (Object* container = Container()) {
        const float width = Owner().Width();
        // With width 300, page 2 sits at 600 and the container at -600, which brings that page to
        // 0.
        container->SetAnchoredPosition({-static_cast<float>(page_) * width, container->AnchoredPosition().y});
        for (std::size_t i = 0; i < container->ChildCount(); ++i) {
            Object& page = container->Child(i);
            page.SetAnchoredPosition({static_cast<float>(i) * width, page.AnchoredPosition().y});
        }
    }
}

void PageSnapList::RegisterMethods(MethodTable& table) {
    table.Add("ChangePage", &PageSnapList::ChangePage);
    table.Add("NextScreen", &PageSnapList::NextScreen);
    table.Add("PreviousScreen", &PageSnapList::PreviousScreen);
}

}  // namespace engine
