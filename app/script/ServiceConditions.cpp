// Conditions on the outside-service stand-ins: analytics events, house-ads requests and opened links.
#include <algorithm>

#include "app/GameApp.h"
#include "app/script/Handlers.h"
#include "app/script/Session.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/analytics/AnalyticsSink.h"

namespace script::conditions {

namespace {

// Shared tail of the counting conditions: the form's OP and N decide the result, and the bare
// count becomes the text of what was got. A count of 2 against >= 3 gives false and "2".
Outcome countIs(long long count, const Args& a) {
    return {compareNumbers(static_cast<double>(count), a["OP"].op, a["N"].number), std::to_string(count)};
}

} // namespace

Outcome event(const Args& a, Session& s) {
    const int n = s.app().analytics().count(a["NAME"].text);
    return {n > 0, n > 0 ? "sent " + std::to_string(n) + " times" : "not sent in this run"};
}

Outcome events(const Args& a, Session& s) { return countIs(s.app().analytics().count(a["NAME"].text), a); }

Outcome ad(const Args& a, Session& s) {
    const auto& ads = s.app().ads();
    const std::string& kind = a["KIND"].text;
    const Arg& index = a["INDEX"];
    // The word any takes the overload without an index; otherwise the argument's parsed number is
    // cut to an int.
    return countIs(index.text == "any" ? ads.requests(kind) : ads.requests(kind, static_cast<int>(index.number)), a);
}

Outcome link(const Args& a, Session& s) {
    const auto links = s.app().openedLinks();
    // The whole text must be equal, so a prefix or a difference in case does not match.
    const bool opened = std::find(links.begin(), links.end(), a["URL"].text) != links.end();
    std::string got = links.empty() ? "no link opened" : "";
    // The heading goes in while got is still empty, then commas: a and b give "links opened: a,
    // b".
    for (auto& l : links) got += (got.empty() ? "links opened: " : ", ") + l;
    return {opened, got};
}

Outcome links(const Args& a, Session& s) { return countIs(static_cast<long long>(s.app().openedLinks().size()), a); }

} // namespace script::conditions
