/*
 * Runs an editing session of the avatar. Awake connects and builds the page lists, then Start
 * loads the saved keys into the choose fields, dresses the rig and schedules the scrolling of
 * three lists to those keys. Page changes pass through OnPage and colour taps through PickColour;
 * both treat an object's name as a catalogue id and change a choice only when the story book knows
 * it. The choices stay in this component until SetAllParamOK writes them to GlobalVariables,
 * whereas the avatar's name is stored as soon as SetMyAvatarName is called.
 */
#include "actors/EditorChapterManager.h"

#include "actors/WingsByProgress.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

using platform::Log;

namespace {

// The name of page `page` of `list`, or none when there is no such page.
const std::string* PageName(const engine::PageSnapList* list, int page) {
    // Valid pages run from 0 to ChildCount() - 1, and a list without a container has none. The
    // result points at the page's own name, so it must not be kept beyond the life of that page.
    engine::Object* container = list ? list->Container() : nullptr;
    if (!container || page < 0 || static_cast<std::size_t>(page) >= container->ChildCount()) {
        return nullptr;
    }
    return &container->Child(static_cast<std::size_t>(page)).Name();
}

// A catalogue entry named by a page or slot; a name that is no id of the catalogue changes nothing.
template <typename T>
const T* Chosen(const T* entry, std::string_view feature, std::string_view name) {
    // Hands the entry back unchanged, which lets callers look up, log and test in a single
    // condition.
    if (!entry) {
        Log::Error("EditorChapterManager: \"{}\" is no {} of the avatar catalogue; nothing changes", name,
                   feature);
    }
    return entry;
}

}  // namespace

// Only the three one-entry lists report page changes. A colour page shows two colours, so turning
// it cannot tell which is meant, and the colour is chosen by a tap instead.
void EditorChapterManager::Awake() {
    auto subscribe = [this](engine::PageSnapList* list, void (EditorChapterManager::*handler)(int)) {
        if (list) {
            // The listener keeps a Ref and tests it at each event, because the list may still send
            // events when this component is gone. The type test comes before std::get, which would
            // throw on an argument that is not an int.
            engine::Ref<EditorChapterManager> self(*this);
            list->OnPageChanged().AddListener([self, handler](const engine::Argument& value) {
                if (self && std::holds_alternative<int>(value)) {
                    (self.Get()->*handler)(std::get<int>(value));
                }
            });
        }
    };
    subscribe(snapHairType.Get(), &EditorChapterManager::OnScrollSnapHairType);
    subscribe(snapClothesType.Get(), &EditorChapterManager::OnScrollSnapClothesType);
    subscribe(snapHairAccessories.Get(), &EditorChapterManager::OnScrollSnapHairAccessories);
    BuildLists();
    // The parent is switched rather than the list, so whatever shares that parent with the wing
    // colours appears and disappears with them.
    if (snapWingsColor && snapWingsColor->Owner().Parent()) {
        snapWingsColor->Owner().Parent()->SetActive(WingsShownByProgress());
    }
}

void EditorChapterManager::Start() {
    SetStartParameter();
    if (btnReset) {
        btnReset->Owner().SetActive(false);
    }
    SetBtnMyAvatarName();
}

// Reads the saved keys back into all six choices, so calling it again drops whatever was chosen
// but not confirmed.
void EditorChapterManager::SetStartParameter() {
    chooseHairType = GlobalVariables::GetAvatartHairTypeKey();
    chooseSkinColor = GlobalVariables::GetAvatarSkinColorKey();
    chooseHairColor = GlobalVariables::GetAvatartHairColorKey();
    chooseClothesType = GlobalVariables::GetAvatartClothesTypeKey();
    chooseHairAccessories = GlobalVariables::GetAvatartHairAccessoriesKey();
    chooseWingsColor = GlobalVariables::GetAvatarWingsColorKey();
    if (actorMe) {
        using Look = ActorControl::Look;
        // The rig is told only which feature to apply, not the key, so this step does not use the
        // choose fields filled above.
        for (Look look : {Look::HairStyle, Look::SkinColor, Look::WingsColor, Look::HairColor, Look::Outfit,
                          Look::Accessory}) {
            actorMe->ApplyAvatarSetting(look);
        }
    } else {
        Log::Error("EditorChapterManager: no avatar rig (\"actorMe\") to dress");
    }
    // Called by name after 0.1 seconds, so the strings must match those given in RegisterMethods.
    Invoke("StartSetHairType", 0.1);
    Invoke("StartSetClothesType", 0.1);
    Invoke("StartSetHairAccessories", 0.1);
}

