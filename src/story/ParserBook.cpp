// The readers of the book file, the actor names and the avatar catalogue. A bad entry gets one
// error line "<file>:<line>: <what is wrong>" and is skipped where it cannot be used; the rest of
// the file loads.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/XmlDocument.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"

namespace TemplateStory {

namespace {

using platform::XmlDocument;
using Status = GlobalEnum::ChapterStatus;

template <typename... Args>
void Report(const XmlDocument& doc, pugi::xml_node node, fmt::format_string<Args...> format, Args&&... args) {
    doc.Report(node, format, std::forward<Args>(args)...);
}

std::optional<XmlDocument> LoadContent(const char* file) {
    return XmlDocument::Load(*platform::Services::Current().resources, GlobalVariables::projectName + file,
                             XmlDocument::Blanks::Keep);
}

// Whether a node's or an attribute's name ("" for a text node) is `expected`: most names differ
// at their first character, which is tested before any call.
bool SameName(const char* name, const char* expected) {
    return name[0] == expected[0] && std::strcmp(name, expected) == 0;
}

// The same for a name known when compiling: unrolled, without a call.
template <std::size_t Size>
bool NameIs(const char* name, const char (&expected)[Size]) {
    for (std::size_t i = 0; i + 1 < Size; ++i) {
        if (name[i] != expected[i]) {
            return false;  // a shorter name stops here at its NUL
        }
    }
    return name[Size - 1] == '\0';
}

// Calls `visit` for each child of `parent` named `name`, in document order: one walk over the
// children, names compared in place.
template <typename Name, typename Visit>
void ForEachChild(pugi::xml_node parent, const Name& name, Visit&& visit) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        bool named;
        if constexpr (std::is_array_v<Name>) {
            named = NameIs(child.name(), name);
        } else {
            named = SameName(child.name(), name);
        }
        if (named) {
            visit(child);
        }
    }
}

// The children of `parent` named `name` into `into` (replacing what it held), so that their
// records can be reserved before they are built.
template <std::size_t Size>
void CollectChildren(pugi::xml_node parent, const char (&name)[Size], std::vector<pugi::xml_node>& into) {
    into.clear();
    ForEachChild(parent, name, [&](pugi::xml_node child) { into.push_back(child); });
}

// The values of the attributes `names` of `node`, null where absent, in one pass over its
// attributes: each lookup by name would walk them from the first. Of a repeated attribute the
// first counts, as with pugixml's own lookup.
template <std::size_t N>
std::array<const char*, N> Attributes(pugi::xml_node node, const char* const (&names)[N]) {
    std::array<const char*, N> values{};
    std::size_t missing = N;
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        for (std::size_t i = 0; i < N; ++i) {
            if (values[i] == nullptr && SameName(name, names[i])) {
                values[i] = attribute.value();
                --missing;
                break;
            }
        }
        if (missing == 0) {
            break;
        }
    }
    return values;
}

// A required attribute's value as found by Attributes; none, after a report, when it is missing.
std::optional<std::string_view> Required(const XmlDocument& doc, pugi::xml_node node, const char* name,
                                         const char* value) {
    if (value == nullptr) {
        Report(doc, node, "<{}> has no \"{}\" attribute", node.name(), name);
        return std::nullopt;
    }
    return std::string_view(value);
}

// A required attribute's value; none, after a report, when the attribute is missing. For one
// attribute pugixml's own lookup is the cheaper walk: its comparisons stay inside the library.
std::optional<std::string_view> Required(const XmlDocument& doc, pugi::xml_node node, const char* name) {
    pugi::xml_attribute attribute = node.attribute(name);
    return Required(doc, node, name, attribute ? attribute.value() : nullptr);
}

// A required integer attribute; none, after a report, when it is missing or not an integer.
std::optional<int> RequiredInt(const XmlDocument& doc, pugi::xml_node node, const char* name,
                               const char* value) {
    std::optional<std::string_view> text = Required(doc, node, name, value);
    if (!text) {
        return std::nullopt;
    }
    // Most values are a few plain digits, read here; anything else takes the full rules.
    std::optional<int> number;
    if (!text->empty() && text->size() <= 4 &&
        std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int value = 0;
        for (char c : *text) {
            value = value * 10 + (c - '0');
        }
        number = value;
    } else {
        number = platform::ParseInt(*text);
    }
    if (!number) {
        Report(doc, node, "\"{}\" of <{}> is not an integer: \"{}\"", name, node.name(), *text);
    }
    return number;
}

