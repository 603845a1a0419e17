#pragma once
#include <string_view>

namespace engine {

/// An analytics backend that records named events. Implementations must never block the caller for long
/// and may throw std::exception on failure (the game's facade catches and logs).
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void logEvent(std::string_view name) = 0;
};

} // namespace engine
