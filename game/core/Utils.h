#pragma once

namespace engine {
class Transform;
}

namespace Game::GlobalComponent {

/// Speed unit factors and the copy of a hierarchy's local placement.
class Utils {
  public:
    /// Metres per second to kilometres per hour.
    static constexpr float MsecToKmh = 3.6f;
    /// Kilometres per hour to metres per second (1 / 3.6 in single precision).
    static constexpr float KmhToMsec = 0.2777778f;

    /// Copies ethalon's local position, rotation and scale to subject, then does the same for each
    /// child of ethalon in order with its match under subject: subject's child at the same index
    /// when its name is the same (case-sensitive), else subject's first direct child of that
    /// name. A child with no match is skipped.
    static void CopyTransforms(const engine::Transform& ethalon, engine::Transform& subject);
};

}  // namespace Game::GlobalComponent