// Whether no byte of `name` lies below '0' or is '\\': then it holds no separator, no dot and no
// NUL, as nearly every name (letters, digits, '_'). Eight bytes at a time.
bool OnlyNameBytes(std::string_view name) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t block;
        std::memcpy(&block, name.data() + i, 8);
        std::uint64_t below = (block - kOnes * '0') & ~block & kHigh;  // a byte under '0'
        std::uint64_t slashes = block ^ (kOnes * '\\');
        if ((below | ((slashes - kOnes) & ~slashes & kHigh)) != 0) {
            return false;
        }
    }
    for (; i < name.size(); ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        if (c < '0' || c == '\\') {
            return false;
        }
    }
    return true;
}

// Chapter and scene names become folders and files of resource paths: no separator, no "..",
// no NUL. Every scene name of the book goes through it, so the common case is tested first.
bool IsSafePathSegment(std::string_view name) {
    if (OnlyNameBytes(name)) {
        return true;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '/' || c == '\\' || c == '\0' || (c == '.' && i > 0 && name[i - 1] == '.')) {
            return false;
        }
    }
    return true;
}

// An upper bound for reserving: every child element, whatever its name, without comparing names.
std::size_t ChildCount(pugi::xml_node node) {
    std::size_t count = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        count += child.type() == pugi::node_element;
    }
    return count;
}

// How many closing scenes the final letter of a chapter's last scene asks for.
std::size_t ClosingScenes(std::string_view lastScene) {
    switch (lastScene.empty() ? '\0' : lastScene.back()) {
        case 'd':
            return 4;
        case 'c':
            return 3;
        case 'b':
            return 2;
        default:
            return 1;
    }
}

// The `lang` children of `parent` into `into` (code -> text); with `shapeRightToLeft` the "_ar"
// and "_ir" texts are shaped for right-to-left display. `nodes` is scratch room.
void ReadLanguages(const XmlDocument& doc, pugi::xml_node parent, OrderedMap<std::string>& into,
                   bool shapeRightToLeft, std::vector<pugi::xml_node>& nodes) {
    CollectChildren(parent, "lang", nodes);
    into.reserve(into.size() + nodes.size());
    for (pugi::xml_node lang : nodes) {
        std::optional<std::string_view> code = Required(doc, lang, "langauge");
        if (!code) {
            continue;
        }
        std::string* text = into.TryEmplace(*code);
        if (text == nullptr) {
            Report(doc, lang, "language \"{}\" is given twice", *code);
            continue;
        }
        platform::ReadInnerText(lang, *text);
        if (shapeRightToLeft && (*code == "_ar" || *code == "_ir")) {
            *text = platform::text::Shape(*text, false, false);
        }
    }
}

// The chapter's `scene` children into its scene list, each built where it lies. `nodes` is
// scratch room.
void ReadScenes(const XmlDocument& doc, pugi::xml_node element, StoryChapter& chapter,
                std::vector<pugi::xml_node>& nodes) {
    CollectChildren(element, "scene", nodes);
    std::vector<StoryScene>& scenes = chapter.listStoryScene;
    scenes.reserve(nodes.size());
    for (pugi::xml_node node : nodes) {
        std::optional<std::string_view> name = Required(doc, node, "name");
        if (!name) {
            continue;
        }
        if (!IsSafePathSegment(*name)) {
            Report(doc, node, "scene name \"{}\" must not contain a path separator or \"..\"", *name);
            continue;
        }
        scenes.emplace_back(chapter.name, *name);
    }
}

// Marks the closing scenes by the last scene's final letter, and the opening scene.
void MarkFirstAndLast(const XmlDocument& doc, pugi::xml_node element, StoryChapter& chapter) {
    std::vector<StoryScene>& scenes = chapter.listStoryScene;
    if (scenes.empty()) {
        Report(doc, element, "chapter \"{}\" has no scenes", chapter.name);
        return;
    }
    std::size_t closing = ClosingScenes(scenes.back().nameScene);
    if (scenes.size() < closing) {
        Report(doc, element,
               "chapter \"{}\" ends in \"{}\", which needs {} closing scenes, but has {} scenes",
               chapter.name, scenes.back().nameScene, closing, scenes.size());
        closing = scenes.size();
    }
    for (std::size_t i = scenes.size() - closing; i < scenes.size(); ++i) {
        scenes[i].isLast = true;
    }
    scenes.front().isFirst = true;
}

