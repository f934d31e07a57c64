#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

template <class Signature>
class Event;

/// Multicast callback list. Handlers added with a (target, method) pair can be removed by that
/// identity, any handler by the token Add returned. Invoke runs over a snapshot taken at the
/// call, so a handler may add or remove handlers (itself included) while it runs; like a
/// multicast delegate, handlers removed during the call still run in that call.
template <class... Args>
class Event<void(Args...)> {
public:
    using Handler = std::function<void(Args...)>;

    /// Appends a handler; returns its token.
    int Add(Handler handler) { return Append(std::move(handler), nullptr, {}); }
    /// Appends target->method; the same pair may be added twice and then runs twice.
    template <class T>
    int Add(T* target, void (T::*method)(Args...)) {
        return Append([target, method](Args... args) { (target->*method)(args...); }, target, Key(method));
    }
    void Remove(int token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->token == token) {
                entries_.erase(it);
                return;
            }
    }
    /// Removes the most recently added entry of target->method, if any.
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        auto key = Key(method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->target == target && it->method == key) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    template <class T>
    bool Contains(T* target, void (T::*method)(Args...)) const {
        auto key = Key(method);
        for (const Entry& e : entries_)
            if (e.target == target && e.method == key) return true;
        return false;
    }
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) e.handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        int token;
        const void* target;
        MethodKey method;
        Handler handler;
    };

    template <class M>
    static MethodKey Key(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    int Append(Handler handler, const void* target, MethodKey method) {
        entries_.push_back(Entry{nextToken_, target, method, std::move(handler)});
        return nextToken_++;
    }

    std::vector<Entry> entries_;
    int nextToken_ = 1;
};

}  // namespace engine
