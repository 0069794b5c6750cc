#pragma once
// A rewarded-video service as the advertising controller sees it. The
// controller holds two; on a phone each is an advertising network, on the
// desktop it is the game's own supply-drop break. Whatever serves the video
// reports through the listener it was started with.
#include <functional>
#include <string>

namespace barricade {

class IRewardedVideoListener {
public:
    virtual void OnVideoLoaded(const std::string& unit) = 0;
    virtual void OnVideoFailedToLoad(const std::string& unit, const std::string& error) = 0;
    virtual void OnVideoOpening(const std::string& unit) = 0;
    /// The viewer watched to the end: the reward is due.
    virtual void OnVideoEarned(const std::string& unit, double amount, const std::string& type) = 0;
    virtual void OnVideoClosed(const std::string& unit) = 0;
    virtual void OnVideoFailedToShow(const std::string& unit, const std::string& error) = 0;

protected:
    ~IRewardedVideoListener() = default;
};

class IRewardedVideoService {
public:
    virtual ~IRewardedVideoService() = default;

    /// Error name and message of a failed start.
    struct InitError {
        std::string name, message;
    };
    /// Starts the service; `done` runs once, with nullptr when it can serve videos.
    virtual void Initialize(const std::string& appId, bool testMode, IRewardedVideoListener* listener,
                            std::function<void(const InitError*)> done) = 0;
    /// Asks for a video of `unit` (a unit id or a placement).
    virtual void Load(const std::string& unit) = 0;
    virtual bool IsLoaded(const std::string& unit) const = 0;
    /// Shows a loaded video of `unit`; a failure is reported to the listener.
    virtual void Show(const std::string& unit) = 0;
};

}  // namespace barricade
