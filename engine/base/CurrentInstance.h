#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// Makes the newest live T the current one, and the one before it current again when it goes,
/// so tests may nest instances the way they nest worlds. T derives from CurrentInstance<T>.
template <class T>
class CurrentInstance {
  public:
    /// The current instance, or null.
    static T* TryCurrent() { return static_cast<T*>(current_); }

  protected:
    /// The current instance; throws std::logic_error("<what> is not initialized") when none.
    static T& CurrentOrThrow(const char* what) {
        if (!current_) throw std::logic_error(std::string(what) + " is not initialized");
        return *TryCurrent();
    }
    // The base is recorded, not T: T is not built yet when this runs, and is cast only once read.
    CurrentInstance() : previous_(current_) { current_ = this; }
    ~CurrentInstance() {
        if (current_ == this) current_ = previous_;
    }
    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

  private:
    CurrentInstance* previous_;
    static inline CurrentInstance* current_ = nullptr;
};

}  // namespace engine
