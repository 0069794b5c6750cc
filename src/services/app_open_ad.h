#pragma once
// The full-screen advertisement that may greet the player on a return to
// the app, as the advertising controller sees it: a service loads one, and
// the loaded advertisement reports what happens once shown.
#include <functional>
#include <memory>
#include <string>

namespace barricade {

class IAppOpenAd {
public:
    virtual ~IAppOpenAd() = default;

    struct Handlers {
        std::function<void()> presented;
        std::function<void()> dismissed;
        std::function<void(const std::string& error)> failedToPresent;
        std::function<void()> impression;
        std::function<void(const std::string& currency, long long value)> paid;
    };
    virtual void SetHandlers(Handlers handlers) = 0;
    virtual void Show() = 0;
};

class IAppOpenAdService {
public:
    virtual ~IAppOpenAdService() = default;
    /// `done` gets the advertisement, or nullptr and the error message.
    using LoadDone = std::function<void(std::shared_ptr<IAppOpenAd> ad, const std::string& error)>;
    /// Asks for an advertisement of `unit`, shown upright.
    virtual void Load(const std::string& unit, LoadDone done) = 0;
};

}  // namespace barricade
