/*
 * Maps resource paths to files below one content root and reads text, sprite sheets, meshes and
 * audio clips from them. Locate checks the form of a path without looking at the disk; Resolve
 * adds an existence test and logs failures, while Exists asks the same question quietly. Sheets,
 * meshes and described clips start from an XML description, and the file it names is taken
 * relative to the description's folder and resolved by the same rules. Failure comes back as an
 * empty optional.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/XmlDocument.h"

namespace platform {

namespace {

// Resource paths are relative, slash-separated and stay below the root: no absolute path, no "..",
// no backslash (another platform's separator) and no NUL, which would cut the name short.
bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // Compares whole segments, so "a/../b" is refused at its second one while "a..b" passes. The
    // bound includes path.size() so that an empty segment after a trailing slash is still visited;
    // min turns npos into the end of the path.
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Spells a NUL as a backslash and a zero, so that a path refused because of one can be read in the
// log.
std::string Printable(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    return out;
}

// Keeps the slash so that a file name can be appended directly: "ui/icons/star" gives "ui/icons/",
// and a path without a slash gives an empty text.
std::string Folder(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string LastSegment(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Works from the last byte down, as the most significant one is stored last: 44 AC 00 00 in hex
// gives 0xAC44, or 44100. More than 4 bytes would not fit the result.
std::uint32_t ReadLittle(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// The play time of a RIFF/WAVE file from its "fmt " and "data" chunks; none if they are missing.
std::optional<float> WaveLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::string_view(reinterpret_cast<char*>(header), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(header) + 8, 4) != "WAVE") {
        return std::nullopt;
    }
    std::uint32_t bytesPerSecond = 0;
    unsigned char chunk[8];
    // Every chunk opens with a 4-byte id and a 4-byte size. Running out of chunks before "data"
    // ends the loop with none.
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        std::string_view id(reinterpret_cast<char*>(chunk), 4);
        std::uint32_t size = ReadLittle(chunk + 4, 4);
        if (id == "fmt " && size >= 16) {
            unsigned char format[16];
            if (!in.read(reinterpret_cast<char*>(format), sizeof format)) {
                return std::nullopt;
            }
            // Bytes 8 to 11 of the format block hold the average bytes per second.
            bytesPerSecond = ReadLittle(format + 8, 4);
            // Skips what an extended format block has beyond the 16 bytes read, plus the pad byte
            // that follows an odd-sized chunk: size 18 skips 2. The size test above keeps the
            // subtraction from wrapping.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // A "data" chunk that comes before "fmt " has no rate yet; stopping here also avoids
            // dividing by zero.
            if (bytesPerSecond == 0) {
                return std::nullopt;
            }
            // Only the chunk's declared size is used, not the samples: 176400 bytes at 88200 a
            // second last 2 seconds.
            return static_cast<float>(static_cast<double>(size) / bytesPerSecond);
        } else {
            // Widened before adding, so an odd size close to the 32-bit limit does not wrap to a
            // short skip.
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

// The file an asset's description names in `attribute`, taken beside the asset itself.
std::optional<std::filesystem::path> FileBeside(const Resources& resources, const XmlDocument& document,
                                                std::string_view path, const char* attribute) {
    pugi::xml_node root = document.Root();
    // The attribute holds a full file name, so no extension is added. If it is missing, the lookup
    // gets the bare folder or an empty path and fails. Resolve logs the path; the report below
    // adds which attribute was at fault.
    std::optional<std::filesystem::path> file =
        resources.Resolve(Folder(path) + root.attribute(attribute).as_string(), "");
    if (!file) {
        document.Report(root, "the file named by \"{}\" is missing or refused", attribute);
    }
    return file;
}

// One sized read; none when the file cannot be opened or read whole.
std::optional<FileBytes> ReadFile(const std::filesystem::path& file) {
    // Opening at the end lets tellg give the size; -1 stands for a file that did not open or has
    // no readable position.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        return std::nullopt;
    }
    FileBytes bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    // A file that turns out shorter than measured fails here instead of giving partly filled
    // bytes. An empty file succeeds with size 0.
    if (!in.read(bytes.data.get(), static_cast<std::streamsize>(bytes.size))) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

// The first sprite wins when names repeat. The pointer refers into `sprites`, so it is valid only
// while the sheet lives and the vector is unchanged.
const Sprite* SpriteSheet::Find(std::string_view name) const {
    auto it = std::find_if(sprites.begin(), sprites.end(), [&](const Sprite& s) { return s.name == name; });
    return it == sprites.end() ? nullptr : &*it;
}

Resources::Resources(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::string_view extension) const {
    // The extension is checked too, since it is glued to the path and could otherwise add a
    // folder. The explicit length 3 keeps the NUL in the search set; a view made from the plain
    // literal would end before it.
    if (!IsSafeRelativePath(path) ||
        extension.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return std::nullopt;
    }
    // The extension is joined to the text before the root is added, so it extends the file name
    // and does not become a segment of its own.
    return root_ / (std::string(path) + std::string(extension));
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::string_view extension) const {
    std::optional<std::filesystem::path> file = Locate(path, extension);
    if (!file) {
        Log::Error("Resource path refused (it would leave the content folder): \"{}\"", Printable(path));
        return std::nullopt;
    }
    // With an error code the test returns false instead of throwing, so file system errors are
    // reported as not found. A folder fails as well.
    std::error_code error;
    if (!std::filesystem::is_regular_file(*file, error)) {
        Log::Error("Resource not found: {}{} (looked for {})", path, extension, file->string());
        return std::nullopt;
    }
    return file;
}

bool Resources::Exists(std::string_view path, std::string_view extension) const {
    std::optional<std::filesystem::path> file = Locate(path, extension);
    std::error_code error;  // a name the file system refuses (too long, say) is simply not there
    return file && std::filesystem::is_regular_file(*file, error);
}

bool Resources::HasSpriteSheet(std::string_view path) const {
    return Exists(path, ".sheet.xml");
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    std::optional<FileBytes> bytes = LoadBytes(path);
    return bytes ? std::optional<std::string>(bytes->View()) : std::nullopt;
}

std::optional<FileBytes> Resources::LoadBytes(std::string_view path) const {
    // Callers leave ".xml" off: "ui/main" reads ui/main.xml below the root.
    std::optional<std::filesystem::path> file = Resolve(path, ".xml");
    if (!file) {
        return std::nullopt;
    }
    std::optional<FileBytes> bytes = ReadFile(*file);
    if (!bytes) {
        Log::Error("Cannot read {}", file->string());
    }
    return bytes;
}

std::optional<std::filesystem::path> Resources::LoadImage(std::string_view path) const {
    return Resolve(path, ".png");
}

std::optional<SpriteSheet> Resources::LoadSpriteSheet(std::string_view path) const {
    std::optional<XmlDocument> document = XmlDocument::Load(*this, std::string(path) + ".sheet");
    if (!document) {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> image = FileBeside(*this, *document, path, "image");
    if (!image) {
        return std::nullopt;
    }
    SpriteSheet sheet{*image, {}};
    for (pugi::xml_node node : document->Root().children("sprite")) {
        // Sprites are kept in document order. A missing number reads as 0 and a missing name as an
        // empty text; neither stops the load.
        sheet.sprites.push_back({node.attribute("name").as_string(),
                                 {node.attribute("x").as_float(), node.attribute("y").as_float(),
                                  node.attribute("w").as_float(), node.attribute("h").as_float()}});
    }
    return sheet;
}

std::optional<AudioClip> Resources::LoadAudioClip(std::string_view path) const {
    AudioClip clip{LastSegment(path), {}, 0};
    // A description takes precedence over a wave file of the same name: once it exists, a failure
    // in it ends the load and the .wav is not tried. Exists is used because having no description
    // is normal and should log nothing.
    if (Exists(path, ".clip.xml")) {
        std::optional<XmlDocument> document = XmlDocument::Load(*this, std::string(path) + ".clip");
        if (!document) {
            return std::nullopt;
        }
        std::optional<std::filesystem::path> file = FileBeside(*this, *document, path, "file");
        if (!file) {
            return std::nullopt;
        }
        clip.file = *file;
        // The length is taken from the description as written, 0 if absent; the named file is not
        // opened to measure it.
        clip.length = document->Root().attribute("length").as_float();
        return clip;
    }
    std::optional<std::filesystem::path> wave = Resolve(path, ".wav");
    if (!wave) {
        return std::nullopt;
    }
    std::optional<float> length = WaveLength(*wave);
    if (!length) {
        Log::Error("{} is not a readable WAVE file", wave->string());
        return std::nullopt;
    }
    clip.file = *wave;
    clip.length = *length;
    return clip;
}

std::optional<SpriteMesh> Resources::LoadSpriteMesh(std::string_view path) const {
    std::optional<XmlDocument> document = XmlDocument::Load(*this, std::string(path) + ".mesh");
    return document ? MeshOf(*document, path) : std::nullopt;
}

// An absent mesh is an ordinary answer here, so the file is read directly, past the "not found"
// log of Resolve. A mesh that is there but names a missing image is still logged, through MeshOf.
std::optional<SpriteMesh> Resources::FindSpriteMesh(std::string_view path) const {
    std::optional<std::filesystem::path> file = Locate(path, ".mesh.xml");
    if (!file) {
        return LoadSpriteMesh(path);  // refused: said so by the loud form
    }
    // Opening is the existence test: an outfit change asks for 28 parts, most of them absent.
    std::optional<FileBytes> bytes = ReadFile(*file);
    if (!bytes) {
        return std::nullopt;
    }
    std::optional<XmlDocument> document = XmlDocument::Parse(bytes->View(), std::string(path) + ".mesh.xml");
    return document ? MeshOf(*document, path) : std::nullopt;
}

// Shared by the loud and the quiet lookup, so both build the same mesh. `path` supplies the folder
// for the image and, by its last segment, the name: "outfits/red/arm" becomes "arm".
std::optional<SpriteMesh> Resources::MeshOf(const XmlDocument& document, std::string_view path) const {
    std::optional<std::filesystem::path> image = FileBeside(*this, document, path, "image");
    if (!image) {
        return std::nullopt;
    }
    pugi::xml_node root = document.Root();
    return SpriteMesh{LastSegment(path), *image, root.attribute("width").as_float(),
                      root.attribute("height").as_float()};
}

}  // namespace platform
