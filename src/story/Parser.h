#pragma once
// Readers of the story's content files: the book file, the actor names, the avatar catalogue and
// the scene scripts. Bad entries are reported with file and line and skipped; the rest loads.
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "story/ActorData.h"
#include "story/StoryBook.h"

namespace platform {
class XmlDocument;
}

namespace TemplateStory {

class Parser {
public:
    // The book file: chapters (with saved statuses applied), their scenes, the actor catalogue.
    static void ReadXMLBook();
    // Replaces GlobalVariables::actorNamesByLang; "_ar" and "_ir" names are shaped.
    static void ReadActorNames();
    // Creates the book if needed and adds the avatar catalogue to it.
    static void ReadEditorCharacter();
    static std::optional<ActorData> ReadTestActor();
    // The same three readings of documents already loaded (author tools, tests, fuzzing).
    static void ReadXMLBook(const platform::XmlDocument& doc);
    static void ReadActorNames(const platform::XmlDocument& doc);
    static void ReadEditorCharacter(const platform::XmlDocument& doc);

    // One catalogue item each; none (after an error naming file and line) for a bad item.
    static std::optional<MyColor> GetMyColor(const platform::XmlDocument& doc, pugi::xml_node element);
    static std::optional<HairType> GetHairType(const platform::XmlDocument& doc, pugi::xml_node element);
    static std::optional<ClothesType> GetClothesType(const platform::XmlDocument& doc,
                                                     pugi::xml_node element);
    static std::optional<HairAccessories> GetHairAccessories(const platform::XmlDocument& doc,
                                                             pugi::xml_node element);

    // A scene's script for the current language into scene.listStoryItems; nothing when the scene
    // is already parsed.
    static void ReadXMLScene(StoryScene& scene);
    // The same reading of a script already loaded (author tools, tests).
    static void ReadXMLScene(StoryScene& scene, const platform::XmlDocument& doc);
    // Each item handed to `sink` as soon as it is read, in order, instead of kept in the scene: a
    // reader that writes items out holds one at a time. A closing scene's first item carries its
    // end-of-chapter actions when it is handed over. Reports and counts are those of a parse.
    using ItemSink = std::function<void(std::unique_ptr<StoryItem>)>;
    static void ReadXMLScene(StoryScene& scene, const ItemSink& sink);
    static void ReadXMLScene(StoryScene& scene, const platform::XmlDocument& doc, const ItemSink& sink);
    // The resource path of a scene's script in the current language.
    static std::string ScenePath(const StoryScene& scene);

    // One element of a scene script each. A missing or unreadable attribute is reported with file
    // and line, and its field keeps the record's default.
    static Line GetLine(const platform::XmlDocument& doc, pugi::xml_node element);
    static Answer GetAnswer(const platform::XmlDocument& doc, pugi::xml_node element);
    static Response GetResponse(const platform::XmlDocument& doc, pugi::xml_node element);
    static std::unique_ptr<Narator> GetNarator(const platform::XmlDocument& doc, pugi::xml_node element);
    static std::unique_ptr<StoryLine> GetStoryLine(const platform::XmlDocument& doc, pugi::xml_node element);
    static std::unique_ptr<Choices> GetChoices(const platform::XmlDocument& doc, pugi::xml_node element);

    // The scene parser's diagnostics of the last scene read.
    static inline int test_sceneNumWord = 0;
    static inline int storyItemNum = 0;
    static inline std::string sceneName;
};

}  // namespace TemplateStory
