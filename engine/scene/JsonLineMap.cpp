#include "engine/scene/detail/JsonLineMap.h"

#include <cstring>
#include <unordered_set>

namespace engine::detail {

namespace {

struct Frame {
    bool object = false;
    int index = 0;    ///< arrays: index of the element being read
    std::string base; ///< pointer of the container itself
    std::unordered_set<std::string> keys;
};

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

} // namespace

std::string JsonLineMap::escapeToken(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

JsonLineMap::JsonLineMap(std::string_view text) {
    std::size_t p = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    int line = 1;
    std::vector<Frame> stack;
    bool expectKey = false;
    std::string pointer; // of the value about to start
    // Object members were placed at their key; array elements and the root are placed where they start.
    auto startValue = [&] {
        if (stack.empty()) {
            pointer.clear();
            m_lines.emplace(pointer, line);
        } else if (!stack.back().object) {
            pointer = stack.back().base + "/" + std::to_string(stack.back().index);
            m_lines.emplace(pointer, line);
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
            startValue();
            stack.push_back({c == '{', 0, pointer, {}});
            expectKey = c == '{';
            ++p;
        } else if (c == '}' || c == ']') {
            if (!stack.empty()) stack.pop_back();
            expectKey = false;
            ++p;
        } else if (c == ',') {
            if (!stack.empty()) {
                if (stack.back().object) expectKey = true;
                else ++stack.back().index;
            }
            ++p;
        } else if (c == '"' && expectKey && !stack.empty()) {
            std::string key = readString(text, p);
            Frame& f = stack.back();
            pointer = f.base + "/" + escapeToken(key);
            m_lines[pointer] = line;
            if (!f.keys.insert(key).second) m_duplicates.push_back({std::move(key), line});
            expectKey = false;
        } else if (c == '"') {
            startValue();
            readString(text, p);
        } else {
            startValue(); // a number, true, false or null
            while (p < text.size() && !std::strchr(",]} \t\r\n", text[p])) ++p;
        }
    }
}

int JsonLineMap::lineOf(std::string_view pointer) const {
    auto it = m_lines.find(std::string(pointer));
    return it == m_lines.end() ? 0 : it->second;
}

} // namespace engine::detail
