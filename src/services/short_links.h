#pragma once
// The short-link service for gift links: it shortens a long gift link and
// hands the game the links it receives. On the desktop it is LocalShortLinks:
// short links are made and resolved in this run, and a link given on the
// command line is what it receives.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace barricade {

class IShortLinkService {
public:
    virtual ~IShortLinkService() = default;

    enum class Status { Available, Unavailable };
    virtual void CheckDependencies(std::function<void(Status)> done) = 0;

    struct Request {
        std::string longLink;
        std::string domainPrefix;
        std::string androidPackage;
        bool unguessable = true;
    };
    struct Result {
        bool cancelled = false;
        bool failed = false;
        std::string error;
        std::string shortLink;
    };
    virtual void CreateShortLink(const Request& request, std::function<void(const Result&)> done) = 0;

    using Token = uint64_t;
    /// Links received from now on, and any waiting already, go to `fn`.
    virtual Token SubscribeReceived(std::function<void(const std::string& link)> fn) = 0;
    virtual void UnsubscribeReceived(Token token) = 0;
};

class LocalShortLinks final : public IShortLinkService {
public:
    void CheckDependencies(std::function<void(Status)> done) override;
    void CreateShortLink(const Request& request, std::function<void(const Result&)> done) override;
    Token SubscribeReceived(std::function<void(const std::string& link)> fn) override;
    void UnsubscribeReceived(Token token) override;

    /// A link opened from outside (the command line): a short link made in
    /// this run arrives as its long link; it waits until someone listens.
    void Receive(const std::string& link);
    size_t Waiting() const { return inbox_.size(); }

private:
    void Deliver();

    std::map<std::string, std::string> made_;  // short -> long
    std::deque<std::string> inbox_;
    std::vector<std::pair<Token, std::function<void(const std::string&)>>> listeners_;
    Token last_ = 0;
};

}  // namespace barricade