// Searches the pages in order and stops at the first whose name is `id`; a match on the third
// child calls ChangePage(2). An id without a page leaves the list where it is, as happens for an
// outfit that BuildLists leaves out.
void EditorChapterManager::ScrollToChoice(engine::PageSnapList* list, const std::string& id) {
    engine::Object* container = list ? list->Container() : nullptr;
    if (!container) {
        return;
    }
    for (std::size_t count = 1; count <= container->ChildCount(); ++count) {
        if (container->Child(count - 1).Name() == id) {
            list->ChangePage(static_cast<int>(count - 1));
            return;
        }
    }
}

// Reads the choice when the delayed call arrives, not when it was scheduled, so a choice made in
// between is the one scrolled to. The next two methods work the same way.
void EditorChapterManager::StartSetHairType() {
    ScrollToChoice(snapHairType.Get(), chooseHairType);
}

void EditorChapterManager::StartSetClothesType() {
    ScrollToChoice(snapClothesType.Get(), chooseClothesType);
}

void EditorChapterManager::StartSetHairAccessories() {
    ScrollToChoice(snapHairAccessories.Get(), chooseHairAccessories);
}

// A page of a one-entry list became the current one: the page's entry is the choice, shown on the
// rig. The remembered page itself changes nothing.
template <typename T, typename Apply>
void EditorChapterManager::OnPage(int page, int& remembered, const engine::PageSnapList* list,
                                  std::string_view log, std::string& choice,
                                  const T* (StoryBook::*lookup)(std::string_view) const,
                                  std::string_view feature, Apply apply) {
    if (page == remembered) {
        return;
    }
    // Remembered before the lookup, so a page whose name is unknown is logged once and not tried
    // again until another page has been current.
    remembered = page;
    Log::Info("{}{}", log, page);
    const std::string* name = PageName(list, page);
    const StoryBook* book = GlobalVariables::storyBook.get();
    if (!name || !book) {
        return;
    }
    // The choice is stored whether or not there is a rig to show it on, so confirming works
    // without the preview.
    if (const T* entry = Chosen((book->*lookup)(*name), feature, *name)) {
        choice = *name;
        if (actorMe) {
            apply(*actorMe, *entry);
        }
    }
}

void EditorChapterManager::OnScrollSnapHairType(int page) {
    OnPage(page, pageHairType, snapHairType.Get(), "Page: ", chooseHairType, &StoryBook::GetHairType,
           "hair style", [](ActorControl& rig, const HairType& hair) { rig.SetHair(hair); });
}

// The choice keeps the catalogue id, but the rig is dressed by the entry's `name`; the two must
// not be swapped.
void EditorChapterManager::OnScrollSnapClothesType(int page) {
    OnPage(page, pageClothes, snapClothesType.Get(), "PageC: ", chooseClothesType, &StoryBook::GetClothesType,
           "outfit", [](ActorControl& rig, const ClothesType& clothes) { rig.SetClothes(clothes.name); });
}

void EditorChapterManager::OnScrollSnapHairAccessories(int page) {
    OnPage(page, pageAccessories, snapHairAccessories.Get(), "PageA: ", chooseHairAccessories,
           &StoryBook::GetHairAccessories, "accessory",
           [](ActorControl& rig, const HairAccessories& accessory) { rig.SetAccessories(accessory); });
}

// A colour slot was tapped: the colour named by the slot is the choice, shown on the rig.
void EditorChapterManager::PickColour(const engine::Button* button, std::string& choice,
                                      const MyColor* (StoryBook::*lookup)(std::string_view) const,
                                      std::string_view feature, void (ActorControl::*apply)(const MyColor&)) {
    // Nothing is remembered between taps, so tapping the same slot again applies its colour again.
    // The id is the name of the button's own object, which FillSlot gave it.
    const StoryBook* book = GlobalVariables::storyBook.get();
    if (!button || !book) {
        return;
    }
    const std::string& id = button->Owner().Name();
    if (const MyColor* colour = Chosen((book->*lookup)(id), feature, id)) {
        choice = id;
        if (actorMe) {
            (actorMe.Get()->*apply)(*colour);
        }
    }
}

// Skin, wing and hair colours all have the type MyColor, so the compiler cannot notice a lookup
// paired with the setter or choice of another feature. Keep the three arguments of each picker
// together.
void EditorChapterManager::ColorPickerSkin(engine::Button* button) {
    PickColour(button, chooseSkinColor, &StoryBook::GetSkinColor, "skin colour", &ActorControl::SetSkinColor);
}

