// `templatestory book`: runs the main menu's start-up routine against a save store, as the game
// does (defaults and migration markers are written), and prints the loaded book.
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/Commands.h"
#include "app/ContentFolder.h"
#include "app/StoryStart.h"
#include "progress/GlobalVariables.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;
using namespace TemplateStory;

// Inherits the shared options so that AddCommonOptions can fill them in the same object; only the
// language is added.
struct BookOptions : AppOptions {
    std::string language;
};

// Starts from an explicit object, so an empty map prints as {} and not as null. The ordered JSON
// type keeps the keys in the map's own iteration order.
Json Strings(const OrderedMap<std::string>& map) {
    Json out = Json::object();
    for (const auto& [key, value] : map) {
        out[key] = value;
    }
    return out;
}

// Gives an array with the id inside each item. nlohmann reads a braced list as an object only when
// every element is a pair led by a string, so the item becomes an object while the four rgba
// numbers become an array. A colour without a shader gets null.
Json Colors(const OrderedMap<MyColor>& colors) {
    Json out = Json::array();
    for (const auto& [id, color] : colors) {
        out.push_back({{"id", id},
                       {"rgba", {color.col.r, color.col.g, color.col.b, color.col.a}},
                       {"shader", color.shader ? Json(*color.shader) : Json()}});
    }
    return out;
}

// Shared by the catalogues whose entries differ only in their fields: the id goes in first, then
// `fields` adds the rest, so a hair style comes out with id, back, front and side, an outfit with
// id and name.
template <typename Entry, typename Fields>
Json Entries(const OrderedMap<Entry>& map, Fields fields) {
    Json out = Json::array();
    for (const auto& [id, entry] : map) {
        Json item = {{"id", id}};
        fields(entry, item);
        out.push_back(std::move(item));
    }
    return out;
}

// The status's name, or its number when it names none (an unrecognised state in the file).
Json StateJson(GlobalEnum::ChapterStatus state) {
    // Readers of the output must expect either a string or an integer here.
    std::string_view name = GlobalEnum::Name(state);
    return name.empty() ? Json(static_cast<int>(state)) : Json(name);
}

// Builds the parts from the inside out and moves them into their parents. Besides `book` it reads
// actorNamesByLang and the player's names from GlobalVariables, so it shows the state at the time
// of the call and has to run after the start-up.
Json BookJson(const StoryBook& book, const std::vector<platform::LogCapture::Line>& log) {
    Json chapters = Json::array();
    for (const StoryChapter& chapter : book.listChapter) {
        Json scenes = Json::array();
        for (const StoryScene& scene : chapter.listStoryScene) {
            scenes.push_back(
                {{"name", scene.nameScene}, {"isFirst", scene.isFirst}, {"isLast", scene.isLast}});
        }
        chapters.push_back({{"name", chapter.name},
                            {"state", StateJson(chapter.state)},
                            {"titles", Strings(chapter.dicNameLanguages)},
                            {"linkgp", chapter.linkgp},
                            {"linkios", chapter.linkios},
                            {"scenes", std::move(scenes)}});
    }
    Json actors = Json::array();
    // The map key is not used: the item takes the actor's own name field, whereas PrintSummary
    // prints the key.
    for (const auto& [name, actor] : book.dicActorsData) {
        Json emotions = Json::object();
        for (const auto& [emotion, layers] : actor.dicEmoParameter) {
            emotions[emotion] = layers;
        }
        actors.push_back({{"name", actor.name},
                          {"texture", actor.texture},
                          {"isAnima2D", actor.isAnima2D},
                          {"isTextOnMe", actor.isTextOnMe},
                          {"emotions", std::move(emotions)}});
    }
    Json actorNames = Json::object();
    // Listed apart from the actors, by actor and then by language, so names for an actor outside
    // the catalogue show up too.
    for (const auto& [name, names] : GlobalVariables::actorNamesByLang) {
        actorNames[name] = Strings(names);
    }
    Json lines = Json::array();
    // Takes the lines of every captured channel, unlike PrintSummary, and leaves resource paths as
    // they were logged.
    for (const platform::LogCapture::Line& line : log) {
        lines.push_back({{"channel", platform::ChannelName(line.channel)}, {"text", line.text}});
    }
    return {
        {"numberOfStoryChapter", book.numberOfStoryChapter},
        {"chapters", std::move(chapters)},
        {"actors", std::move(actors)},
        {"actorNames", std::move(actorNames)},
        {"catalogues",
         {{"colorSkin", Colors(book.dicColorSkin)},
          {"colorWings", Colors(book.dicColorWings)},
          {"colorHair", Colors(book.dicColorHair)},
          {"hairType", Entries(book.dicHairType,
                               [](const HairType& hair, Json& item) {
                                   item["back"] = hair.back;
                                   item["front"] = hair.front;
                                   item["side"] = hair.side;
                               })},
          {"clothesType", Entries(book.dicClothesType, [](const ClothesType& clothes,
                                                          Json& item) { item["name"] = clothes.name; })},
          {"hairAccessories",
           Entries(book.dicHairAccessories, [](const HairAccessories& accessories,
                                               Json& item) { item["name"] = accessories.name; })}}},
        {"cursor",
         {{"chapter", book.PeekCurrentNumOfChapter()},
          {"scene", book.GetCurrentNumOfScene()},
          {"item", book.GetCurrentNumOfStoryItem()},
          {"line", book.GetCurrentNumOfLine()},
          {"answer", book.GetCurrentAnswerIndex()}}},
        {"player",
         {{"strMyName", GlobalVariables::strMyName},
          {"strMyAvatarName", GlobalVariables::strMyAvatarName},
          {"strMyChlothes", GlobalVariables::strMyChlothes},
          {"strWeponBowOnMe", GlobalVariables::strWeponBowOnMe}}},
        {"log", std::move(lines)},
    };
}

