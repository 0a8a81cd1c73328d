// Building the editor's page lists from the avatar catalogue: one entry a page for hair styles,
// outfits and accessories, two colours a page for hair, skin and wings.
#include <string>
#include <utility>
#include <vector>

#include "actors/EditorChapterManager.h"
#include "actors/WingsByProgress.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

using platform::Log;

namespace {

// The pages of a list: the template "Item_00" first, then copies of it appended to the list's
// container, each at the template's place.
class Pages {
public:
    // A null list is accepted silently and yields no pages; a list without the template is logged.
    // Both pointers are borrowed from the scene.
    explicit Pages(engine::PageSnapList* list) {
        container_ = list ? list->Container() : nullptr;
        template_ = container_ ? container_->FindChild("Item_00") : nullptr;
        if (list && !template_) {
            Log::Error("EditorChapterManager: the list \"{}\" has no template page \"List/Item_00\"",
                       list->Owner().Path());
        }
    }

    bool Usable() const { return template_ != nullptr; }
    // Three calls return the template and then two clones. Callers fill each page before asking
    // for the next, so a clone starts with the first entry's name and contents and must have them
    // overwritten.
    engine::Object* Next() {
        if (!template_) {
            return nullptr;
        }
        if (made_++ == 0) {
            return template_;
        }
        engine::Object& copy = template_->GetEngine().Clone(*template_, container_);
        copy.SetLocalPosition(template_->LocalPosition());
        copy.SetRotation(template_->Rotation());
        return &copy;
    }
    // An empty catalogue leaves no page to show.
    void Finish() const {
        if (template_ && made_ == 0) {
            template_->SetActive(false);
        }
    }

private:
    engine::Object* container_ = nullptr;
    engine::Object* template_ = nullptr;
    int made_ = 0;
};

struct Entry {
    std::string id, label;
};

// The page's name is the catalogue id, which ScrollToChoice compares and OnPage looks up; the
// label is only what the player sees.
void FillEntryList(engine::PageSnapList* list, const std::vector<Entry>& entries) {
    Pages pages(list);
    for (const Entry& entry : entries) {
        engine::Object* page = pages.Next();
        if (!page) {
            return;
        }
        page->SetName(entry.id);
        if (auto* label = page->GetComponentInChildren<engine::Text>(true)) {
            label->SetText(entry.label);
        }
    }
    pages.Finish();
}

void FillSlot(engine::Object& page, std::size_t slotIndex, const MyColor* colour) {
    if (page.ChildCount() <= slotIndex) {
        Log::Error("EditorChapterManager: the colour page \"{}\" has no slot {}", page.Path(), slotIndex);
        return;
    }
    engine::Object& slot = page.Child(slotIndex);
    // An odd count leaves the last page's second slot without a colour.
    slot.SetActive(colour != nullptr);
    if (!colour) {
        return;
    }
    // PickColour reads the id from the button's object, so slot and swatch carry the same name and
    // the button may sit on either.
    slot.SetName(colour->idCol);
    if (slot.ChildCount() == 0) {
        return;
    }
    engine::Object& swatch = slot.Child(0);
    swatch.SetName(colour->idCol);
    if (auto* image = swatch.GetComponent<engine::Image>()) {
        image->SetColor(colour->col);
    }
}

// Five colours make three pages, with `i` at 0, 2 and 4; on the last one `i + 1` is 5, so its
// second slot gets null. The entries are gathered as pointers first because pairing needs access
// by index.
void FillColourList(engine::PageSnapList* list, const OrderedMap<MyColor>& catalogue) {
    Pages pages(list);
    std::vector<const MyColor*> colours;
    for (const auto& [id, colour] : catalogue) {
        colours.push_back(&colour);
    }
    for (std::size_t i = 0; i < colours.size(); i += 2) {
        engine::Object* page = pages.Next();
        if (!page) {
            return;
        }
        FillSlot(*page, 0, colours[i]);
        FillSlot(*page, 1, i + 1 < colours.size() ? colours[i + 1] : nullptr);
    }
    pages.Finish();
}

}  // namespace

// Without a story book the lists keep the pages they have in the scene. Pages follow the order of
// the catalogue.
void EditorChapterManager::BuildLists() {
    const StoryBook* book = GlobalVariables::storyBook.get();
    if (!book) {
        Log::Error("EditorChapterManager: no story book, so no avatar catalogue to build the lists from");
        return;
    }
    std::vector<Entry> hair, clothes, accessories;
    for (const auto& [id, style] : book->dicHairType) {
        // The label is made before the entry is added, hence the + 1: the first style is "1".
        hair.push_back({id, std::to_string(hair.size() + 1)});
    }
    for (const auto& [id, outfit] : book->dicClothesType) {
        // Numbering counts the outfits kept, not those visited, so leaving these two out makes no
        // gap.
        if (outfit.name != "CostumeBlue" && outfit.name != "CostumeRed") {
            clothes.push_back({id, std::to_string(clothes.size() + 1)});
        }
    }
    for (const auto& [id, accessory] : book->dicHairAccessories) {
        // The first accessory is labelled "X" and is not counted, so the second one is "1".
        accessories.push_back({id, accessories.empty() ? "X" : std::to_string(accessories.size())});
    }
    FillEntryList(snapHairType.Get(), hair);
    FillColourList(snapHairColor.Get(), book->dicColorHair);
    FillColourList(snapSkinColor.Get(), book->dicColorSkin);
    FillColourList(snapWingsColor.Get(), book->dicColorWings);
    FillEntryList(snapClothesType.Get(), clothes);
    FillEntryList(snapHairAccessories.Get(), accessories);
}

}  // namespace TemplateStory
