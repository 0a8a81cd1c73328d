/*
 * Writes a small avatar editor as a layout, loads it on demand and turns its state into short
 * strings that tests can compare. The constructor installs a new global story book and writes the
 * layout but doesn't load it. A test then fills the book's catalogue and calls Load, which sets
 * the current chapter and scene before the layout is opened, because the editor and the rig read
 * both while they start. After that the lookups and the log filters read the live objects and the
 * log of the same game.
 */
#include "actors/EditorScene.h"

#include <fmt/format.h>

#include <stdexcept>

#include "actors/ActorControl.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "progress/GlobalVariables.h"

namespace testsupport {

using namespace TemplateStory;

namespace {

// Replaces the global book and returns a reference into it, which stays good until the global is
// replaced again. The member order in the header matters: the game is built first, with its fresh
// holders, and the book is put in afterwards.
StoryBook& FreshBook() {
    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    ActorData me("Me", "actor_me", 1, 1);
    me.dicEmoParameter.Insert("Neutral", {"Face_Neutral"});
    GlobalVariables::storyBook->dicActorsData.Insert("Me", me);
    return *GlobalVariables::storyBook;
}

// The one page here is the template. Its label reads "?", so a page that was never filled can be
// told from a numbered one.
std::string EntryList(const std::string& name, const std::string& handlerless = "") {
    return fmt::format(R"(<Object name="{0}" width="800"><Component type="PageSnapList"/>{1}
  <Object name="List"><Object name="Item_00" x="5" rotation="3">
    <Object name="Frame"><Object name="Label"><Component type="Text" text="?"/></Object></Object>
  </Object></Object>
</Object>)",
                       name, handlerless);
}

// Takes the full path of the list, because each slot's listener has to name the slot from the root
// as the object it passes to the picker.
std::string ColourList(const std::string& name, const std::string& picker) {
    std::string slots;
    for (const char* slot : {"Slot0", "Slot1"}) {
        slots += fmt::format(R"(<Object name="{0}"><Component type="Button">
      <Listener event="onClick" target="Canvas/Panel/Editor" method="{1}" object="{2}/List/Item_00/{0}"/>
    </Component><Object name="Swatch"><Component type="Image"/></Object></Object>)",
                             slot, picker, name);
    }
    // The object itself is nested by the layout and needs the last part alone:
    // ".../Wings/WingsColor" gives "WingsColor". Without a slash, npos + 1 wraps to 0 and the
    // whole name is kept.
    const std::string leaf = name.substr(name.rfind('/') + 1);
    return fmt::format(
        R"(<Object name="{}" width="800"><Component type="PageSnapList"/><Object name="List"><Object name="Item_00">{}</Object></Object></Object>)",
        leaf, slots);
}

}  // namespace