void ReadPromotionLinks(const XmlDocument& doc, pugi::xml_node element, StoryChapter& chapter) {
    for (auto [child, link] :
         {std::pair{"linkgp", &chapter.linkgp}, std::pair{"linkios", &chapter.linkios}}) {
        pugi::xml_node node = element.child(child);
        if (!node) {
            Report(doc, element, "promotion \"{}\" has no <{}>", chapter.name, child);
        } else if (std::optional<std::string_view> url = Required(doc, node, "url")) {
            *link = *url;
        }
    }
}

// One chapter element into `chapter`; false when it cannot be used. `index` is the position it
// takes in the book; `nodes` is scratch room.
bool ReadChapter(const XmlDocument& doc, pugi::xml_node element, std::size_t index, StoryBook& book,
                 StoryChapter& chapter, std::vector<pugi::xml_node>& nodes) {
    auto [nameValue, stateValue] = Attributes(element, {"name", "state"});
    std::optional<std::string_view> name = Required(doc, element, "name", nameValue);
    std::optional<std::string_view> stateName =
        name ? Required(doc, element, "state", stateValue) : std::nullopt;
    if (!stateName) {
        return false;
    }
    chapter.name = *name;
    int fileState = GlobalEnum::GetEnumType<Status>(*stateName);
    if (fileState != static_cast<int>(Status::Promotion)) {
        if (!IsSafePathSegment(chapter.name)) {
            Report(doc, element, "chapter name \"{}\" must not contain a path separator or \"..\"",
                   chapter.name);
            return false;
        }
        char digits[24];
        std::size_t length = std::to_chars(digits, digits + sizeof(digits), index + 1).ptr - digits;
        if (chapter.name != std::string_view(digits, length)) {
            Report(doc, element, "chapter name \"{}\" should be {}, its position in the book", chapter.name,
                   index + 1);
        }
    }
    if (pugi::xml_node titles = element.child("nameLanguages")) {
        ReadLanguages(doc, titles, chapter.dicNameLanguages, false, nodes);
    } else {
        Report(doc, element, "chapter \"{}\" has no <nameLanguages>", chapter.name);
    }
    if (fileState == static_cast<int>(Status::Promotion)) {
        chapter.state = Status::Promotion;
        ReadPromotionLinks(doc, element, chapter);
        return true;
    }
    // Saved statuses are keyed by the position the cursor and the chapter list use.
    int saved = GlobalVariables::GetChapterStatus(static_cast<int>(index));
    if (saved > static_cast<int>(Status::Promotion)) {
        platform::Log::Error(
            "ChapterStatus_{} holds {}, which is no chapter status; \"{}\" keeps the book's state", index,
            saved, chapter.name);
        saved = -1;
    }
    chapter.state = static_cast<Status>(saved >= 0 ? saved : fileState);
    ReadScenes(doc, element, chapter, nodes);
    if (fileState == static_cast<int>(Status::End)) {
        return true;
    }
    ++book.numberOfStoryChapter;
    MarkFirstAndLast(doc, element, chapter);
    return true;
}

// A flag of an actor: "1" is true and anything else false, so a bad value is reported and the
// actor still loads.
bool ReadFlag(const XmlDocument& doc, pugi::xml_node element, const char* name, const char* value) {
    return RequiredInt(doc, element, name, value) == 1;
}

std::optional<ActorData> ReadActor(const XmlDocument& doc, pugi::xml_node element) {
    auto [nameValue, textureValue, anima2DValue, textOnMeValue] =
        Attributes(element, {"name", "texture", "isAnima2D", "isTextOnMe"});
    std::optional<std::string_view> name = Required(doc, element, "name", nameValue);
    std::optional<std::string_view> texture =
        name ? Required(doc, element, "texture", textureValue) : std::nullopt;
    if (!texture) {
        return std::nullopt;
    }
    int isAnima2D = ReadFlag(doc, element, "isAnima2D", anima2DValue) ? 1 : 0;
    int isTextOnMe = ReadFlag(doc, element, "isTextOnMe", textOnMeValue) ? 1 : 0;
    ActorData actor(std::string(*name), std::string(*texture), isAnima2D, isTextOnMe);
    actor.dicEmoParameter.reserve(ChildCount(element));
    ForEachChild(element, "emotion", [&](pugi::xml_node emotion) {
        std::optional<std::string_view> emotionName = Required(doc, emotion, "name");
        if (!emotionName) {
            return;
        }
        std::vector<std::string> layers;
        layers.reserve(ChildCount(emotion));
        ForEachChild(emotion, "layer", [&](pugi::xml_node layer) {
            if (std::optional<std::string_view> layerName = Required(doc, layer, "name")) {
                layers.emplace_back(*layerName);
            }
        });
        if (!actor.dicEmoParameter.Insert(std::string(*emotionName), std::move(layers))) {
            Report(doc, emotion, "actor \"{}\" has emotion \"{}\" twice", actor.name, *emotionName);
        }
    });
    return actor;
}

