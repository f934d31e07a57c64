/*
 * Keeps a list of callbacks for each PooledObjectKey and runs it once when that object is
 * returned. Adding skips an equal callback; invoking detaches the list, runs it backwards through
 * RunLogged, which turns exceptions into log errors, and then drops the entry.
 */
#include "core/PoolEventProcessor.h"

#include <cxxabi.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/base/Log.h"

namespace {

// C++ keeps no stack trace with an exception; its type is the most useful second line.
std::string CurrentExceptionTypeName() {
    // Reads the exception being handled, so it works only when called inside a catch block, as
    // RunLogged does.
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return "unknown exception type";
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type->name());
}

void RunLogged(const PoolEventProcessor::PoolEvent& poolEvent, engine::GameObject& object) {
    try {
        poolEvent(object);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(e.what()) + "\n" + CurrentExceptionTypeName());
    } catch (...) {
        engine::Log::Error("unknown exception\n" + CurrentExceptionTypeName());
    }
}

}  // namespace

void PoolEventProcessor::AddBeforeReturnToPoolEvent(const engine::GameObject& object, PoolEvent poolEvent) {
    std::vector<PoolEvent>& events = beforeReturnToPoolEvent[object.PooledObjectKey()];
    if (std::find(events.begin(), events.end(), poolEvent) == events.end())
        events.push_back(std::move(poolEvent));
}

void PoolEventProcessor::InvokeBeforeReturnToPoolEvents(engine::GameObject& object) {
    auto it = beforeReturnToPoolEvent.find(object.PooledObjectKey());
    if (it == beforeReturnToPoolEvent.end()) return;
    // Run over a copy: a callback may register for the object while the list runs.
    const std::vector<PoolEvent> events = std::move(it->second);
    it->second.clear();
    for (auto e = events.rbegin(); e != events.rend(); ++e) RunLogged(*e, object);
    // Erased by key, since a callback that registers for another object may rehash the map and
    // invalidate the iterator. Callbacks added for this object during the run are dropped here
    // without running.
    beforeReturnToPoolEvent.erase(object.PooledObjectKey());
}