EditorScene::EditorScene() : book(FreshBook()) {
    std::string pieces;
    for (std::string_view part : ActorControl::OutfitParts()) {
        pieces +=
            fmt::format(R"(<Object name="OUTFIT_{}"><Component type="SpriteMeshRenderer"/></Object>)", part);
    }
    const std::string editor = "Canvas/Panel/Editor";
    // The numbered places follow the argument order: 0 is the outfit pieces, 1 the editor's path,
    // 2 to 7 the six lists. An argument put in between shifts the later numbers. List 6 sits
    // inside "Wings", so hiding that object hides the wing colours with it.
    game.WriteLayout(
        "EditorCharacter",
        fmt::format(R"(<Layout>
  <Object name="Actors"><Object name="Me"><Object name="Me">
    <Component type="TemplateStory.ActorControl"/>
    <Object name="HOLDER_HairBack">
      <Object name="HairBack01"><Component type="SpriteMeshRenderer"/></Object>
      <Object name="HairBack02" active="false"><Component type="SpriteMeshRenderer"/></Object>
    </Object>
    <Object name="HOLDER_HairMiddle"/><Object name="HOLDER_HairFront"/>
    <Object name="AC_Hair"><Component type="SpriteMeshRenderer"/></Object>
    <Object name="SKIN_Head" tag="skin"><Component type="SpriteMeshRenderer"/></Object>
    <Object name="HOLDER_Wings"><Component type="SpriteMeshRenderer"/></Object>
    {0}
  </Object></Object></Object>
  <Object name="Canvas"><Object name="Panel"><Object name="Editor">
    <Component type="TemplateStory.EditorChapterManager" snapHairType="{1}/HairType" snapHairColor="{1}/HairColor"
      snapSkinColor="{1}/SkinColor" snapWingsColor="{1}/Wings/WingsColor" snapClothesType="{1}/Clothes"
      snapHairAccessories="{1}/Accessories" actorMe="Actors/Me/Me" btnReset="{1}/ButtonReset"
      textMyAvatarName="{1}/AvatarName"/>
    {2}{3}{4}{5}
    <Object name="Wings">{6}</Object>
    {7}
    <Object name="ButtonReset"><Component type="Button"/></Object>
    <Object name="AvatarName"><Component type="Text"/></Object>
    <Object name="NameField"><Component type="InputField"/></Object>
  </Object></Object></Object>
</Layout>)",
                    pieces, editor, EntryList("HairType"),
                    ColourList(editor + "/HairColor", "ColorPickerHair"),
                    ColourList(editor + "/SkinColor", "ColorPickerSkin"), EntryList("Clothes"),
                    ColourList(editor + "/Wings/WingsColor", "ColorPickerWings"), EntryList("Accessories")));
}

void EditorScene::Load(const std::string& chapter, const std::string& scene) {
    // Leaves exactly one chapter with one scene, whatever was there before, so the given pair is
    // the current place in the story.
    book.listChapter.clear();
    StoryChapter& added = book.listChapter.emplace_back();
    added.name = chapter;
    StoryScene& current = added.listStoryScene.emplace_back();
    current.nameChapter = chapter;
    current.nameScene = scene;
    book.numberOfStoryChapter = 1;
    game.Load("EditorCharacter");
}

EditorChapterManager& EditorScene::Editor() const {
    return *At("Canvas/Panel/Editor").GetComponent<EditorChapterManager>();
}

engine::Object& EditorScene::At(const std::string& path) const {
    engine::Object* object = game.engine.Find(path);
    if (object == nullptr) {
        // A mistyped path ends the test with the path in the message instead of a null
        // dereference.
        throw std::runtime_error("no object " + path);
    }
    return *object;
}

std::string EditorScene::Pages(const std::string& list) const {
    engine::Object& container = At("Canvas/Panel/Editor/" + list + "/List");
    std::string out;
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        engine::Object& page = container.Child(i);
        out += out.empty() ? "" : " ";
        // The presence of "Frame/Label" decides the form: a one-entry page is written as "4=2", a
        // colour page as "Item_00[0,1]".
        if (engine::Object* label = page.FindChild("Frame/Label")) {
            out += page.Name() + "=" + label->GetComponent<engine::Text>()->GetText();
        } else {
            // The slot's first child is expected to carry the slot's own name once the page is
            // filled; "!" marks one that doesn't. An untouched template would read "Slot0!", and
            // five colours end in "[4,-]".
            auto slot = [&](std::size_t k) {
                engine::Object& s = page.Child(k);
                return s.ActiveSelf() ? s.Name() + (s.Child(0).Name() == s.Name() ? "" : "!") : "-";
            };
            out += page.Name() + "[" + slot(0) + "," + slot(1) + "]";
        }
        out += page.ActiveSelf() ? "" : "(hidden)";
    }
    return out;
}

std::vector<std::string> EditorScene::Infos(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : game.log.Texts(platform::LogChannel::Info)) {
        // A short prefix gathers several kinds of line: "Page" finds "Page: 1" as well as "PageA:
        // 2" and "PageC: 3".
        if (line.starts_with(prefix)) {
            found.push_back(line);
        }
    }
    return found;
}

std::vector<std::string> EditorScene::Errors() const {
    return game.log.Texts(platform::LogChannel::Error);
}

}  // namespace testsupport
