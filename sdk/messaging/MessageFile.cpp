/*
 * Turns one inbox file into a PushMessage or a reason for refusing it. The text passes through
 * readLimited and parseStrict, then the field readers, each of which throws Refusal at the first
 * thing it dislikes. readMessageFile catches that and returns its text as the problem, so a
 * message is never handed over half filled. Other exceptions, such as running out of memory, pass
 * through to the caller.
 */
#include "sdk/messaging/MessageFile.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <vector>

#include "sdk/messaging/InboxFiles.h"

namespace sdk {

using Json = nlohmann::ordered_json;

namespace {

/// Why a file is refused; thrown by the readers below and caught in readMessageFile.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string inQuotes(const std::string& key) { return '"' + key + '"'; }

std::string readLimited(const std::filesystem::path& file) {
    ReadResult read = readRegularFile(file, kMaxMessageFileBytes);
    if (!read.ok) throw Refusal(read.problem);
    // The parser takes a NUL for the end of the text and would ignore whatever follows it.
    if (read.text.find('\0') != std::string::npos) throw Refusal("not JSON: holds a NUL byte");
    return std::move(read.text);
}

/// Parses, refusing repeated keys in any object: the library would keep only the last one.
Json parseStrict(const std::string& text) {
    // A stack with one set of keys for each object still open, so a key repeats only within its
    // own object. In {"a":{"a":1},"a":2} the inner "a" is fine, and the last one is the repeat.
    std::vector<std::set<std::string>> keysPerObject;
    std::string repeated;
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keysPerObject.emplace_back();
        if (event == Json::parse_event_t::object_end) keysPerObject.pop_back();
        // The repeat is noted and parsing goes on, so a syntax error later in the text is reported
        // in its place. Only the first repeated key is kept for the message.
        if (event == Json::parse_event_t::key && !keysPerObject.back().insert(parsed.get<std::string>()).second &&
            repeated.empty())
            repeated = parsed.get<std::string>();
        return true;
    };
    Json json;
    try {
        json = Json::parse(text, watch);
    } catch (const Json::exception& failure) { // a syntax error, or a number too large for a double
        const std::string what = failure.what();
        const auto start = what.find("] "); // drop the library's "[json.exception.parse_error.101] " tag
        throw Refusal("not JSON: " + (start == std::string::npos ? what : what.substr(start + 2)));
    }
    if (!repeated.empty()) throw Refusal("key " + inQuotes(repeated) + " appears more than once");
    return json;
}

void refuseUnknownFields(const Json& json) {
    // Running this before the readers gives a misspelt "form" the answer "unknown field" instead
    // of a puzzling "missing".
    for (const auto& [key, value] : json.items())
        if (key != "from" && key != "data" && key != "opened")
            throw Refusal("unknown field " + inQuotes(key) + " (a message has \"from\", \"data\" and \"opened\")");
}

std::string readFrom(const Json& json) {
    const auto from = json.find("from");
    if (from == json.end()) throw Refusal("missing \"from\"");
    if (!from->is_string()) throw Refusal(std::string("\"from\" must be a string, not ") + from->type_name());
    return from->get<std::string>();
}

std::vector<std::pair<std::string, std::string>> readData(const Json& json) {
    std::vector<std::pair<std::string, std::string>> values;
    const auto data = json.find("data");
    if (data == json.end()) return values;
    if (!data->is_object())
        throw Refusal(std::string("\"data\" must be an object of strings, not ") + data->type_name());
    // Exactly kMaxMessageDataValues entries still pass; one more refuses the file before any value
    // is copied.
    if (data->size() > kMaxMessageDataValues)
        throw Refusal("\"data\" has " + std::to_string(data->size()) + " values, more than " +
                      std::to_string(kMaxMessageDataValues));
    for (const auto& [key, value] : data->items()) {
        if (!value.is_string())
            throw Refusal("\"data\"." + inQuotes(key) + " must be a string, not " + value.type_name());
        values.emplace_back(key, value.get<std::string>());
    }
    return values;
}

bool readOpened(const Json& json) {
    const auto opened = json.find("opened");
    // Only an absent field means false. An explicit null is present, so it falls to the type check
    // below and is refused.
    if (opened == json.end()) return false;
    if (!opened->is_boolean())
        throw Refusal(std::string("\"opened\" must be true or false, not ") + opened->type_name());
    return opened->get<bool>();
}

} // namespace

MessageFileResult readMessageFile(const std::filesystem::path& file) {
    try {
        const Json json = parseStrict(readLimited(file));
        // This must come before the field checks: items() numbers the elements of an array, so [1]
        // would otherwise be refused for an unknown field "0".
        if (!json.is_object()) throw Refusal(std::string("must be a JSON object, not ") + json.type_name());
        refuseUnknownFields(json);
        engine::PushMessage message;
        message.from = readFrom(json);
        message.data = readData(json);
        message.openedFromNotification = readOpened(json);
        return {std::move(message), {}};
    } catch (const Refusal& refusal) { return {std::nullopt, refusal.what()}; }
}

} // namespace sdk
