#pragma once
// Resource paths as the game writes them ("TemplateStory/XML/StoryBook") resolve under one content
// root with the kind's extension. A path that would leave the root (.., absolute, NUL) is refused.
// Misses and refusals return none and write an error log naming the path.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class XmlDocument;

// A file's bytes, read straight into a buffer that nothing fills first, and a NUL after them.
struct FileBytes {
    explicit FileBytes(std::size_t n = 0) : data(std::make_unique_for_overwrite<char[]>(n + 1)), size(n) {
        data[n] = '\0';
    }
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view View() const { return {data.get(), size}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Sprite {
    std::string name;
    Rect rect;
};

// An image with named sprites cut from it.
struct SpriteSheet {
    std::filesystem::path image;
    std::vector<Sprite> sprites;
    const Sprite* Find(std::string_view name) const;
};

struct AudioClip {
    std::string name;
    std::filesystem::path file;
    float length = 0;  // seconds
};

// A rigged figure's mesh asset: the sprite it skins and its size.
struct SpriteMesh {
    std::string name;
    std::filesystem::path image;
    float width = 0, height = 0;
};

class Resources {
public:
    explicit Resources(std::filesystem::path contentRoot);

    const std::filesystem::path& Root() const { return root_; }

    // The file for `path` + `extension` (".xml"), if the path is allowed and the file exists.
    std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension) const;
    // Like Resolve but without the existence check and without logging.
    std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view extension) const;

    // Whether the sheet's description is there; quiet, for callers that treat a miss as normal.
    bool HasSpriteSheet(std::string_view path) const;

    std::optional<std::string> LoadText(std::string_view path) const;
    // The bytes of `path` + ".xml", for a reader that parses them in place.
    std::optional<FileBytes> LoadBytes(std::string_view path) const;
    std::optional<SpriteSheet> LoadSpriteSheet(std::string_view path) const;
    std::optional<AudioClip> LoadAudioClip(std::string_view path) const;
    std::optional<SpriteMesh> LoadSpriteMesh(std::string_view path) const;
    // For assets that may be absent (an outfit without some part): a missing description is none
    // without a log line; one that is there but broken is still reported.
    std::optional<SpriteMesh> FindSpriteMesh(std::string_view path) const;
    std::optional<std::filesystem::path> LoadImage(std::string_view path) const;

private:
    std::optional<SpriteMesh> MeshOf(const XmlDocument& document, std::string_view path) const;
    bool Exists(std::string_view path, std::string_view extension) const;

    std::filesystem::path root_;
};

}  // namespace platform