// Prints the text form. `content` serves only to name the files in the log lines from the working
// folder.
void PrintSummary(const StoryBook& book, const std::vector<platform::LogCapture::Line>& log,
                  const std::filesystem::path& content) {
    fmt::print("{} playable chapters, {} cards, {} actors\n", book.numberOfStoryChapter,
               book.listChapter.size(), book.dicActorsData.size());
    for (const StoryChapter& chapter : book.listChapter) {
        // Find gives null for a chapter without a title in the current language; the quotes then
        // stay empty.
        const std::string* title = chapter.dicNameLanguages.Find(GeneralGlobalVariables::strMyLanguage);
        fmt::print("chapter {} [{}] \"{}\"", chapter.name, GlobalEnum::Name(chapter.state),
                   title ? *title : "");
        // The JSON form has the two links for every chapter, the text form only for promotion
        // cards.
        if (chapter.state == GlobalEnum::ChapterStatus::Promotion) {
            fmt::print(" gp: {} ios: {}", chapter.linkgp, chapter.linkios);
        }
        fmt::print("\n");
        for (const StoryScene& scene : chapter.listStoryScene) {
            fmt::print("  {}{}{}\n", scene.nameScene, scene.isFirst ? " (first)" : "",
                       scene.isLast ? " (last)" : "");
        }
    }
    for (const auto& [name, actor] : book.dicActorsData) {
        // An actor with no entry here is counted as having 0 names.
        const OrderedMap<std::string>* names = GlobalVariables::actorNamesByLang.Find(name);
        fmt::print("actor {} texture {}{}{}, {} emotions, {} names\n", name, actor.texture,
                   actor.isAnima2D ? ", rigged" : "", actor.isTextOnMe ? ", text on me" : "",
                   actor.dicEmoParameter.size(), names ? names->size() : 0);
    }
    fmt::print("catalogues: {} skin, {} wings, {} hair colours, {} hair styles, {} outfits, {} accessories\n",
               book.dicColorSkin.size(), book.dicColorWings.size(), book.dicColorHair.size(),
               book.dicHairType.size(), book.dicClothesType.size(), book.dicHairAccessories.size());
    // `book` is const, so the cursor can be read here only through const members.
    fmt::print("cursor: chapter {}, scene {}, item {}, line {}, answer {}\n", book.PeekCurrentNumOfChapter(),
               book.GetCurrentNumOfScene(), book.GetCurrentNumOfStoryItem(), book.GetCurrentNumOfLine(),
               book.GetCurrentAnswerIndex());
    fmt::print("player: \"{}\", avatar \"{}\", outfit \"{}\", bow {}\n", GlobalVariables::strMyName,
               GlobalVariables::strMyAvatarName, GlobalVariables::strMyChlothes,
               GlobalVariables::strWeponBowOnMe);
    for (const platform::LogCapture::Line& line : log) {
        // Relies on the channels being declared in rising order of severity: warnings and
        // everything above pass, the rest is dropped.
        if (line.channel >= platform::LogChannel::Warning) {
            fmt::print("{}: {}\n", platform::ChannelName(line.channel), FromHere(line.text, content));
        }
    }
}

}  // namespace

void AddBookCommand(CLI::App& root) {
    // The parser keeps references to these fields and runs the callback after this function has
    // returned; the copy of the shared pointer in the callback keeps them alive.
    auto options = std::make_shared<BookOptions>();
    CLI::App* book = root.add_subcommand("book",
                                         "Run the main menu's start-up against a save store (writing what "
                                         "the game writes) and print the book");
    AddCommonOptions(*book, *options);
    book->add_option("--lang", options->language,
                     "Language of the chapter titles shown (the stored language, else _usa)");
    book->callback([options] {
        // Lives for the whole callback, so the services stay installed while the start-up runs and
        // the results are printed.
        AppContext context(*options);
        // Declared outside the inner block because it has to survive the capture.
        std::vector<platform::LogCapture::Line> log;
        {
            platform::LogCapture capture;
            StartStory(context, options->language);
            // Taken before the capture ends, so the list holds what was logged during StartStory
            // and nothing from KeepWrites or the printing.
            log = capture.Lines();
        }
        KeepWrites(context);
        // Printed as loaded: reading the cursor must not write the store beyond what the start-up wrote.
        const StoryBook& loaded = *GlobalVariables::storyBook;
        if (options->json) {
            // Content files are not checked for UTF-8; a bad byte prints as U+FFFD.
            fmt::print("{}\n", BookJson(loaded, log).dump(2, ' ', false, Json::error_handler_t::replace));
        } else {
            PrintSummary(loaded, log, context.Content());
        }
    });
}

}  // namespace app
