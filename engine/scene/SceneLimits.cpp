// The size of a scene before it is built: objects, components, depth and expanded bytes, every repeated
// copy counted, so that a file asking for more than SceneLimits allows is refused before it costs anything.
#include "engine/scene/SceneLimits.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scene/detail/SceneBuild.h"

namespace engine::detail {

namespace {

using Json = nlohmann::ordered_json;
using Limits = SceneLimits;

/// What one copy of a list or an object asks for. Each count is held at one past its limit, so sums and
/// products of counts never overflow and a count past its limit stays past it.
struct Tally {
    std::uint64_t objects = 0, components = 0, bytes = 0;

    static std::uint64_t capped(std::uint64_t v, std::uint64_t limit) { return std::min(v, limit + 1); }
    void add(const Tally& o, std::uint64_t copies = 1) {
        objects = capped(objects + capped(o.objects * copies, Limits::kMaxObjects), Limits::kMaxObjects);
        components = capped(components + capped(o.components * copies, Limits::kMaxComponents), Limits::kMaxComponents);
        bytes = capped(bytes + capped(o.bytes * copies, Limits::kMaxExpandedBytes), Limits::kMaxExpandedBytes);
    }
};

constexpr std::uint64_t kValueBytes = 8; // what a value costs beyond its text, roughly

std::uint64_t weight(const Json& j);

// {"each": "/Path{i}", "count": n} stands for n strings.
std::uint64_t eachWeight(const Json& j) {
    const auto each = j.find("each"), count = j.find("count");
    if (each == j.end() || count == j.end() || !each->is_string() || !count->is_number_integer()) return 0;
    const auto n = count->get<std::int64_t>();
    if (n < 0 || n > Limits::kMaxEachCount) return 0; // refused by the reader
    return static_cast<std::uint64_t>(n) * (each->get_ref<const std::string&>().size() + kValueBytes);
}

std::uint64_t weight(const Json& j) {
    std::uint64_t total = kValueBytes;
    if (j.is_string()) return total + j.get_ref<const std::string&>().size();
    if (j.is_array())
        for (const Json& e : j) total = Tally::capped(total + weight(e), Limits::kMaxExpandedBytes);
    if (j.is_object()) {
        total += eachWeight(j);
        for (auto& [key, value] : j.items())
            total = Tally::capped(total + key.size() + weight(value), Limits::kMaxExpandedBytes);
    }
    return total;
}

// Copies an entry of an object list makes: its repeat's count when that is usable, else one.
std::uint64_t copiesOf(const Json& entry) {
    if (!entry.is_object()) return 1;
    const auto repeat = entry.find("repeat");
    if (repeat == entry.end() || !repeat->is_object()) return 1;
    const auto count = repeat->find("count");
    if (count == repeat->end() || !count->is_number_integer()) return 1;
    const auto n = count->get<std::int64_t>();
    return n >= 0 && n <= Limits::kMaxRepeatCount ? static_cast<std::uint64_t>(n) : 1;
}

class Counter {
public:
    explicit Counter(SceneBuild& build) : m_build(build) {}

    Tally list(const Json& list, const std::string& pointer, int depth) {
        Tally total;
        if (!list.is_array()) return total; // the reader reports it
        for (std::size_t k = 0; k < list.size(); ++k) {
            Tally entry;
            entry.add(object(list[k], pointer + "/" + std::to_string(k), depth), copiesOf(list[k]));
            if (depth == 1) m_roots.push_back(entry);
            total.add(entry);
        }
        return total;
    }

    bool tooDeep() const { return m_tooDeep; }
    /// What each root entry asks for, repeats included.
    const std::vector<Tally>& roots() const { return m_roots; }

private:
    Tally object(const Json& j, const std::string& pointer, int depth) {
        Tally t;
        if (!j.is_object()) return t;
        t.objects = 1;
        if (const auto c = j.find("components"); c != j.end() && c->is_array()) t.components = c->size();
        for (auto& [key, value] : j.items())
            if (key != "children")
                t.bytes = Tally::capped(t.bytes + key.size() + weight(value), Limits::kMaxExpandedBytes);
        const auto children = j.find("children");
        if (children == j.end() || !children->is_array() || children->empty()) return t;
        if (depth >= Limits::kMaxObjectDepth) {
            if (!m_tooDeep)
                m_build.report({pointer + "/children", {}, {}, {}},
                               "objects nest deeper than " + std::to_string(Limits::kMaxObjectDepth) + " levels");
            m_tooDeep = true;
            return t;
        }
        t.add(list(*children, pointer + "/children", depth + 1));
        return t;
    }

    SceneBuild& m_build;
    bool m_tooDeep = false;
    std::vector<Tally> m_roots;
};

std::string entryName(const Json& entry) {
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    return name != entry.end() && name->is_string() ? "/" + name->get<std::string>() : std::string();
}

void reportOver(SceneBuild& build, const Json& objects, const std::string& pointer, const Counter& counter,
                std::uint64_t limit, const char* what, std::uint64_t Tally::*count) {
    // At the root entry that asks for the most: that is where a runaway repeat sits.
    const auto& roots = counter.roots();
    const auto worst = static_cast<std::size_t>(
        std::max_element(roots.begin(), roots.end(), [&](auto& a, auto& b) { return a.*count < b.*count; }) -
        roots.begin());
    build.report({pointer + "/" + std::to_string(worst), entryName(objects[worst]), {}, {}},
                 "more than " + std::to_string(limit) + " " + what + ", the most a scene may have (every repeated " +
                     "copy counts)");
}

} // namespace

template <class J>
bool checkSceneLimits(SceneBuild& build, const J& objects, const std::string& pointer) {
    Counter counter(build);
    const Tally total = counter.list(objects, pointer, 1);
    if (counter.tooDeep()) return false;
    if (total.objects > Limits::kMaxObjects)
        reportOver(build, objects, pointer, counter, Limits::kMaxObjects, "objects", &Tally::objects);
    else if (total.components > Limits::kMaxComponents)
        reportOver(build, objects, pointer, counter, Limits::kMaxComponents, "components", &Tally::components);
    else if (total.bytes > Limits::kMaxExpandedBytes)
        reportOver(build, objects, pointer, counter, Limits::kMaxExpandedBytes >> 20,
                   "MiB written out with every repeat and each list", &Tally::bytes);
    return total.objects <= Limits::kMaxObjects && total.components <= Limits::kMaxComponents &&
           total.bytes <= Limits::kMaxExpandedBytes;
}
template bool checkSceneLimits<Json>(SceneBuild&, const Json&, const std::string&);

} // namespace engine::detail
