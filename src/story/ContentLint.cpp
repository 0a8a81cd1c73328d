/*
 * Checks a content tree by running the game's own readers on it and then inspecting the records
 * they leave in global state. The order of the steps matters. The string tables come first because
 * they fill languages_, which later checks loop over; then the book, whose chapters and scenes
 * drive the scene checks; and last the search for unread files, which compares the tree with the
 * scripts the scene checks read. After a reader has run, log_ turns its logged lines into findings
 * in report_.
 */
#include "story/ContentLint.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/KeyValueStore.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"
#include "story/ContentFiles.h"
#include "story/ContentLintUtf8.h"
#include "story/Parser.h"
#include "story/SceneLocator.h"
#include "story/SceneRecordCheck.h"
#include "story/SceneStructure.h"

namespace TemplateStory {

namespace {

namespace fs = std::filesystem;

// The string table's entries the interface reads.
constexpr int kStringTableEntries = 31;
// FindLanguages sorts this code to the front, so its script is the first candidate when CheckScene
// picks one to compare the others with.
constexpr std::string_view kReferenceLanguage = "_usa";

// The path is relative to the content root: it serves as it is for resource lookups, and root_ /
// Xml() gives the folder on disk.
std::string Xml() {
    return GlobalVariables::projectName + "/XML/";
}
// Resource paths carry no extension but findings name real files, so a path goes through here
// before it is reported.
std::string FileOf(const std::string& resourcePath) {
    return resourcePath + ".xml";
}

// Installs the checker's services and an empty story state for the length of a run, and gives
// the previous ones back afterwards.
class ScopedLintState {
public:
    // Only a pointer to `resources` is installed, so it must outlive this object.
    explicit ScopedLintState(platform::Resources& resources)
        : services_(platform::Services::Current()), store_(platform::KeyValueStore::InMemory()) {
        platform::Services lint;
        lint.store = store_.get();
        lint.resources = &resources;
        platform::Services::Install(lint);
        // The move leaves storyBook null until ReadBook puts a new book there; nothing that runs
        // before that may dereference it.
        book_ = std::move(GlobalVariables::storyBook);
        names_ = std::move(GlobalVariables::actorNamesByLang);
        // Cleared whatever the move left behind, so that a display name from the previous state
        // cannot hide one missing in this tree.
        GlobalVariables::actorNamesByLang.clear();
        language_ = GeneralGlobalVariables::strMyLanguage;
    }
    // The previous services go back in the body, before the members are destroyed, because the
    // installed ones still point at store_.
    ~ScopedLintState() {
        platform::Services::Install(services_);
        GlobalVariables::storyBook = std::move(book_);
        GlobalVariables::actorNamesByLang = std::move(names_);
        GeneralGlobalVariables::strMyLanguage = language_;
    }
    ScopedLintState(const ScopedLintState&) = delete;
    ScopedLintState& operator=(const ScopedLintState&) = delete;

private:
    platform::Services services_;
    std::unique_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<StoryBook> book_;
    OrderedMap<OrderedMap<std::string>> names_;
    std::string language_;
};

// Run checks scenes only in chapters that pass this test. A state outside the enumeration passes
// too, so a misspelt state does not keep the chapter's scenes from being checked.
bool Playable(const StoryChapter& chapter) {
    return chapter.state != GlobalEnum::ChapterStatus::Promotion &&
           chapter.state != GlobalEnum::ChapterStatus::End;
}

// A folder's entries in name order, so that findings come out in the same order on every run;
// none for a folder that is not there.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

// The parameter is already moved from when resources_ and log_ are built, so they take root_; this
// relies on root_ being declared before them in the class.
ContentLint::ContentLint(fs::path contentRoot)
    : root_(std::move(contentRoot)), resources_(root_), log_(root_) {}

// Call it once per object: the report is moved out at the end, while languages_ and readScenes_
// keep what this run put in them.
LintReport ContentLint::Run() {
    ScopedLintState state(resources_);
    FindLanguages();
    CheckEncoding();
    ReadBook();
    // This refers to the book that ReadBook just stored in the global, so storyBook must not be
    // replaced for the rest of the run.
    const StoryBook& book = *GlobalVariables::storyBook;
    if (book.numberOfStoryChapter == 0) {
        // Nothing else is worth saying: every scene file would be one the game never reads.
        report_.Error(
            FileOf(Xml() + "StoryBook"), book_ ? std::max(1, book_->LineOf(book_->Root())) : 1,
            book.listChapter.empty() ? "the book has no chapters" : "the book has no playable chapter");
        return std::move(report_);
    }
    CheckChapters(book);
    CheckActorNames(book);
    for (const StoryChapter& chapter : book.listChapter) {
        if (Playable(chapter)) {
            for (const StoryScene& scene : chapter.listStoryScene) {
                CheckScene(book, chapter, scene);
            }
        }
    }
    // Has to follow the loop above, which fills readScenes_; run earlier, it would report scripts
    // that are in use.
    CheckUnreadScenes();
    return std::move(report_);
}

void ContentLint::CheckEncoding() {
    for (const fs::path& file : FilesBelow(root_)) {
        if (file.extension() != ".xml" && file.extension() != ".svg") {
            continue;
        }
        // Binary mode keeps line endings unconverted, so the reported offset is the byte's
        // position in the file on disk.
        std::ifstream in(file, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (std::optional<std::size_t> offset = InvalidUtf8(text)) {
            std::size_t lineStart = text.rfind('\n', *offset == 0 ? 0 : *offset - 1);
            lineStart = lineStart == std::string::npos || *offset == 0 ? 0 : lineStart + 1;
            int line = 1 + static_cast<int>(
                               std::count(text.begin(), text.begin() + static_cast<long>(lineStart), '\n'));
            report_.Error(file.lexically_relative(root_).generic_string(), line,
                          fmt::format("invalid UTF-8: byte 0x{:02x} at offset {}",
                                      static_cast<unsigned char>(text[*offset]), *offset),
                          static_cast<int>(*offset - lineStart) + 1);
        }
    }
}

void ContentLint::FindLanguages() {
    const std::string prefix = "Language";
    for (const fs::directory_entry& entry : SortedEntries(root_ / Xml() / "Language")) {
        std::string name = entry.path().filename().string();
        // The size test demands at least one character between prefix and extension.
        // "Language_usa.xml" has 16 characters, more than 8 + 4, and yields the 4 characters
        // "_usa"; "Language.xml" has exactly 12 and is passed over.
        if (entry.is_regular_file() && name.starts_with(prefix) && name.ends_with(".xml") &&
            name.size() > prefix.size() + 4) {
            CheckStringTable(name.substr(prefix.size(), name.size() - prefix.size() - 4));
        }
    }
    // With no language the loops over languages_ do nothing and would find no fault, so the lack
    // itself has to be an error.
    if (languages_.empty()) {
        report_.Error(FileOf(Xml() + "Language/Language" + std::string(kReferenceLanguage)), 1,
                      "no string table of an accepted language, so no language to check the scenes in");
    }
    // The reference language goes before any other code and the rest follow alphabetically:
    // "_deu", "_fra", "_usa" becomes "_usa", "_deu", "_fra". Two equal codes compare as not less,
    // as std::sort requires.
    std::sort(languages_.begin(), languages_.end(), [](const std::string& a, const std::string& b) {
        return (a == kReferenceLanguage) != (b == kReferenceLanguage) ? a == kReferenceLanguage : a < b;
    });
}

void ContentLint::CheckStringTable(const std::string& code) {
    std::string path = Xml() + "Language/Language" + code;
    report_.CountFile();
    if (auto table = platform::XmlDocument::Load(resources_, path)) {
        auto children = table->Root().children();
        // Only elements count. Comments and text can be child nodes too, and 30 entries plus a
        // comment must not pass for 31.
        int entries = static_cast<int>(std::count_if(children.begin(), children.end(), [](pugi::xml_node n) {
            return n.type() == pugi::node_element;
        }));
        if (entries < kStringTableEntries) {
            report_.Error(FileOf(path), table->LineOf(table->Root()),
                          fmt::format("the string table has {} entries, the interface reads {}", entries,
                                      kStringTableEntries));
        }
    }
    // The game's own test of the code: a code it refuses is no story language.
    GeneralGlobalVariables::strMyLanguage.clear();
    GeneralGlobalVariables::SetMyLanguge(code);
    // Because the language was cleared first, a match can only come from the call above and not
    // from a code set earlier.
    if (GeneralGlobalVariables::strMyLanguage == code) {
        languages_.push_back(code);
    }
    // Done for a refused code as well, so that nothing logged here is charged to the next file
    // collected.
    log_.Collect(report_, FileOf(path));
}

void ContentLint::ReadBook() {
    const std::string bookPath = Xml() + "StoryBook";
    const std::string namesPath = Xml() + "ActorNames";
    const std::string catalogPath = Xml() + "EditorCharacter";
    for (const std::string& path : {bookPath, namesPath, catalogPath}) {
        // A located path need not exist, so that is tested separately, and an absent file does not
        // raise the file count.
        if (auto file = resources_.Locate(path, ".xml"); file && fs::is_regular_file(*file)) {
            report_.CountFile();
        }
    }
    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    // Each reader is followed by its own Collect, because a logged line without a place is charged
    // to the file named in that call.
    Parser::ReadXMLBook();
    log_.Collect(report_, FileOf(bookPath));
    Parser::ReadActorNames();
    log_.Collect(report_, FileOf(namesPath));
    Parser::ReadEditorCharacter();
    log_.Collect(report_, FileOf(catalogPath));
    // Only for line numbers; a file that failed to load was reported just above.
    book_ = platform::XmlDocument::Load(resources_, bookPath);
    actorNames_ = platform::XmlDocument::Load(resources_, namesPath);
    // The second load can log the same faults again; left in place, they would be collected later
    // under the name of some scene script.
    log_.Discard();
}

int ContentLint::BookLine(const std::string& chapter, const std::string& scene) const {
    if (!book_) {
        return 1;
    }
    pugi::xml_node node = book_->Root().find_child_by_attribute("chapter", "name", chapter.c_str());
    if (node && !scene.empty()) {
        node = node.find_child_by_attribute("scene", "name", scene.c_str());
    }
    int line = node ? book_->LineOf(node) : 0;
    return line > 0 ? line : 1;
}

void ContentLint::CheckChapters(const StoryBook& book) {
    const std::string file = FileOf(Xml() + "StoryBook");
    if (!book.listChapter.empty() &&
        book.listChapter.front().state == GlobalEnum::ChapterStatus::FreeToUnlock) {
        const StoryChapter& first = book.listChapter.front();
        report_.Warning(
            file, BookLine(first.name),
            fmt::format("chapter {} is the first and starts FreeToUnlock: a new player waits before "
                        "reading anything",
                        first.name));
    }
    for (const StoryChapter& chapter : book.listChapter) {
        int line = BookLine(chapter.name);
        // GetEnumType answers an unknown word with the number of names, here 5, and Name gives an
        // empty text for 5. The collector drops the line logged by that lookup, so the fault is
        // reported here, on the chapter's line.
        if (GlobalEnum::Name(chapter.state).empty()) {
            report_.Error(file, line,
                          fmt::format("chapter {}: the state is none of {}", chapter.name,
                                      fmt::join(GlobalEnum::Names<GlobalEnum::ChapterStatus>(), ", ")));
        }
        for (const std::string& code : languages_) {
            const std::string* title = chapter.dicNameLanguages.Find(code);
            if (!title || title->empty()) {
                report_.Error(file, line, fmt::format("chapter {} has no title in {}", chapter.name, code));
            }
        }
    }
}

void ContentLint::CheckActorNames(const StoryBook& book) {
    const std::string file = FileOf(Xml() + "ActorNames");
    for (const auto& [actor, data] : book.dicActorsData) {
        // Null when the file has no entry for the actor at all; the loop below then warns once for
        // each language.
        const auto* names = GlobalVariables::actorNamesByLang.Find(actor);
        int line = 1;
        if (actorNames_) {
            pugi::xml_node node =
                actorNames_->Root().child("actors").find_child_by_attribute("actor", "name", actor.c_str());
            // An actor without an element is placed on the root element's line, and a line below 1
            // is raised to 1.
            line = std::max(1, node ? actorNames_->LineOf(node) : actorNames_->LineOf(actorNames_->Root()));
        }
        for (const std::string& code : languages_) {
            const std::string* name = names ? names->Find(code) : nullptr;
            if (!name || name->empty()) {
                report_.Warning(file, line, fmt::format("actor '{}' has no display name in {}", actor, code));
            }
        }
    }
}

// Works in two passes: it reads and checks the script of each language by itself, then compares
// the shape of the clean ones. Scripts with reader errors stay out of the second pass, since
// half-read records would differ for reasons already reported.
void ContentLint::CheckScene(const StoryBook& book, const StoryChapter& chapter, const StoryScene& scene) {
    struct Script {
        std::string code;
        std::string file;
        StoryItems items;
        std::unique_ptr<SceneLocator> locator;
        bool clean = true;  // the readers reported no error in it
    };
    std::vector<Script> scripts;
    for (const std::string& code : languages_) {
        // A fresh scene for each language keeps items of one script from mixing with another's and
        // leaves the book's own scene untouched; only the fields that identify it are copied.
        StoryScene parsed;
        parsed.nameChapter = scene.nameChapter;
        parsed.nameScene = scene.nameScene;
        parsed.isLast = scene.isLast;
        parsed.isFirst = scene.isFirst;
        // Has to be set before ScenePath, which gets no language as an argument.
        GeneralGlobalVariables::strMyLanguage = code;
        std::string path = Parser::ScenePath(parsed);
        std::optional<fs::path> located = resources_.Locate(path, ".xml");
        if (!located) {
            continue;  // a name that leaves the content root; the book reader reported it
        }
        // The reference is good only until the next emplace_back, so it must not be kept beyond
        // this turn of the loop.
        Script& script = scripts.emplace_back();
        script.code = code;
        script.file = FileOf(path);
        if (!fs::is_regular_file(*located)) {
            report_.Error(FileOf(Xml() + "StoryBook"), BookLine(chapter.name, scene.nameScene),
                          fmt::format("{} of chapter {} has no script in {} ({})", scene.nameScene,
                                      chapter.name, code, script.file));
            // Also protects the comparison below, which dereferences locator: for a missing script
            // that pointer stays null.
            script.clean = false;
            continue;
        }
        report_.CountFile();
        // Entered before parsing, so a script that turns out to be broken still counts as one the
        // game reads.
        readScenes_.insert(script.file);
        // The parser reads the document this checker then uses for line numbers.
        std::optional<platform::XmlDocument> document =
            platform::XmlDocument::Load(resources_, path, platform::XmlDocument::Blanks::Keep);
        if (document) {
            Parser::ReadXMLScene(parsed, *document);
        }
        std::set<int> reportedLines;
        for (const LintFinding& finding : log_.Collect(report_, script.file)) {
            script.clean = script.clean && finding.severity != LintSeverity::Error;
            // An error placed in another file still makes this script unclean, but its line number
            // means nothing here and is not kept.
            if (finding.file == script.file) {
                reportedLines.insert(finding.line);
            }
        }
        script.items = std::move(parsed.listStoryItems);
        // The document moves into the locator and must not be used after this; the locator stays
        // in the script to supply lines for the comparison.
        script.locator = std::make_unique<SceneLocator>(std::move(document));
        // These findings go straight into the report and do not change `clean`, so a script with
        // faulty records but no reader errors is still compared.
        SceneRecordCheck(book, chapter, scene, script.file, *script.locator, std::move(reportedLines),
                         report_)
            .Run(script.items);
    }
    // The scripts follow the order of languages_, so this is the reference language when its
    // script is clean and otherwise the next clean one. With "_usa" broken, "_fra" is compared
    // with "_deu".
    auto reference = std::find_if(scripts.begin(), scripts.end(), [](const Script& s) { return s.clean; });
    if (reference == scripts.end()) {
        return;
    }
    for (const Script& other : scripts) {
        if (&other == &*reference || !other.clean) {
            continue;
        }
        // At most one difference is reported per script, and it is placed in the other script, not
        // in the reference.
        if (auto difference = FindStructureDifference(reference->items, other.items)) {
            report_.Error(other.file, other.locator->LineOf(difference->place),
                          fmt::format("differs from {}: {}: {}", reference->code,
                                      difference->place.Describe(), difference->message));
        }
    }
}

void ContentLint::CheckUnreadScenes() {
    for (const fs::directory_entry& chapter : SortedEntries(root_ / Xml())) {
        if (!chapter.is_directory() || chapter.path().filename() == "Language") {
            continue;
        }
        for (const fs::directory_entry& language : SortedEntries(chapter.path())) {
            std::string code = language.path().filename().string();
            // Scripts are looked for in chapter folder, then language folder, then file; a folder
            // whose name lacks the leading underscore is not taken for a language.
            if (!language.is_directory() || !code.starts_with("_")) {
                continue;
            }
            for (const fs::directory_entry& scene : SortedEntries(language.path())) {
                // Has to be spelled just like the names CheckScene stored: relative to the root,
                // with forward slashes and the extension. Otherwise the lookup would miss scripts
                // that were read.
                std::string file = scene.path().lexically_relative(root_).generic_string();
                if (scene.path().extension() != ".xml" || readScenes_.contains(file)) {
                    continue;
                }
                // Chooses the explanation: for an accepted language the book lacks the scene,
                // otherwise the language itself is not one the game offers.
                bool story = std::find(languages_.begin(), languages_.end(), code) != languages_.end();
                report_.Warning(
                    file, 1,
                    story ? fmt::format("the game never reads this file: chapter {} has no scene {}",
                                        chapter.path().filename().string(), scene.path().stem().string())
                          : fmt::format("the game never reads this file: {} has no string table ({})", code,
                                        FileOf(Xml() + "Language/Language" + code)));
            }
        }
    }
}

}  // namespace TemplateStory
