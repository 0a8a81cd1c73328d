#include "story/ParserWordCount.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TemplateStory {

namespace {

constexpr std::pair<std::string_view, std::string_view> kSteps[] = {
    {" a ", " "},      {" the ", " "},  {" -", ""},         {"... ", ""},    {" ...", ""},    {" ****", ""},
    {"**** ", ""},     {"##", ""},      {"#", ""},          {"  ", " "},     {" Anna's", ""}, {" Anna", ""},
    {" Steven's", ""}, {" Steven", ""}, {" Michael's", ""}, {" Michael", ""}};

constexpr std::uint32_t Bit(int step) {
    return std::uint32_t{1} << step;
}

struct Scan {
    std::uint32_t steps = 0;  // the steps whose pattern occurs
    int spaces = 0;
    // Of the first two steps (" a ", " the "): how many times each would replace, left to right
    // without overlap, in this text as it stands, and where its last match ends.
    int matches[2] = {};
    std::size_t matchEnd[2] = {};
};

constexpr std::size_t kBlock = 16;

// Of the 16 characters at `p` (and the two after them): bit k is set where p[k] may begin a
// pattern, told by its first two or three characters: ".." and "**" (of "... " and "**** "), '#',
// and a space before "a ", "th", "-", " ", "..", "**", "An", "St" or "Mi". `spaces` gets the
// number of spaces.
std::uint32_t Candidates(const char* p, int& spaces) {
#if defined(__SSE2__)
    __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
    auto is = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    auto pair = [&](__m128i v, char c, __m128i w, char d) { return _mm_and_si128(is(v, c), is(w, d)); };
    __m128i space = is(here, ' ');
    __m128i dot = pair(next, '.', after, '.');
    __m128i star = pair(next, '*', after, '*');
    __m128i followed = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(pair(next, 'a', after, ' '), pair(next, 't', after, 'h')),
                     _mm_or_si128(is(next, '-'), is(next, ' '))),
        _mm_or_si128(_mm_or_si128(dot, star),
                     _mm_or_si128(_mm_or_si128(pair(next, 'A', after, 'n'), pair(next, 'S', after, 't')),
                                  pair(next, 'M', after, 'i'))));
    __m128i marks =
        _mm_or_si128(_mm_or_si128(pair(here, '.', next, '.'), pair(here, '*', next, '*')), is(here, '#'));
    // Sums of the spaces' ones in each half (a bit count would be a library call without POPCNT).
    __m128i sums = _mm_sad_epu8(_mm_and_si128(space, _mm_set1_epi8(1)), _mm_setzero_si128());
    spaces = _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_and_si128(space, followed), marks)));
#else
    auto two = [](const char* q, char c, char d) { return q[0] == c && q[1] == d; };
    std::uint32_t candidates = 0;
    spaces = 0;
    for (std::size_t k = 0; k < kBlock; ++k) {
        const char* q = p + k;
        spaces += *q == ' ';
        bool followed = two(q + 1, 'a', ' ') || two(q + 1, 't', 'h') || q[1] == '-' || q[1] == ' ' ||
                        two(q + 1, '.', '.') || two(q + 1, '*', '*') || two(q + 1, 'A', 'n') ||
                        two(q + 1, 'S', 't') || two(q + 1, 'M', 'i');
        bool candidate = two(q, '.', '.') || two(q, '*', '*') || *q == '#' || (*q == ' ' && followed);
        candidates |= std::uint32_t{candidate} << k;
    }
    return candidates;
#endif
}

// Whether `pattern` begins at text[i]; patterns are a few characters long, compared in place
// rather than through a library call.
bool At(std::string_view text, std::size_t i, std::string_view pattern) {
    if (text.size() - i < pattern.size()) {
        return false;
    }
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        if (text[i + k] != pattern[k]) {
            return false;
        }
    }
    return true;
}

// Which patterns begin at text[i], a candidate.
void Check(std::string_view text, std::size_t i, Scan& scan) {
    auto at = [&](int step) {
        if (At(text, i, kSteps[step].first)) {
            scan.steps |= Bit(step);
        }
    };
    // Candidates come in order, so a match that overlaps the last one is one a left-to-right
    // replacement would not make.
    auto first = [&](int step) {
        if (At(text, i, kSteps[step].first) && i >= scan.matchEnd[step]) {
            scan.steps |= Bit(step);
            ++scan.matches[step];
            scan.matchEnd[step] = i + kSteps[step].first.size();
        }
    };
    switch (text[i]) {
        case '.':
            return at(3);
        case '*':
            return at(6);
        case '#':
            scan.steps |= Bit(8);
            return at(7);
    }
    switch (text[i + 1]) {
        case 'a':
            return first(0);
        case 't':
            return first(1);
        case '-':
            scan.steps |= Bit(2);
            return;
        case '.':
            return at(4);
        case '*':
            return at(5);
        case ' ':
            scan.steps |= Bit(9);
            return;
        case 'A':  // " Anna's" and " Anna"
            at(10);
            return at(11);
        case 'S':
            at(12);
            return at(13);
        case 'M':
            at(14);
            return at(15);
    }
}

