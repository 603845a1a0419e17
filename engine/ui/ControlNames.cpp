/*
 * Judges what a control does from the words of its object name. wordsOf cuts the name into
 * lower-case words, endsIn looks at the first and last of them, and the public functions pass it
 * their own word lists.
 */
#include "engine/ui/ControlNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace engine {
namespace {

// "btnClose" gives "btn" and "close", but "UIBack" stays the single word "uiback": within a run of
// letters, a capital starts a new word only after a small one.
std::vector<std::string> wordsOf(std::string_view name) {
    std::vector<std::string> words(1);
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c)) {
            if (!words.back().empty()) words.emplace_back();
            continue;
        }
        if (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1])) && !words.back().empty())
            words.emplace_back();
        words.back() += static_cast<char>(std::tolower(c));
    }
    // A trailing separator leaves an empty last word, which would hide the "back" in "Btn_Back_"
    // from endsIn.
    if (words.back().empty()) words.pop_back();
    return words;
}

/// Whether the name's first or last word is one of `words`.
template <size_t N>
bool endsIn(std::string_view name, const std::array<std::string_view, N>& words) {
    const std::vector<std::string> parts = wordsOf(name);
    if (parts.empty()) return false;
    auto is = [&](const std::string& w) { return std::find(words.begin(), words.end(), w) != words.end(); };
    return is(parts.front()) || is(parts.back());
}

} // namespace

std::optional<int> wayBackRank(std::string_view name) {
    static constexpr std::array<std::string_view, 5> kLeave = {"back", "close", "cancel", "no", "resume"};
    static constexpr std::array<std::string_view, 1> kPause = {"pause"};
    static constexpr std::array<std::string_view, 2> kQuit = {"exit", "quit"};
    // The order decides when the two end words disagree: "QuitCancel" ranks 0, since kLeave is
    // tried first.
    if (endsIn(name, kLeave)) return 0;
    if (endsIn(name, kPause)) return 1;
    if (endsIn(name, kQuit)) return 2;
    return std::nullopt;
}

bool isRefusalName(std::string_view name) {
    static constexpr std::array<std::string_view, 2> kWords = {"no", "cancel"};
    return endsIn(name, kWords);
}

bool isResetName(std::string_view name) {
    static constexpr std::array<std::string_view, 2> kWords = {"reset", "respawn"};
    return endsIn(name, kWords);
}

} // namespace engine
