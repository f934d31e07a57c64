/*
 * Supplies the values the camera collision probes work with: distances, tolerances, speeds, the
 * two collider tags and the choice of algorithm. The sets are built in code, overlaid with the
 * table text and then copied into the current values.
 */
#include "camera/config/CollisionConfig.h"

#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

ParamSets CollisionConfig::DefaultSets() {
    // Range takes the value, then its lower and upper limit: "MinDistance" starts at 0.5 within 0
    // to 10. The probes look these up by name, and a float key missing from the current values
    // makes GetFloat throw, so a renamed key must be changed at its readers too.
    ParamSet defaults = ParamSetBuilder()
                            .Range("MinDistance", 0.5f, 0, 10)
                            .Range("ReturnSpeed", 0.4f, 0, 1)
                            .Range("ClipSpeed", 0.05f, 0, 1)
                            .String("IgnoreCollisionTag", "Player")
                            .String("TransparentCollisionTag", "CameraTransparent")
                            .Range("TargetSphereRadius", 0.5f, 0, 1)
                            .Range("RaycastTolerance", 0.5f, 0, 1)
                            .Range("TargetClipSpeed", 0.1f, 0, 1)
                            .Range("ReturnTargetSpeed", 0.1f, 0, 1)
                            .Range("SphereCastRadius", 0.1f, 0, 1)
                            .Range("SphereCastTolerance", 0.5f, 0, 1)
                            .Selection("CollisionAlgorithm", 0, {"Simple", "Spherical", "Volumetric"})
                            .Vector2("ConeRadius", {0.5f, 1})
                            .Range("ConeSegments", 3, 3, 10)
                            .Range("HeadOffset", 1.6f, 0, 10)
                            .Range("NearClipPlane", 0.01f, 0, 1)
                            .Build();
    return ParamSetBuilder::Sets(defaults);
}

void CollisionConfig::LoadDefault() {
    // The table must exist before the base class looks for "Default" in it.
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
