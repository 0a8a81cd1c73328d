/*
 * Turns an XML scene script into story records and passes them to a sink one by one, in document
 * order. The ReadXMLScene overloads lead to the one taking a document and a sink, which picks a
 * reader by the "type" attribute; the readers fill lines, answers and responses in place.
 * BeginScene resets three static values of Parser (word total, item count, scene name) that are
 * used while items are built, so reset, build, count and hand-over must keep that order. An item
 * is out of reach once the sink has it, so what depends on later items is worked out beforehand.
 */
#include <algorithm>
#include <utility>

#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/XmlDocument.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "story/ParserWordCount.h"

namespace TemplateStory {

using platform::Log;
using Type = GlobalEnum::StoryItemType;

namespace {

// Element and attribute names are short; comparing them here saves a library call per node.
bool Named(const char* name, std::string_view expected) {
    // A name shorter than `expected` stops here too, since its terminating NUL differs from the
    // expected character: "line" against "lines" fails at the fifth, and nothing past the NUL is
    // read.
    for (char c : expected) {
        if (*name++ != c) {
            return false;
        }
    }
    return *name == '\0';
}

// The children of `element` named `name`, in order.
template <typename Visit>
void ForEachChild(pugi::xml_node element, std::string_view name, Visit&& visit) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && Named(child.name(), name)) {
            visit(child);
        }
    }
}

std::size_t CountChildren(pugi::xml_node element, std::string_view name) {
    std::size_t count = 0;
    ForEachChild(element, name, [&](pugi::xml_node) { ++count; });
    return count;
}

// The value of an enumeration's name, compared in place; a name that is none of them goes
// through GetEnumType, which reports it.
template <typename E>
int EnumValue(const char* text) {
    std::span<const std::string_view> names = GlobalEnum::Names<E>();
    // The position in Names is returned as the enumerator's value, so that list has to follow the
    // enumerators' numbering from 0.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (Named(text, names[i])) {
            return static_cast<int>(i);
        }
    }
    return GlobalEnum::GetEnumType<E>(text);
}

// Splits at '#' and adds the pieces behind the actions already there. Empty pieces count: "a##b"
// gives three actions, "a#" two and an empty value one, each built from the piece's text.
void AppendActions(std::string_view value, std::vector<ActionStory>& actions) {
    actions.reserve(actions.size() + 1 + std::count(value.begin(), value.end(), '#'));
    while (true) {
        std::size_t hash = value.find('#');
        actions.emplace_back(value.substr(0, hash));
        if (hash == std::string_view::npos) {
            return;
        }
        value.remove_prefix(hash + 1);
    }
}

void ReportMissing(const platform::XmlDocument& doc, pugi::xml_node element, std::string_view attribute) {
    doc.Report(element, "<{}> without the attribute \"{}\"", element.name(), attribute);
}

// A decimal integer with optional surrounding white space and sign; otherwise reported, and none.
std::optional<int> ReadInt(const platform::XmlDocument& doc, pugi::xml_node element, const char* name) {
    pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) {
        ReportMissing(doc, element, name);
        return std::nullopt;
    }
    std::optional<int> value = platform::ParseInt(attribute.value());
    if (!value && Log::Enabled(platform::LogChannel::Error)) {
        Log::Error("{}:{}: <{}>: the attribute \"{}\" is not an integer: \"{}\"", doc.Name(),
                   doc.LineOf(attribute, element), element.name(), name, attribute.value());
    }
    if (!value) {
        return std::nullopt;
    }
    return value;
}

// Fills a fresh line in place: lines are most of a script.
void ReadLine(const platform::XmlDocument& doc, pugi::xml_node element, Line& line) {
    // One pass over the attributes.
    bool hasActor = false, hasEmotion = false;
    // Attributes may come in any order. A missing actor or emotion is reported after the pass and
    // leaves the record's initial value; a missing action is normal and is not reported.
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        if (Named(name, "actor")) {
            line.actor = attribute.value();
            hasActor = true;
        } else if (Named(name, "emotion")) {
            line.emotion =
                static_cast<GlobalEnum::ActorEmotion>(EnumValue<GlobalEnum::ActorEmotion>(attribute.value()));
            hasEmotion = true;
        } else if (Named(name, "action")) {
            AppendActions(attribute.value(), line.actions);
        }
    }
    if (!hasActor) {
        ReportMissing(doc, element, "actor");
    }
    if (!hasEmotion) {
        ReportMissing(doc, element, "emotion");
    }
    platform::ReadInnerText(element, line.textLine);
    // Runs after the text has been read and adds to the scene's total, which takes in questions
    // and response lines but not answers. An empty text still adds 1; "He saw a dog" adds 3, as "
    // a " shrinks to one space and two spaces remain.
    Parser::test_sceneNumWord += CountWords(line.textLine);
}

