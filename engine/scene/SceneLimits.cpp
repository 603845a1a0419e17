// The size of a scene before it is built: objects, components, depth and expanded bytes, every repeated
// copy and every included file counted, so that a scene asking for more than SceneLimits allows is refused
// before it costs anything.
#include "engine/scene/SceneLimits.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/detail/JsonParse.h"
#include "engine/scene/detail/SceneBuild.h"

namespace engine::detail {

namespace {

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
    bool over() const {
        return objects > Limits::kMaxObjects || components > Limits::kMaxComponents ||
               bytes > Limits::kMaxExpandedBytes;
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

// The weight of an object's members but one (its children, counted as objects of their own).
std::uint64_t membersWeight(const Json& j, std::string_view except) {
    std::uint64_t total = 0;
    for (auto& [key, value] : j.items())
        if (key != except) total = Tally::capped(total + key.size() + weight(value), Limits::kMaxExpandedBytes);
    return total;
}

// Copies an entry of an object list makes: its repeat's count when that is usable, else one.
std::uint64_t copiesOf(const Json& entry) {
    const auto repeat = entry.find("repeat");
    if (!repeat->is_object()) return 1;
    const auto count = repeat->find("count");
    if (count == repeat->end() || !count->is_number_integer()) return 1;
    const auto n = count->get<std::int64_t>();
    return n >= 0 && n <= Limits::kMaxRepeatCount ? static_cast<std::uint64_t>(n) : 1;
}

bool holds(const Json& entry, const char* key) { return entry.is_object() && entry.contains(key); }

class Counter {
public:
    explicit Counter(SceneBuild& build) : m_build(build) {}

    /// What the objects of a list ask for, includes and repeats included; each entry's into perEntry.
    Tally list(const Json& list, const std::string& pointer, int depth, std::vector<Tally>* perEntry = nullptr) {
        Tally total;
        if (!list.is_array()) return total; // the reader reports it
        for (std::size_t k = 0; k < list.size() && !stopped(); ++k) {
            const std::string at = pointer + "/" + std::to_string(k);
            const Json& entry = list[k];
            const Tally t = holds(entry, "include")  ? included(entry, depth)
                            : holds(entry, "repeat") ? repeated(entry, at, depth)
                                                     : object(entry, at, depth);
            if (perEntry) perEntry->push_back(t);
            total.add(t);
        }
        return total;
    }

    bool tooDeep() const { return m_tooDeep; }

private:
    // Every entry walked is counted once more in m_walked, however many copies it stands for. Once that
    // alone is past a limit, so is the scene, and the walk stops: files that include one another many
    // times over cannot make it long.
    void walked(const Tally& t) { m_walked.add(t); }
    bool stopped() const { return m_tooDeep || m_walked.over(); }

    Tally object(const Json& j, const std::string& pointer, int depth) {
        Tally t;
        if (!j.is_object()) { // the reader reports it
            t.bytes = weight(j);
            walked(t);
            return t;
        }
        t.objects = 1;
        if (const auto c = j.find("components"); c != j.end() && c->is_array()) t.components = c->size();
        t.bytes = membersWeight(j, "children");
        walked(t);
        const auto children = j.find("children");
        if (children == j.end() || !children->is_array() || children->empty()) return t;
        if (depth >= Limits::kMaxObjectDepth) {
            m_build.report({pointer + "/children", {}, {}, {}},
                           "objects nest deeper than " + std::to_string(Limits::kMaxObjectDepth) + " levels");
            m_tooDeep = true;
            return t;
        }
        t.add(list(*children, pointer + "/children", depth + 1));
        return t;
    }

    // Every copy of a repeated object, read with its index as the reader reads it: one walk times the
    // count, or a walk per copy when an include's name changes with the index ("parts/row{i}.json").
    Tally repeated(const Json& entry, const std::string& pointer, int depth) {
        const std::uint64_t copies = copiesOf(entry);
        const bool outerIndexed = std::exchange(m_indexed, false);
        Tally all;
        for (std::uint64_t i = 0; i < copies && !stopped(); ++i) {
            m_build.pushCopyIndex(static_cast<int>(i));
            const Tally one = object(entry, pointer, depth);
            m_build.popCopyIndex();
            if (m_indexed) {
                all.add(one);
                continue;
            }
            all.add(one, copies);
            break;
        }
        m_indexed = outerIndexed;
        return all;
    }

    // {"include": name}: the entry, and the file's objects as if written in its place. Problems with the
    // include itself are the reader's to report, where the include stands.
    Tally included(const Json& entry, int depth) {
        Tally t;
        t.bytes = membersWeight(entry, {});
        walked(t);
        const Json& name = entry["include"];
        if (!name.is_string()) return t;
        const std::string& written = name.get_ref<const std::string&>();
        const std::string expanded = m_build.expand(written);
        m_indexed = m_indexed || expanded != written;
        std::string refusal;
        const IncludedFile* file = m_build.enterInclude(expanded, refusal);
        if (!file) return t;
        t.add(list(file->objects, file->pointer, depth));
        m_build.leaveInclude();
        return t;
    }

    SceneBuild& m_build;
    Tally m_walked;
    bool m_tooDeep = false;
    bool m_indexed = false; ///< an include's name changed with the innermost repeat's index
};

std::string entryName(const Json& entry) {
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    return name != entry.end() && name->is_string() ? "/" + name->get<std::string>() : std::string();
}

void reportOver(SceneBuild& build, const Json& objects, const std::string& pointer, const std::vector<Tally>& roots,
                std::uint64_t limit, const char* what, std::uint64_t Tally::*count) {
    // At the root entry that asks for the most: that is where a runaway repeat sits.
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
    std::vector<Tally> roots;
    const Tally total = counter.list(objects, pointer, 1, &roots);
    if (counter.tooDeep()) return false;
    if (total.objects > Limits::kMaxObjects)
        reportOver(build, objects, pointer, roots, Limits::kMaxObjects, "objects", &Tally::objects);
    else if (total.components > Limits::kMaxComponents)
        reportOver(build, objects, pointer, roots, Limits::kMaxComponents, "components", &Tally::components);
    else if (total.bytes > Limits::kMaxExpandedBytes)
        reportOver(build, objects, pointer, roots, Limits::kMaxExpandedBytes >> 20,
                   "MiB written out with every repeat and each list", &Tally::bytes);
    return !total.over();
}
template bool checkSceneLimits<Json>(SceneBuild&, const Json&, const std::string&);

} // namespace engine::detail
