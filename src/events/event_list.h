#pragma once
// One static game event: an ordered list of listeners, each a pair (object,
// member function). Equal listeners are the same object and the same
// function; subscribing twice lists it twice.
//
// A post delivers to the listeners as they were when the post began, in
// subscription order; listeners added or removed meanwhile take part from the
// next post. Posting reuses its snapshot buffers, so once they have grown to
// the largest list (and nesting depth) seen, a post allocates nothing.
#include <cstddef>
#include <deque>
#include <vector>

namespace barricade {

namespace event_detail {
template <class M>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
    using type = C;
};
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) noexcept> {
    using type = C;
};
}  // namespace event_detail

/// The class that declares a member function.
template <auto Method>
using ClassOf = typename event_detail::MemberClass<decltype(Method)>::type;

template <class... Args>
class EventList {
public:
    EventList() = default;
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    /// Appends (obj, Method): `OnZombieDie.Subscribe<&Zombie::HandleDie>(this)`.
    /// The object is taken as the class that declares Method, so a listener
    /// is the same whichever derived type subscribes or unsubscribes it.
    template <auto Method>
    void Subscribe(ClassOf<Method>* obj) {
        listeners_.push_back(Make<Method>(obj));
    }

    /// Removes the most recently added equal listener; nothing when absent.
    template <auto Method>
    void Unsubscribe(ClassOf<Method>* obj) {
        const Listener l = Make<Method>(obj);
        for (size_t i = listeners_.size(); i-- > 0;) {
            if (listeners_[i] == l) {
                listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void Post(Args... args) {
        if (listeners_.empty()) return;
        if (depth_ == snapshots_.size()) snapshots_.emplace_back();
        std::vector<Listener>& snap = snapshots_[depth_];
        snap.assign(listeners_.begin(), listeners_.end());
        struct Depth {
            size_t& d;
            ~Depth() { --d; }
        } guard{++depth_};
        for (const Listener& l : snap) l.call(l.obj, args...);
    }

    size_t Count() const { return listeners_.size(); }
    /// Listeners whose object is `obj` (a leak check for destroyed components).
    size_t CountOf(const void* obj) const {
        size_t n = 0;
        for (const Listener& l : listeners_) n += l.obj == obj;
        return n;
    }
    void Clear() { listeners_.clear(); }

private:
    struct Listener {
        void* obj;
        void (*call)(void*, Args...);
        bool operator==(const Listener&) const = default;
    };

    // One thunk per member function, so its address identifies the function.
    template <auto Method>
    static void Thunk(void* obj, Args... args) {
        (static_cast<ClassOf<Method>*>(obj)->*Method)(args...);
    }

    template <auto Method>
    static Listener Make(ClassOf<Method>* obj) {
        return Listener{static_cast<void*>(obj), &Thunk<Method>};
    }

    std::vector<Listener> listeners_;
    std::deque<std::vector<Listener>> snapshots_;  // one per nesting depth; a deque keeps outer ones in place
    size_t depth_ = 0;
};

}  // namespace barricade