void ReadAnswer(const platform::XmlDocument& doc, pugi::xml_node element, Answer& answer) {
    // A missing or unreadable number keeps the value the record was created with; the answer
    // itself stays in the list.
    answer.idResponse = ReadInt(doc, element, "idResponse").value_or(answer.idResponse);
    platform::ReadInnerText(element, answer.textAnswer);
    if (pugi::xml_attribute action = element.attribute("action")) {
        AppendActions(action.value(), answer.actions);
    }
}

void ReadResponse(const platform::XmlDocument& doc, pugi::xml_node element, Response& response) {
    response.index = ReadInt(doc, element, "index").value_or(response.index);
    response.listLines.reserve(CountChildren(element, "line"));
    ForEachChild(element, "line",
                 [&](pugi::xml_node child) { ReadLine(doc, child, response.listLines.emplace_back()); });
}

// Goes behind the line's own actions. For the scene "scene_12" the text is
// "AnalitcStoryItem_12_0": callers add it only while storyItemNum is 0, so the number it ends in
// is 0.
void AppendAnalytics(Line& line) {
    line.actions.emplace_back("AnalitcStoryItem_" + Parser::sceneName + "_" +
                              std::to_string(Parser::storyItemNum));
}

template <typename Block>
std::unique_ptr<Block> GetLineBlock(const platform::XmlDocument& doc, pugi::xml_node element,
                                    const char* kind) {
    auto block = std::make_unique<Block>();
    block->listLines.reserve(CountChildren(element, "line"));
    ForEachChild(element, "line", [&](pugi::xml_node child) {
        ReadLine(doc, child, block->listLines.emplace_back());
        // True just after the first line of the scene's first item: storyItemNum goes up only once
        // an item is complete, and the size is 1 only after the first line.
        if (block->listLines.size() == 1 && Parser::storyItemNum == 0) {
            AppendAnalytics(block->listLines.front());
        }
    });
    Log::Info("\t+ Finished {} + {}", kind, block->listLines.size());
    return block;
}

// The line that carries the scene-wide actions of a scene's first item; none for other kinds.
Line* AttachPoint(StoryItem& item) {
    // The type tag decides the cast, so it has to agree with the object's real class. The pointer
    // returned leads into the item and is valid only while the item and its list stay in place.
    if (item.type == Type::Narator || item.type == Type::StoryLine) {
        auto& lines = static_cast<StoryLine&>(item).listLines;
        return lines.empty() ? nullptr : &lines.front();
    }
    if (item.type == Type::Choices) {
        auto& question = static_cast<Choices&>(item).question;
        return question ? &*question : nullptr;
    }
    return nullptr;
}

// ChoicesQuest is left out, so a closing scene that opens with one gets an error from
// ReportChapterEnd instead of the actions.
bool CarriesChapterEnd(Type type) {
    return type == Type::Narator || type == Type::StoryLine || type == Type::Choices;
}

// Whether every top-level item has a type the parse goes on after, so that it reaches its end:
// only then does a closing scene's first item get the end-of-chapter actions. Quiet; the parse
// reports what it meets.
bool ReadsToTheEnd(const platform::XmlDocument& doc) {
    // Looks ahead through the whole script because the first item is handed over before the rest
    // is read. The names accepted must match the cases that do not return in ReadXMLScene's
    // switch; a type added there and not here would leave closing scenes that use it without their
    // end-of-chapter actions.
    for (pugi::xml_node element = doc.Root().child("storyItem"); element;
         element = element.next_sibling("storyItem")) {
        const char* type = element.attribute("type").value();
        if (!Named(type, "Narator") && !Named(type, "StoryLine") && !Named(type, "Choices") &&
            !Named(type, "ChoicesQuest") && !Named(type, "TheEnd")) {
            return false;
        }
    }
    return true;
}

// The end-of-chapter actions on the first item of a closing scene, given to it before it is handed
// on; whether they found a line. What stands in their way is reported once the scene is read.
bool AttachChapterEnd(const StoryScene& scene, StoryItem& first) {
    Line* line = CarriesChapterEnd(first.type) ? AttachPoint(first) : nullptr;
    if (line != nullptr) {
        line->actions.emplace_back("LoadFBVideo_" + Parser::sceneName);
        line->actions.emplace_back("Finished_" + scene.nameChapter);
    }
    return line != nullptr;
}

