#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Callback.h"

namespace engine {

template <class Signature>
class Event;

/// Multicast callback list. Handlers added with a (target, method) pair can be removed by that
/// identity, any handler by the token Add returned. A target that is an engine Object, or an
/// explicit owner, is held weakly: once destroyed its handler is skipped, never called. Invoke
/// runs over a snapshot taken at the call, so a handler may add or remove handlers (itself
/// included) while it runs; like a multicast delegate, handlers removed during the call still run
/// in that call. The snapshot is shared, not copied: only a change made while an Invoke runs
/// copies the list.
template <class... Args>
class Event<void(Args...)> {
  public:
    using Handler = std::function<void(Args...)>;
    using Callback = engine::Callback<void(Args...)>;

    /// Appends a handler; returns its token.
    int Add(Handler handler) { return Append(Callback(std::move(handler))); }
    /// Appends a handler that runs while `owner` lives.
    int Add(const Object& owner, Handler handler) { return Append(Callback(owner, std::move(handler))); }
    /// Appends target->method; the same pair may be added twice and then runs twice.
    template <class T>
    int Add(T* target, void (T::*method)(Args...)) {
        return Append(Callback(target, method));
    }
    /// Appends target->method, run while `owner` lives.
    template <class T>
    int Add(const Object& owner, T* target, void (T::*method)(Args...)) {
        return Append(Callback(owner, target, method));
    }
    void Remove(int token) {
        if (!entries_) return;
        for (std::size_t i = 0; i < entries_->size(); ++i)
            if ((*entries_)[i].token == token) {
                Writable().erase(entries_->begin() + std::ptrdiff_t(i));
                return;
            }
    }
    /// Removes the most recently added entry of target->method, if any.
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        if (!entries_) return;
        const auto key = Callback::KeyOf(method);
        for (std::size_t i = entries_->size(); i-- > 0;)
            if ((*entries_)[i].callback.Is(target, key)) {
                Writable().erase(entries_->begin() + std::ptrdiff_t(i));
                return;
            }
    }
    template <class T>
    bool Contains(T* target, void (T::*method)(Args...)) const {
        if (!entries_) return false;
        const auto key = Callback::KeyOf(method);
        for (const Entry& e : *entries_)
            if (e.callback.Is(target, key)) return true;
        return false;
    }
    void Invoke(Args... args) const {
        if (!entries_ || entries_->empty()) return;
        const std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
        for (const Entry& e : *snapshot) e.callback(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    bool Empty() const { return !entries_ || entries_->empty(); }
    std::size_t Count() const { return entries_ ? entries_->size() : 0; }
    void Clear() { entries_.reset(); }

  private:
    struct Entry {
        int token;
        Callback callback;
    };

    int Append(Callback callback) {
        Writable().push_back(Entry{nextToken_, std::move(callback)});
        return nextToken_++;
    }
    /// The list to change: copied first when a running Invoke still holds it.
    std::vector<Entry>& Writable() {
        if (!entries_) {
            entries_ = std::make_shared<std::vector<Entry>>();
        } else if (entries_.use_count() > 1) {
            entries_ = std::make_shared<std::vector<Entry>>(*entries_);
        }
        return *entries_;
    }

    std::shared_ptr<std::vector<Entry>> entries_;
    int nextToken_ = 1;
};

}  // namespace engine