// Every item of every group element `group` of the catalogue, converted and added in order.
template <typename Entry>
void ReadGroup(const XmlDocument& doc, const char* group, const char* item,
               std::optional<Entry> (*convert)(const XmlDocument&, pugi::xml_node),
               bool (StoryBook::*add)(Entry), StoryBook& book) {
    ForEachChild(doc.Root(), group, [&](pugi::xml_node groupNode) {
        ForEachChild(groupNode, item, [&](pugi::xml_node node) {
            std::optional<Entry> entry = convert(doc, node);
            if (entry && !(book.*add)(std::move(*entry))) {
                Report(doc, node, "id \"{}\" is given twice in <{}>", node.attribute("id").value(), group);
            }
        });
    });
}

StoryBook& CurrentBook() {
    if (!GlobalVariables::storyBook) {
        GlobalVariables::storyBook = std::make_unique<StoryBook>();
    }
    return *GlobalVariables::storyBook;
}

}  // namespace

void Parser::ReadXMLBook() {
    CurrentBook();
    if (std::optional<XmlDocument> doc = LoadContent("/XML/StoryBook")) {
        ReadXMLBook(*doc);
    }
}

void Parser::ReadXMLBook(const XmlDocument& doc) {
    StoryBook& book = CurrentBook();
    // One walk over the root finds both kinds; the actors are read after every chapter.
    std::vector<pugi::xml_node> chapters, actors, nodes;
    for (pugi::xml_node child = doc.Root().first_child(); child; child = child.next_sibling()) {
        const char* name = child.name();
        if (NameIs(name, "chapter")) {
            chapters.push_back(child);
        } else if (NameIs(name, "actor")) {
            actors.push_back(child);
        }
    }
    book.listChapter.reserve(book.listChapter.size() + chapters.size());
    for (pugi::xml_node element : chapters) {
        std::size_t index = book.listChapter.size();
        if (!ReadChapter(doc, element, index, book, book.listChapter.emplace_back(), nodes)) {
            book.listChapter.pop_back();
        }
    }
    for (pugi::xml_node element : actors) {
        std::optional<ActorData> actor = ReadActor(doc, element);
        if (!actor) {
            continue;
        }
        std::string name = actor->name;  // copied first: argument order is unspecified
        if (!book.dicActorsData.Insert(name, std::move(*actor))) {
            Report(doc, element, "actor \"{}\" is given twice", name);
        }
    }
    platform::Log::Info("+ Number of Story chapter + {}", book.numberOfStoryChapter);
    platform::Log::Info("+ Finished ReadXMLBook + {} : {}", book.listChapter.size(),
                        book.dicActorsData.size());
}

void Parser::ReadActorNames() {
    GlobalVariables::actorNamesByLang = {};
    if (std::optional<XmlDocument> doc = LoadContent("/XML/ActorNames")) {
        ReadActorNames(*doc);
    }
}

void Parser::ReadActorNames(const XmlDocument& doc) {
    GlobalVariables::actorNamesByLang = {};
    pugi::xml_node actors = doc.Root().child("actors");
    if (!actors) {
        Report(doc, doc.Root(), "the actor names file has no <actors> element");
        return;
    }
    std::vector<pugi::xml_node> named, nodes;
    CollectChildren(actors, "actor", named);
    GlobalVariables::actorNamesByLang.reserve(named.size());
    for (pugi::xml_node actor : named) {
        std::optional<std::string_view> name = Required(doc, actor, "name");
        if (!name) {
            continue;
        }
        if (OrderedMap<std::string>* names = GlobalVariables::actorNamesByLang.TryEmplace(*name)) {
            ReadLanguages(doc, actor, *names, true, nodes);
            continue;
        }
        OrderedMap<std::string> repeated;  // read all the same, for the reports of its entries
        ReadLanguages(doc, actor, repeated, true, nodes);
        Report(doc, actor, "actor \"{}\" is given twice", *name);
    }
}