// Called only after the loop ran to its end. A first item of the wrong kind gets its own message;
// an empty scene has no first type or element, so it takes the second branch and is reported at
// the root.
void ReportChapterEnd(const platform::XmlDocument& doc, pugi::xml_node firstElement,
                      std::optional<Type> firstType, bool attached) {
    if (firstType && !CarriesChapterEnd(*firstType)) {
        Log::Error("Nije ni jedan od tipova: {}", GlobalEnum::Name(*firstType));
    } else if (!attached) {
        doc.Report(firstElement ? firstElement : doc.Root(),
                   "closing scene: its first item has no line to carry the end-of-chapter actions");
    }
}

// Guards the overloads that store into the scene, so a second call does not append the items
// again. Those callers then return before BeginScene, and the counters keep their previous values.
bool AlreadyParsed(const StoryScene& scene) {
    if (scene.listStoryItems.empty()) {
        return false;
    }
    Log::Info("lista je puna {}", scene.listStoryItems.size());
    return true;
}

Parser::ItemSink KeepIn(StoryScene& scene) {
    return [&scene](std::unique_ptr<StoryItem> item) { scene.listStoryItems.push_back(std::move(item)); };
}

void BeginScene(const StoryScene& scene) {
    Parser::test_sceneNumWord = 0;
    Parser::storyItemNum = 0;
    // Drops the first six characters, the length of "scene_": "scene_12" becomes "12". The size
    // test matters because substr throws when its start lies past the end of a shorter name.
    Parser::sceneName = scene.nameScene.size() > 6 ? scene.nameScene.substr(6) : std::string();
}

}  // namespace

std::string Parser::ScenePath(const StoryScene& scene) {
    // The path has no extension: project "P", chapter "C", language "L" and "scene_12" give
    // "P/XML/C/L/scene_12".
    return GlobalVariables::projectName + "/XML/" + scene.nameChapter + "/" +
           GeneralGlobalVariables::strMyLanguage + "/" + scene.nameScene;
}

void Parser::ReadXMLScene(StoryScene& scene) {
    if (AlreadyParsed(scene)) {
        return;
    }
    ReadXMLScene(scene, KeepIn(scene));
}

void Parser::ReadXMLScene(StoryScene& scene, const ItemSink& sink) {
    // The overload with a document resets again; doing it here as well clears the counters and
    // sets the name even when no file can be read.
    BeginScene(scene);
    std::string path = ScenePath(scene);
    Log::Info("---------- parsiramo : {}", scene.nameScene);
    Log::Info("PATH {}", path);
    const platform::Resources* resources = platform::Services::Current().resources;
    if (resources == nullptr) {
        Log::Error("{}.xml: no content folder to read it from", path);
        return;
    }
    // A missing or malformed file has been reported by the loader; the scene stays empty.
    if (std::optional<platform::XmlDocument> doc =
            platform::XmlDocument::Load(*resources, path, platform::XmlDocument::Blanks::KeepInElement)) {
        ReadXMLScene(scene, *doc, sink);
    }
}

void Parser::ReadXMLScene(StoryScene& scene, const platform::XmlDocument& doc) {
    if (AlreadyParsed(scene)) {
        return;
    }
    ReadXMLScene(scene, doc, KeepIn(scene));
}