void EditorChapterManager::ColorPickerWings(engine::Button* button) {
    PickColour(button, chooseWingsColor, &StoryBook::GetWingsColor, "wing colour",
               &ActorControl::SetWingsColor);
}

void EditorChapterManager::ColorPickerHair(engine::Button* button) {
    PickColour(button, chooseHairColor, &StoryBook::GetHairColor, "hair colour", &ActorControl::SetHairColor);
}

// Writes all six settings, including those left untouched, which simply get back the key that
// SetStartParameter loaded.
void EditorChapterManager::SetAllParamOK() {
    GlobalVariables::SetAvatartHairType(chooseHairType);
    GlobalVariables::SetAvatarSkinColor(chooseSkinColor);
    GlobalVariables::SetAvatartHairColor(chooseHairColor);
    GlobalVariables::SetAvatartClothesType(chooseClothesType);
    GlobalVariables::SetAvatartHairAccessories(chooseHairAccessories);
    GlobalVariables::SetAvatarWingsColor(chooseWingsColor);
}

// The text is stored exactly as it stands, with no trimming or test for emptiness. An object with
// neither kind of text leaves both the stored name and the label unchanged.
void EditorChapterManager::SetMyAvatarName(engine::Object* field) {
    if (!field) {
        Log::Error("EditorChapterManager.SetMyAvatarName: no name field given");
        return;
    }
    if (const auto* input = field->GetComponent<engine::InputField>()) {
        GlobalVariables::SetMyAvatartName(input->GetText());
    } else if (const auto* text = field->GetComponent<engine::Text>()) {
        GlobalVariables::SetMyAvatartName(text->GetText());
    } else {
        Log::Error("EditorChapterManager.SetMyAvatarName: \"{}\" holds no text", field->Path());
        return;
    }
    // Has to follow the store, because the label is filled from the global and not from the field.
    SetBtnMyAvatarName();
}

void EditorChapterManager::SetBtnMyAvatarName() {
    if (textMyAvatarName) {
        textMyAvatarName->SetText(GlobalVariables::strMyAvatarName);
    }
}

// Of the three remembered pages only pageHairType can be set from outside; the other two start at
// the 0 given in the class.
void EditorChapterManager::RegisterSettings(engine::SettingTable& table) {
    table.Add("snapHairType", &EditorChapterManager::snapHairType);
    table.Add("snapHairColor", &EditorChapterManager::snapHairColor);
    table.Add("snapSkinColor", &EditorChapterManager::snapSkinColor);
    table.Add("snapWingsColor", &EditorChapterManager::snapWingsColor);
    table.Add("snapClothesType", &EditorChapterManager::snapClothesType);
    table.Add("snapHairAccessories", &EditorChapterManager::snapHairAccessories);
    table.Add("hairVivid", &EditorChapterManager::hairVivid);
    table.Add("hairHard", &EditorChapterManager::hairHard);
    table.Add("actorMe", &EditorChapterManager::actorMe);
    table.Add("btnReset", &EditorChapterManager::btnReset);
    table.Add("textMyAvatarName", &EditorChapterManager::textMyAvatarName);
    table.Add("pageHairType", &EditorChapterManager::pageHairType);
}

// Besides the handlers for the scene, this must keep the three StartSet methods, which
// SetStartParameter calls by name.
void EditorChapterManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("OnScrollSnapHairType", &EditorChapterManager::OnScrollSnapHairType);
    table.Add("OnScrollSnapClothesType", &EditorChapterManager::OnScrollSnapClothesType);
    table.Add("OnScrollSnapHairAccessories", &EditorChapterManager::OnScrollSnapHairAccessories);
    table.Add("ColorPickerHair", &EditorChapterManager::ColorPickerHair);
    table.Add("ColorPickerSkin", &EditorChapterManager::ColorPickerSkin);
    table.Add("ColorPickerWings", &EditorChapterManager::ColorPickerWings);
    table.Add("StartSetHairType", &EditorChapterManager::StartSetHairType);
    table.Add("StartSetClothesType", &EditorChapterManager::StartSetClothesType);
    table.Add("StartSetHairAccessories", &EditorChapterManager::StartSetHairAccessories);
    table.Add("SetAllParamOK", &EditorChapterManager::SetAllParamOK);
    table.Add("SetMyAvatarName", &EditorChapterManager::SetMyAvatarName);
    table.Add("SetBtnMyAvatarName", &EditorChapterManager::SetBtnMyAvatarName);
    table.Add("SetStartParameter", &EditorChapterManager::SetStartParameter);
}

}  // namespace TemplateStory
