#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// Identifies a scene object to an outside service without handing it the object (see GameObject::id()).
using ObjectId = std::uint64_t;

/// An ads-mediation backend. Placement indices are opaque to the game and handed on unchanged.
/// Any call may throw std::exception on failure; the game's facade catches and logs.
class AdsService {
public:
    virtual ~AdsService() = default;
    virtual void initialize(bool userConsent) = 0;
    virtual void showBanner(int placement) = 0;
    virtual void hideBanner() = 0;
    virtual void showInterstitial(int placement) = 0;
    virtual void showRewardedVideo(int placement) = 0;
    virtual void loadRewardedVideo(int placement) = 0;
    virtual bool isRewardedVideoAvailable(int placement) = 0;
    /// Native and icon ads are drawn inside the rectangle of the given scene object.
    virtual void showNativeAd(ObjectId host, int placement) = 0;
    virtual void hideNativeAd(int placement) = 0;
    virtual void showAdIcon(ObjectId host, int placement) = 0;
    virtual void hideAdIcon(ObjectId host, int placement) = 0;
    /// Store links the service supplies for its rate-us and more-apps buttons.
    virtual std::string rateUsLink() = 0;
    virtual std::string moreAppsLink() = 0;
};

} // namespace engine