void Parser::ReadEditorCharacter() {
    CurrentBook();
    if (std::optional<XmlDocument> doc = LoadContent("/XML/EditorCharacter")) {
        ReadEditorCharacter(*doc);
    }
}

void Parser::ReadEditorCharacter(const XmlDocument& doc) {
    StoryBook& book = CurrentBook();
    ReadGroup<MyColor>(doc, "colorSkin", "color", GetMyColor, &StoryBook::AddSkinColor, book);
    ReadGroup<MyColor>(doc, "colorWings", "color", GetMyColor, &StoryBook::AddWingsColor, book);
    ReadGroup<MyColor>(doc, "colorHair", "color", GetMyColor, &StoryBook::AddHairColor, book);
    ReadGroup<HairType>(doc, "hairType", "hair", GetHairType, &StoryBook::AddHairType, book);
    ReadGroup<ClothesType>(doc, "clothesType", "clothes", GetClothesType, &StoryBook::AddClothesType, book);
    ReadGroup<HairAccessories>(doc, "hairAccessories", "accessories", GetHairAccessories,
                               &StoryBook::AddHairAccessories, book);
}

std::optional<ActorData> Parser::ReadTestActor() {
    std::optional<XmlDocument> doc = LoadContent("/XML/CharacterEmotions");
    if (!doc) {
        return std::nullopt;
    }
    pugi::xml_node actor = doc->Root().child("actor");
    return actor ? ReadActor(*doc, actor) : std::nullopt;
}

std::optional<MyColor> Parser::GetMyColor(const XmlDocument& doc, pugi::xml_node element) {
    auto [idValue, red, green, blue, shader] = Attributes(element, {"id", "red", "green", "blue", "shader"});
    std::optional<std::string_view> id = Required(doc, element, "id", idValue);
    if (!id) {
        return std::nullopt;
    }
    int rgb[3] = {};
    const char* names[3] = {"red", "green", "blue"};
    const char* values[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        std::optional<int> value = RequiredInt(doc, element, names[i], values[i]);
        if (!value) {
            return std::nullopt;
        }
        if (*value < 0 || *value > 255) {
            Report(doc, element, "\"{}\" of <color> must lie in 0..255: {}", names[i], *value);
            return std::nullopt;
        }
        rgb[i] = *value;
    }
    MyColor color(std::string(*id), rgb[0], rgb[1], rgb[2]);
    if (shader != nullptr) {
        color.shader = shader;
    }
    return color;
}

std::optional<HairType> Parser::GetHairType(const XmlDocument& doc, pugi::xml_node element) {
    auto [idValue, backValue, frontValue, middleValue] =
        Attributes(element, {"id", "back", "front", "middle"});
    std::optional<std::string_view> id = Required(doc, element, "id", idValue);
    std::optional<std::string_view> back = id ? Required(doc, element, "back", backValue) : std::nullopt;
    std::optional<std::string_view> front = back ? Required(doc, element, "front", frontValue) : std::nullopt;
    std::optional<std::string_view> middle =
        front ? Required(doc, element, "middle", middleValue) : std::nullopt;
    if (!middle) {
        return std::nullopt;
    }
    return HairType(std::string(*id), std::string(*back), std::string(*front), std::string(*middle));
}

std::optional<ClothesType> Parser::GetClothesType(const XmlDocument& doc, pugi::xml_node element) {
    auto [idValue, nameValue] = Attributes(element, {"id", "name"});
    std::optional<std::string_view> id = Required(doc, element, "id", idValue);
    std::optional<std::string_view> name = id ? Required(doc, element, "name", nameValue) : std::nullopt;
    if (!name) {
        return std::nullopt;
    }
    return ClothesType(std::string(*id), std::string(*name));
}

std::optional<HairAccessories> Parser::GetHairAccessories(const XmlDocument& doc, pugi::xml_node element) {
    auto [idValue, nameValue] = Attributes(element, {"id", "name"});
    std::optional<std::string_view> id = Required(doc, element, "id", idValue);
    std::optional<std::string_view> name = id ? Required(doc, element, "name", nameValue) : std::nullopt;
    if (!name) {
        return std::nullopt;
    }
    return HairAccessories(std::string(*id), std::string(*name));
}

}  // namespace TemplateStory
