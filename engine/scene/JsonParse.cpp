#include "engine/scene/detail/JsonParse.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneLimits.h"
#include "engine/scene/detail/JsonLineMap.h"

namespace engine::detail {

namespace {

// The line of a byte position as the parser counts it: bytes read, up to and including the offending one.
int lineAtByte(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(text.size(), byte > 0 ? byte - 1 : 0);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." without the parts
// that the diagnostic already carries.
std::string parseErrorText(const Json::parse_error& e) {
    std::string what = e.what();
    if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
        what.erase(0, close + 2);
    if (what.starts_with("parse error at line ")) {
        const std::size_t column = what.find("column ");
        const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
        if (column != std::string::npos && colon != std::string::npos) {
            const std::string col = what.substr(column, colon - column);
            what = what.substr(colon + 2) + " (" + col + ")";
        }
    }
    return "not valid JSON: " + what;
}

// The reason text cannot be handed to the parser, with its line; empty when it can. Nesting is left to
// the parse, which stops where it goes too deep (see tooDeep).
std::string screen(std::string_view text, int& line) {
    line = 0;
    if (text.size() > SceneLimits::kMaxFileBytes)
        return "larger than " + std::to_string(SceneLimits::kMaxFileBytes >> 20) +
               " MiB, the most a scene file may hold";
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        line = lineAtByte(text, nul + 1);
        return "not valid JSON: a NUL byte (a scene file is text)";
    }
    return {};
}

std::string nestingMessage() {
    return "arrays and objects nest deeper than " + std::to_string(SceneLimits::kMaxNesting) + " levels";
}

// Whether the text nests deeper than a scene file may, with the reason and its line. Deep nesting is
// reported before any other fault of the text, wherever it lies.
bool tooDeep(std::string_view text, std::string& message, int& line) {
    line = lineOfExcessNesting(text, SceneLimits::kMaxNesting);
    if (line) message = nestingMessage();
    return line != 0;
}

/// Builds the document as the library's own parser does (a key written twice in one object keeps its
/// first place and its last value), noting such keys, and stops at the first array or object past
/// SceneLimits::kMaxNesting. The library's parser walks the text without recursing; so does this.
class DocumentBuilder {
public:
    explicit DocumentBuilder(Json& root) : m_root(root) {}

    bool null() { return add(nullptr); }
    bool boolean(bool v) { return add(v); }
    bool number_integer(Json::number_integer_t v) { return add(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return add(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return add(v); }
    bool string(Json::string_t& v) { return add(std::move(v)); }
    bool binary(Json::binary_t& v) { return add(std::move(v)); } // not in JSON text
    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t& k) {
        auto [member, added] = m_open.back()->get_ref<Json::object_t&>().emplace(std::move(k), nullptr);
        m_duplicateKeys = m_duplicateKeys || !added;
        m_member = &member->second;
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        throw e;
    }

    bool duplicateKeys() const { return m_duplicateKeys; }

private:
    template <class V>
    bool add(V&& v) {
        place(std::forward<V>(v));
        return true;
    }
    // Where the value goes: the root, the end of the open array, or the member whose key came last.
    template <class V>
    Json* place(V&& v) {
        if (m_open.empty()) {
            m_root = Json(std::forward<V>(v));
            return &m_root;
        }
        if (Json& container = *m_open.back(); container.is_array()) {
            auto& elements = container.get_ref<Json::array_t&>();
            elements.emplace_back(std::forward<V>(v));
            return &elements.back();
        }
        *m_member = Json(std::forward<V>(v));
        return m_member;
    }
    bool open(Json::value_t kind) {
        if (m_open.size() >= static_cast<std::size_t>(SceneLimits::kMaxNesting)) return false; // too deep
        m_open.push_back(place(kind));
        return true;
    }
    bool close() {
        m_open.pop_back();
        return true;
    }

    Json& m_root;
    std::vector<Json*> m_open; ///< the arrays and objects being filled, innermost last
    Json* m_member = nullptr;
    bool m_duplicateKeys = false;
};

} // namespace

JsonParse parseJson(std::string_view text, Json& out) {
    JsonParse result;
    result.message = screen(text, result.line);
    if (!result.message.empty()) return result;
    Json doc;
    DocumentBuilder builder(doc);
    try {
        if (Json::sax_parse(text.begin(), text.end(), &builder)) {
            out = std::move(doc);
            result.duplicateKeys = builder.duplicateKeys();
            return result;
        }
        // The builder stopped where the text nests too deep.
        if (!tooDeep(text, result.message, result.line)) result.message = nestingMessage();
    } catch (const Json::parse_error& e) {
        if (tooDeep(text, result.message, result.line)) return result;
        result.message = parseErrorText(e);
        result.line = lineAtByte(text, e.byte);
    } catch (const Json::exception& e) {
        if (tooDeep(text, result.message, result.line)) return result;
        // A number too large for a double: the parser says which, not where.
        std::string what = e.what();
        if (auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        result.message = "not valid JSON: " + what;
        result.line = 0;
    }
    return result;
}

} // namespace engine::detail
