#pragma once
// The story's enumerations. Values count from 0 in declaration order and the names are the exact
// words of the content files.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace TemplateStory {

struct GlobalEnum {
    enum class StoryItemType : std::int32_t { Narator, StoryLine, Choices, Response, ChoicesQuest, TheEnd };
    enum class ActorEmotion : std::int32_t { Neutral, Joy, Anger, Surprise, Sad, Contempt };
    enum class ActorType : std::int32_t { Narator, Me, Other };
    enum class ChapterStatus : std::int32_t { Unlock, FreeToUnlock, Lock, End, Promotion };
    enum class HairType : std::int32_t { Straight, Braid, Curls, Ponytail, Loose };

    // The names of an enumeration, in value order.
    template <typename E>
    static std::span<const std::string_view> Names();

    // The value of the first name equal to `text` (case-sensitive); otherwise logs
    // "GetEnumType :" + text + "_" and returns the number of names, one past the last value.
    template <typename E>
    static int GetEnumType(std::string_view text);

    // The name of a value, or empty for a value that names none.
    template <typename E>
    static std::string_view Name(E value);

private:
    static int Lookup(std::span<const std::string_view> names, std::string_view text);
};

namespace detail {
inline constexpr std::array<std::string_view, 6> kStoryItemTypeNames{"Narator",  "StoryLine",    "Choices",
                                                                      "Response", "ChoicesQuest", "TheEnd"};
inline constexpr std::array<std::string_view, 6> kActorEmotionNames{"Neutral", "Joy", "Anger",
                                                                     "Surprise", "Sad", "Contempt"};
inline constexpr std::array<std::string_view, 3> kActorTypeNames{"Narator", "Me", "Other"};
inline constexpr std::array<std::string_view, 5> kChapterStatusNames{"Unlock", "FreeToUnlock", "Lock", "End",
                                                                      "Promotion"};
inline constexpr std::array<std::string_view, 5> kHairTypeNames{"Straight", "Braid", "Curls", "Ponytail",
                                                                 "Loose"};
}  // namespace detail

template <>
inline std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::StoryItemType>() {
    return detail::kStoryItemTypeNames;
}
template <>
inline std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::ActorEmotion>() {
    return detail::kActorEmotionNames;
}
template <>
inline std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::ActorType>() {
    return detail::kActorTypeNames;
}
template <>
inline std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::ChapterStatus>() {
    return detail::kChapterStatusNames;
}
template <>
inline std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::HairType>() {
    return detail::kHairTypeNames;
}

template <typename E>
int GlobalEnum::GetEnumType(std::string_view text) {
    return Lookup(Names<E>(), text);
}

template <typename E>
std::string_view GlobalEnum::Name(E value) {
    auto names = Names<E>();
    auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : std::string_view{};
}

}  // namespace TemplateStory
