/*
 * Maps a JSON pointer to the line its value stands on, which a parsed document alone doesn't tell.
 * scan() walks the text once with an explicit stack and gives each object or array an index into
 * m_containers. Array elements are stored in their container, object members in m_members under
 * that index plus the key. lineOf() then follows a pointer through these indices without reading
 * the text again. scan() checks no syntax, so its places are meaningful just for well-formed JSON.
 * lineOfExcessNesting() stands apart: it runs before parsing and copes with malformed text.
 */
#include "engine/scene/detail/JsonLineMap.h"

#include <algorithm>
#include <charconv>

namespace engine::detail {

namespace {

// The lead byte tells how many bytes follow and each later byte carries six bits under 0x80: 0xE9
// becomes 0xC3 0xA9, and 0x20AC becomes 0xE2 0x82 0xAC.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Leaves p after the digits read, fewer than four if the text ends. OR-ing with 0x20 lowers a
// letter, so "00E9" and "00e9" both give 233.
unsigned readHex4(std::string_view t, std::size_t& p) {
    unsigned v = 0;
    for (int k = 0; k < 4 && p < t.size(); ++k, ++p) {
        const char c = t[p];
        v = v * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return v;
}

// Reads a string literal starting at its opening quote; leaves p after the closing quote. Decodes escapes
// so keys compare equal to the parser's.
std::string readString(std::string_view t, std::size_t& p) {
    std::string out;
    ++p;
    while (p < t.size() && t[p] != '"') {
        if (t[p] != '\\') {
            out += t[p++];
            continue;
        }
        // A backslash that ends the text stands for itself. The step of two may then carry p past
        // the end, which callers allow for by testing p < size before each read.
        const char e = p + 1 < t.size() ? t[p + 1] : '\\';
        p += 2;
        switch (e) {
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            unsigned cp = readHex4(t, p);
            if (cp >= 0xD800 && cp < 0xDC00 && p + 1 < t.size() && t[p] == '\\' && t[p + 1] == 'u') {
                p += 2;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (readHex4(t, p) - 0xDC00);
            }
            appendUtf8(out, cp);
            break;
        }
        default: out += e; // \" \\ \/
        }
    }
    ++p;
    return out;
}

// A JSON pointer token as the key it names ("~1" is '/', "~0" is '~').
std::string unescapeToken(std::string_view token) {
    std::string out;
    for (std::size_t k = 0; k < token.size(); ++k) {
        // One pass from left to right, so "~01" gives "~1". Replacing "~0" throughout and then
        // "~1" would turn it into "/".
        if (token[k] == '~' && k + 1 < token.size() && (token[k + 1] == '0' || token[k + 1] == '1')) {
            out += token[++k] == '0' ? '~' : '/';
        } else {
            out += token[k];
        }
    }
    return out;
}

} // namespace

// Returns the line of the first bracket that goes deeper than maxDepth, or 0 if none does; lines
// count from 1, so 0 is free. With maxDepth 2, "[[[" is caught at its third bracket. Brackets
// inside strings don't count.
int lineOfExcessNesting(std::string_view text, int maxDepth) {
    int depth = 0, line = 1;
    bool inString = false;
    for (std::size_t p = 0; p < text.size(); ++p) {
        const char c = text[p];
        if (c == '\n') ++line;
        if (inString) {
            // Skips the escaped character so that \" doesn't end the string. A newline is left for
            // the next round, or it would be missing from the line count.
            if (c == '\\' && p + 1 < text.size() && text[p + 1] != '\n') ++p;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return line;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

// Undoes what unescapeToken() does: "a/b" becomes "a~1b". Working by character keeps the '~' it
// writes from being escaped again.
std::string JsonLineMap::escapeToken(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string JsonLineMap::memberKey(int container, std::string_view key) {
    // The number ends at the first ':', so no two containers' keys can meet.
    std::string out = std::to_string(container);
    out += ':';
    out += key;
    return out;
}

JsonLineMap::JsonLineMap(std::string_view text) { scan(text); }

void JsonLineMap::scan(std::string_view text) {
    struct Frame {
        // Index into m_containers.
        int container;
        Place* member = nullptr; ///< objects: the member whose key was read and whose value comes next
    };
    // A byte order mark would otherwise be taken for the start of a scalar, and the opening brace
    // right after it would be swallowed too.
    std::size_t p = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    int line = 1;
    std::vector<Frame> stack;
    // expectKey tells a key from a string value: it is set after '{' and after a comma in an
    // object, and cleared once the key is read.
    bool expectKey = false, rootSeen = false;
    // Object members were placed at their key; array elements and the root are placed where they start.
    auto place = [&](int container) {
        if (stack.empty()) {
            if (!rootSeen) m_root = {line, container};
            rootSeen = true;
        } else if (Frame& f = stack.back(); !m_containers[f.container].object) {
            m_containers[f.container].elements.push_back({line, container});
        } else if (f.member) {
            // The line stays that of the key, even if the value starts further down.
            f.member->container = container;
            f.member = nullptr;
        }
    };
    while (p < text.size()) {
        const char c = text[p];
        if (c == '\n') {
            ++line;
            ++p;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == ':') {
            ++p;
        } else if (c == '{' || c == '[') {
            const int id = static_cast<int>(m_containers.size());
            // Must run before the push onto the stack, while stack.back() is still the parent. The
            // id is the index the next push_back fills.
            place(id);
            m_containers.push_back({c == '{', {}});
            stack.push_back({id});
            expectKey = c == '{';
            ++p;
        } else if (c == '}' || c == ']') {
            if (!stack.empty()) stack.pop_back();
            expectKey = false;
            ++p;
        } else if (c == ',') {
            expectKey = !stack.empty() && m_containers[stack.back().container].object;
            ++p;
        } else if (c == '"' && expectKey && !stack.empty()) {
            std::string key = readString(text, p);
            Frame& f = stack.back();
            auto [it, added] = m_members.try_emplace(memberKey(f.container, key));
            // -1 means no container, which stays true for scalars. A repeated key overwrites the
            // earlier place, so lineOf() finds the last one.
            it->second = {line, -1};
            f.member = &it->second; // a node's address survives rehashing
            if (!added) m_duplicates.push_back({std::move(key), line});
            expectKey = false;
        } else if (c == '"') {
            place(-1);
            readString(text, p);
        } else {
            place(-1); // a number, true, false or null
            constexpr std::string_view kEnds = ",]} \t\r\n";
            // Takes at least one character before testing, so the outer loop moves on whatever the
            // character is. "-12.5" is passed in one go.
            do ++p;
            while (p < text.size() && kEnds.find(text[p]) == std::string_view::npos);
        }
    }
}

// Returns 0 when the pointer leads nowhere; the empty pointer names the root. For "/objects/2" it
// finds the member "objects" of the root, then element 2 of that member's container.
int JsonLineMap::lineOf(std::string_view pointer) const {
    Place at = m_root;
    std::size_t p = 0;
    while (p < pointer.size()) {
        // Tokens remain but the current value is a scalar, so there is nothing to descend into.
        if (pointer[p] != '/' || at.container < 0) return 0;
        const std::size_t end = std::min(pointer.find('/', p + 1), pointer.size());
        const std::string_view token = pointer.substr(p + 1, end - p - 1);
        p = end;
        const Container& c = m_containers[static_cast<std::size_t>(at.container)];
        if (c.object) {
            auto it = m_members.find(memberKey(at.container, unescapeToken(token)));
            if (it == m_members.end()) return 0;
            at = it->second;
            continue;
        }
        std::size_t index = 0;
        auto [stop, error] = std::from_chars(token.data(), token.data() + token.size(), index);
        // The whole token must be a number within the array: "2x" stops early, "-1" doesn't parse
        // as unsigned, and a huge number reports an error.
        if (token.empty() || error != std::errc{} || stop != token.data() + token.size() || index >= c.elements.size())
            return 0;
        at = c.elements[index];
    }
    return at.line;
}

} // namespace engine::detail