// Calls visit(start, block) for the 16 characters of `text` at each start from `from` on, with
// the two after them readable; the last blocks come from a copy padded with NULs, which begin
// and follow no pattern. Stops when visit returns true.
template <typename Visit>
void ForEachBlock(std::string_view text, std::size_t from, Visit&& visit) {
    char tail[2 * kBlock + 2];
    for (std::size_t start = from; start < text.size(); start += kBlock) {
        const char* block = text.data() + start;
        if (text.size() - start <= kBlock + 1) {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, block, text.size() - start);
            block = tail;
        }
        if (visit(start, block)) {
            return;
        }
    }
}

template <typename Visit>
bool ForEachBit(std::size_t start, std::uint32_t bits, Visit&& visit) {
    for (; bits != 0; bits &= bits - 1) {
        if (visit(start + static_cast<std::size_t>(std::countr_zero(bits)))) {
            return true;
        }
    }
    return false;
}

// The patterns in `text` and its spaces: most characters begin no pattern, and those after a
// space are told apart by the character that follows it.
Scan StepsFound(std::string_view text) {
    Scan scan;
    ForEachBlock(text, 0, [&](std::size_t start, const char* block) {
        int spaces = 0;
        std::uint32_t candidates = Candidates(block, spaces);
        scan.spaces += spaces;
        return ForEachBit(start, candidates, [&](std::size_t i) {
            Check(text, i, scan);
            return false;
        });
    });
    return scan;
}

// Of the 16 characters at `p`: bit k is set where p[k] is `first` and p[k + 1] is `second`.
std::uint32_t Pairs(const char* p, char first, char second) {
#if defined(__SSE2__)
    __m128i here = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8(first));
    __m128i next =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1)), _mm_set1_epi8(second));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_and_si128(here, next)));
#else
    std::uint32_t pairs = 0;
    for (std::size_t k = 0; k < kBlock; ++k) {
        pairs |= std::uint32_t{p[k] == first && p[k + 1] == second} << k;
    }
    return pairs;
#endif
}

// Where `pattern` next begins in `text` from `from` on; npos for nowhere. Its first two
// characters are looked for 16 positions at a time.
std::size_t Find(std::string_view text, std::size_t from, std::string_view pattern) {
    if (pattern.size() < 2) {
        return text.find(pattern, from);
    }
    std::size_t found = std::string_view::npos;
    ForEachBlock(text, from, [&](std::size_t start, const char* block) {
        return ForEachBit(start, Pairs(block, pattern[0], pattern[1]), [&](std::size_t i) {
            if (At(text, i, pattern)) {
                found = i;
            }
            return found != std::string_view::npos;
        });
    });
    return found;
}

// Replaces every `from` by the shorter `to` in place, left to right, as a find-and-replace over
// the whole text does; returns how many. What lies from `read` on is still the text as it was.
int ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t found = Find(text, 0, from);
    if (found == std::string::npos) {
        return 0;
    }
    int count = 0;
    char* data = text.data();
    std::size_t write = found, read = found;
    while (found != std::string::npos) {
        std::memmove(data + write, data + read, found - read);
        write += found - read;
        std::memcpy(data + write, to.data(), to.size());
        write += to.size();
        read = found + from.size();
        found = Find(text, read, from);
        ++count;
    }
    std::memmove(data + write, data + read, text.size() - read);
    text.resize(write + text.size() - read);
    return count;
}

int Spaces(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), ' '));
}

}  // namespace

// Runs only the steps whose pattern is in the text as it stands. The first two leave a space
// where one was and so make no pattern that was not there; after any later step that changed the
// text, the patterns are looked for again.
int CountWords(std::string_view text) {
    Scan scan = StepsFound(text);
    if (scan.steps == 0) {
        return scan.spaces + 1;
    }
    // The commonest cases by far, " a " or " the " alone: each replacement takes one space, and
    // the scan has counted them.
    if (scan.steps == Bit(0) || scan.steps == Bit(1)) {
        return scan.spaces - scan.matches[0] - scan.matches[1] + 1;
    }
    static std::string scratch;  // reused: no allocation once grown
    scratch.assign(text);
    int spaces = scan.spaces;
    for (int step = 0; step < static_cast<int>(std::size(kSteps)); ++step) {
        if ((scan.steps & Bit(step)) == 0) {
            continue;
        }
        auto [from, to] = kSteps[step];
        int replaced = ReplaceAll(scratch, from, to);
        if (step >= 2 && replaced > 0) {
            scan = StepsFound(scratch);
            spaces = scan.spaces;
        } else {
            spaces -= replaced * (Spaces(from) - Spaces(to));
        }
    }
    return spaces + 1;
}

}  // namespace TemplateStory
