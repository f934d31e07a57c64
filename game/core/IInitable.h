#pragma once

/// Implemented by components of pooled objects that need setting up on every take from the
/// pool and clearing on every return to it.
class IInitable {
  public:
    virtual ~IInitable() = default;
    /// Called after the object was taken from its pool and activated.
    virtual void Init() = 0;
    /// Called after the object was deactivated on its way back to its pool.
    virtual void DeInit() = 0;
};
