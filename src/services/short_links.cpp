/*
 * Makes short links from random paths and keeps a table in memory from each to its long link. An
 * arriving link is looked up there, queued, and handed on once somebody listens. SubscribeReceived
 * and Receive both end in Deliver, so either may come first.
 */
#include "services/short_links.h"

#include <random>

namespace barricade {

namespace {
// A path nobody can guess from the links made before it: not the seeded
// gameplay stream, which replays.
std::string UnguessablePath() {
    static constexpr char kChars[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device rd;
    // sizeof also counts the ending zero: 57 bytes, so the last index is 55.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kChars) - 2);
    std::string s;
    for (int i = 0; i < 17; ++i) s += kChars[pick(rd)];
    return s;
}
}  // namespace

void LocalShortLinks::CheckDependencies(std::function<void(Status)> done) {
    if (done) done(Status::Available);
}

void LocalShortLinks::CreateShortLink(const Request& request, std::function<void(const Result&)> done) {
    Result r;
    if (request.longLink.empty() || request.domainPrefix.empty()) {
        r.failed = true;
        r.error = "a gift link needs a long link and a domain";
    } else {
        std::string prefix = request.domainPrefix;
        while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
        do {
            r.shortLink = prefix + "/" + UnguessablePath();
        } while (made_.count(r.shortLink));
        made_[r.shortLink] = request.longLink;
    }
    if (done) done(r);
}

IShortLinkService::Token LocalShortLinks::SubscribeReceived(std::function<void(const std::string&)> fn) {
    listeners_.emplace_back(++last_, std::move(fn));
    // Kept before Deliver, because a callback may subscribe in turn and move last_ on.
    const Token token = last_;
    Deliver();
    return token;
}

void LocalShortLinks::UnsubscribeReceived(Token token) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == token) {
            listeners_.erase(it);
            return;
        }
}

void LocalShortLinks::Receive(const std::string& link) {
    const auto it = made_.find(link);
    inbox_.push_back(it != made_.end() ? it->second : link);
    Deliver();
}

void LocalShortLinks::Deliver() {
    while (!listeners_.empty() && !inbox_.empty()) {
        const std::string link = inbox_.front();
        inbox_.pop_front();
        // The link is already off the queue, so a nested Deliver cannot send it again; the copied
        // list lets a callback subscribe or unsubscribe during the loop.
        const auto listeners = listeners_;
        for (const auto& [token, fn] : listeners) fn(link);
    }
}

}  // namespace barricade