void Parser::ReadXMLScene(StoryScene& scene, const platform::XmlDocument& doc, const ItemSink& sink) {
    BeginScene(scene);
    const bool chapterEnd = scene.isLast && ReadsToTheEnd(doc);
    pugi::xml_node firstElement;
    std::optional<Type> firstType;
    bool attached = false;
    for (pugi::xml_node element = doc.Root().child("storyItem"); element;
         element = element.next_sibling("storyItem")) {
        pugi::xml_attribute typeAttribute = element.attribute("type");
        if (!typeAttribute) {
            // Items already passed on stay with the sink; the return skips the summary and the
            // chapter-end report.
            ReportMissing(doc, element, "type");
            return;
        }
        std::string_view typeText = typeAttribute.value();
        std::unique_ptr<StoryItem> item;
        switch (static_cast<Type>(EnumValue<Type>(typeAttribute.value()))) {
            case Type::Narator:
                item = GetNarator(doc, element);
                break;
            case Type::StoryLine:
                item = GetStoryLine(doc, element);
                break;
            case Type::Choices:
                item = GetChoices(doc, element);
                break;
            case Type::ChoicesQuest:
                item = GetChoices(doc, element);
                // Shares the reader and layout of Choices; the tag is changed before the first
                // item's type is noted below, so that CarriesChapterEnd sees the final kind.
                item->type = Type::ChoicesQuest;
                break;
            case Type::TheEnd:
                Log::Info("Preskacemo THE END, sekciju, ipak nam nije potrebna");
                // The skipped element is neither counted nor taken as the first item, which keeps
                // item numbers in step with the list SceneLocator builds.
                continue;
            default:
                Log::Error("Nije ni jedan od tipova: {}", typeText);
                return;
        }
        if (!firstElement) {
            firstElement = element;
            firstType = item->type;
            // The actions go in before the sink takes the item; afterwards `item` is empty.
            attached = chapterEnd && AttachChapterEnd(scene, *item);
        }
        // Raised after the item is built, so the first one sees 0, and before the sink runs, so a
        // sink that looks at it finds its item included.
        ++storyItemNum;
        sink(std::move(item));
    }
    if (Log::Enabled(platform::LogChannel::Info)) {
        const std::string dashes(70, '-');
        Log::Info("+ Finished ReadXMLScene + {}", storyItemNum);
        Log::Info(dashes);
        Log::Info("--------------------   {}   ---------------", sceneName);
        Log::Info(dashes);
        Log::Info("+ Num of words = {}", test_sceneNumWord);
    }
    if (scene.isLast) {
        ReportChapterEnd(doc, firstElement, firstType, attached);
    }
}

Line Parser::GetLine(const platform::XmlDocument& doc, pugi::xml_node element) {
    Line line;
    ReadLine(doc, element, line);
    return line;
}

Answer Parser::GetAnswer(const platform::XmlDocument& doc, pugi::xml_node element) {
    Answer answer;
    ReadAnswer(doc, element, answer);
    return answer;
}

Response Parser::GetResponse(const platform::XmlDocument& doc, pugi::xml_node element) {
    Response response;
    ReadResponse(doc, element, response);
    return response;
}

// Depends on storyItemNum and sceneName as they stand: with the count at 0 the first line receives
// the analytics action.
std::unique_ptr<Narator> Parser::GetNarator(const platform::XmlDocument& doc, pugi::xml_node element) {
    return GetLineBlock<Narator>(doc, element, "Narator");
}

std::unique_ptr<StoryLine> Parser::GetStoryLine(const platform::XmlDocument& doc, pugi::xml_node element) {
    return GetLineBlock<StoryLine>(doc, element, "StoryLine");
}

std::unique_ptr<Choices> Parser::GetChoices(const platform::XmlDocument& doc, pugi::xml_node element) {
    auto choices = std::make_unique<Choices>();
    // One pass finds the question and sizes both lists.
    pugi::xml_node question;
    std::size_t responses = 0, answers = 0;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        const char* name = child.name();
        if (Named(name, "storyItem")) {
            ++responses;
        } else if (Named(name, "answer")) {
            ++answers;
        } else if (!question && Named(name, "question")) {
            question = child;
        }
    }
    if (question) {
        ReadLine(doc, question, choices->question.emplace());
        if (storyItemNum == 0) {
            AppendAnalytics(*choices->question);
        }
    } else {
        doc.Report(element, "<storyItem> of a question without a <question>");
    }
    choices->listResponses.reserve(responses);
    choices->listAnswers.reserve(answers);
    ForEachChild(element, "storyItem", [&](pugi::xml_node child) {
        ReadResponse(doc, child, choices->listResponses.emplace_back());
    });
    ForEachChild(element, "answer", [&](pugi::xml_node child) {
        Answer& answer = choices->listAnswers.emplace_back();
        ReadAnswer(doc, child, answer);
        // Compares with the position in the list, not with a response's own index: with two
        // responses 0 and 1 are valid. An answer outside that range is reported and kept.
        if (answer.idResponse < 0 || static_cast<std::size_t>(answer.idResponse) >= responses) {
            Log::Error("Ne postoji responese: {}", answer.idResponse);
        }
    });
    Log::Info("\t+ Finished Choices + {} : {}", choices->listAnswers.size(), choices->listResponses.size());
    return choices;
}

}  // namespace TemplateStory
