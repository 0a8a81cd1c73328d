#pragma once
// The content of a scroll list: it holds the hidden card template "ButtonEmpty", makes a card per
// record from it, and scrolls so that the chapter the player is up to is near the top. The parent
// object carries the ScrollRect.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace TemplateStory {

class Scroll final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.Scroll";

    engine::Ref<engine::Object> buttonEmpty;  // the card template; never counted as a card
    bool refreshLaguage = false;              // the next end-of-frame pass tells every card
    std::string tempNameScrollTo;             // the chapter name to scroll to

    // Takes the template "ButtonEmpty" and hides it.
    void Awake() override;
    void LateUpdate() override;

    // Replaces the cards with one per record index, each with a card component of `componentName`.
    void AddList(const std::string& componentName, const std::vector<int>& items);
    // Destroys every child but the template (at the end of the frame).
    void ClearScroll();
    // One bare template copy.
    engine::Object* AddButton();
    // A template copy named "Card_" + the record's name, showing record `data`.
    void AddButton(const std::string& componentName, int data);
    // Scrolls to the chapter the player is up to.
    void ScrollToLast();
    void ScrollToPosition();
    // Clears the list and adds `num` bare copies.
    void Test(int num);
    void ClearFlag();

    static void RegisterMethods(engine::MethodTable& table);
};

}  // namespace TemplateStory
