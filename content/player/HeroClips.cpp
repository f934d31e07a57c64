/*
 * Builds the hero's keyframe clips in code, from tables of bone angles. A clip starts as poses,
 * which become keys with a time and a hips position; Make turns the keys into curves on an
 * AnimationClip, and Cycle, Hold, Strike, Blow, GunShot and GunReload are patterns on top of it.
 * Moves are mostly written for the right side, and Mirror derives the left one. Build runs the
 * builders and fills one HeroClipSet, which HeroClips makes on its first call and hands out by
 * reference from then on. The shared poses are constants with dynamic initialisation, so that
 * first call must come after this file's statics are set up.
 */
#include "content/player/HeroClips.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/character/HumanoidModel.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::ClipPtr;
using engine::Vector3;
using Game::Vehicle::VehicleType;
using Game::Weapons::MeleeAttackState;

// Angles in degrees on the bones' rest axes. Limbs hang down their bone's -y: x < 0 swings a
// limb forward (a knee bends with x > 0, an elbow with x < 0), z > 0 moves it toward the body's
// right. Upright bones (spine, chest, neck, head, hips) lean forward with x > 0 and turn right
// with y > 0.
struct BoneAngles {
    // The view doesn't own its text, so it has to point at something that lasts: the string
    // literals in the poses below, or the names in the skeleton's table that MirrorName returns.
    std::string_view bone;
    // Absolute angles from the rest pose, not offsets from another pose: laying one pose over
    // another swaps this value and does not add to it.
    Vector3 degrees;
};
using Pose = std::vector<BoneAngles>;

// The hips' place when he stands upright with straight legs. Keys that give no hips of their own
// fall back to it, so a pose with bent knees needs a lower value or the feet leave the ground.
constexpr Vector3 kStanding{0.f, 0.92f, 0.f};

/// One key of a clip: at `time` (0..1 of the clip), the bones listed take their angles, the
/// others their rest pose; `hips` is the hips' position under "metarig".
struct Key {
    // A fraction, not seconds: Make multiplies it by the clip's length, so 0.25 in the 0.7 s run
    // falls at 0.175 s. Changing a length therefore stretches the whole move and keeps its rhythm.
    float time;
    // If a bone is listed twice, Make takes the last entry.
    Pose pose;
    Vector3 hips = kStanding;
};

// Turns a bone's name into the path the clip's curves are addressed by, going through its index in
// the skeleton's table. The search is linear, which is affordable because it runs while clips are
// being built, once per moved bone of a clip, and not during play.
std::string Path(std::string_view bone) {
    const auto bones = HumanoidBones();
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return HumanoidBonePath(int(i));
    return std::string(bone);  // never reached with the names below
}

/// The bone's counterpart on the other side (itself on the middle line), named from the
/// skeleton's own table so the view outlives every clip.
std::string_view MirrorName(std::string_view bone) {
    // Works on a copy because the last letter is overwritten: "thigh.R" becomes "thigh.L", while
    // "chest" has no side suffix and goes on to find itself.
    std::string name(bone);
    if (name.ends_with(".L"))
        name.back() = 'R';
    else if (name.ends_with(".R"))
        name.back() = 'L';
    for (const HumanoidBone& b : HumanoidBones())
        if (b.name == name) return b.name;
    // A name the table doesn't hold comes back as it was, so such a bone keeps its side when the
    // pose is mirrored.
    return bone;
}

/// The same move done with the other side of the body.
Key Mirror(const Key& key, float time) {
    // Reflection through the body's middle plane: the hips' sideways offset changes sign while
    // height and depth stay. The time comes from the argument and not from `key`, which lets Cycle
    // place the mirrored step half a clip later.
    Key out{time, {}, {-key.hips.x, key.hips.y, key.hips.z}};
    // Swinging forward or back looks the same on both sides, so x is kept; turning and tilting
    // sideways reverse, so y and z are negated. For example upper_arm.R at {-85, 0, -10} becomes
    // upper_arm.L at {-85, 0, 10}.
    for (const BoneAngles& b : key.pose)
        out.pose.push_back({MirrorName(b.bone), {b.degrees.x, -b.degrees.y, -b.degrees.z}});
    return out;
}

// Mirrors a whole clip with its timing unchanged, which is how the left turn and the left-handed
// blows are made from right-sided keys.
std::vector<Key> Mirror(const std::vector<Key>& keys) {
    std::vector<Key> out;
    for (const Key& k : keys) out.push_back(Mirror(k, k.time));
    return out;
}

/// A clip of `length` seconds through `keys`: every bone any key moves gets a key at every key
/// time, so the bones all pass through each pose together.
ClipPtr Make(const std::string& name, float length, const std::vector<Key>& keys) {
    // Works in three steps: collect the bones that any key mentions, write a rotation curve for
    // each of them, then write the hips' position. A bone that no key mentions gets no curve, so
    // the clip says nothing about it.
    auto clip = std::make_shared<AnimationClip>(name, length);
    std::vector<std::string_view> bones;
    for (const Key& k : keys)
        for (const BoneAngles& b : k.pose)
            if (std::find(bones.begin(), bones.end(), b.bone) == bones.end()) bones.push_back(b.bone);
    for (std::string_view bone : bones) {
        const std::string path = Path(bone);
        for (const Key& k : keys) {
            // A bone missing from this key goes back to its rest angle here; it does not hold the
            // angle of the key before. Walk lists "foot.R" at the strike but not at the pass, so
            // that ankle returns from -10 to 0 by the quarter. To keep a bone still, repeat it in
            // each key, as the With(...) poses do.
            Vector3 degrees{0.f};
            for (const BoneAngles& b : k.pose)
                if (b.bone == bone) degrees = b.degrees;
            clip->AddEulerKey(path, k.time * length, degrees);
        }
    }
    // The position is keyed in every clip, including the arms-only ones, whose keys simply carry
    // the standing height. Clips that also list "hips" as a bone, such as SwimStroke, turn it
    // through the rotation curve above, on the same path.
    const std::string hips = Path("hips");
    for (const Key& k : keys) clip->AddPositionKey(hips, k.time * length, k.hips);
    return clip;
}

/// A two-step cycle: `strike` (right foot ahead) at 0, `pass` at a quarter, their mirrors at a
/// half and three quarters, and `strike` again at the end.
ClipPtr Cycle(const std::string& name, float length, const Key& strike, const Key& pass) {
    // The times held in `strike` and `pass` are overwritten here, so what the callers wrote there
    // has no effect. `end` is copied from `a` after that, and repeating the first pose at 1 is
    // what lets the clip loop without a jump.
    Key a = strike, b = pass;
    a.time = 0.f;
    b.time = 0.25f;
    Key end = a;
    end.time = 1.f;
    // For a walk of 1 s this gives the right foot ahead at 0, the left foot ahead at 0.5 s and the
    // right again at 1 s, with the passing poses at 0.25 s and 0.75 s. Since the second half is a
    // mirror image, uneven details of the first half change sides too.
    return Make(name, length, {a, b, Mirror(a, 0.5f), Mirror(b, 0.75f), end});
}

/// A held pose with a slight breath, `length` seconds a pass.
ClipPtr Hold(const std::string& name, float length, const Pose& pose, Vector3 hips = kStanding) {
    // The chest leans 2 degrees further at mid-clip, but only where the pose already lists
    // "chest": the crouch goes from 10 to 12, while poses without a chest entry, such as kHang or
    // the seats, breathe just through the hips sinking 1 cm. The first and last keys are the same,
    // so the hold loops.
    Pose breath = pose;
    for (BoneAngles& b : breath)
        if (b.bone == "chest") b.degrees.x += 2.f;
    return Make(name, length,
                {{0.f, pose, hips}, {0.5f, breath, hips - Vector3(0.f, 0.01f, 0.f)}, {1.f, pose, hips}});
}

// ---------------------------------------------------------------- on foot

const Pose kArmsDown = {{"upper_arm.R", {0.f, 0.f, 6.f}},
                        {"upper_arm.L", {0.f, 0.f, -6.f}},
                        {"forearm.R", {-10.f, 0.f, 0.f}},
                        {"forearm.L", {-10.f, 0.f, 0.f}}};

// Lays `more` over a copy of `base`. A listed bone has all three angles replaced, so an override
// has to restate the ones it wants to keep; a bone that `base` lacks is added, and the rest stay.
// With(kAimArms, ...) that changes the right arm thus keeps the left arm, the chest and the neck.
Pose With(Pose base, const Pose& more) {
    for (const BoneAngles& m : more) {
        bool replaced = false;
        // The comma puts both assignments under the one `if`. Without the flag, a bone already in
        // `base` would also be appended below.
        for (BoneAngles& b : base)
            if (b.bone == m.bone) b.degrees = m.degrees, replaced = true;
        if (!replaced) base.push_back(m);
    }
    return base;
}

// A 2 s breath: the chest leans forward by 2 degrees and the head back by the same amount, so the
// gaze stays level, while the arms drift from 6 to 8 degrees away from the body and the hips sink
// 1 cm.
ClipPtr Idle() {
    Pose stand = With(kArmsDown, {{"thigh.R", {0.f, 0.f, 3.f}}, {"thigh.L", {0.f, 0.f, -3.f}}});
    Pose breathe = With(stand, {{"chest", {2.f, 0.f, 0.f}},
                                {"upper_arm.R", {2.f, 0.f, 8.f}},
                                {"upper_arm.L", {2.f, 0.f, -8.f}},
                                {"head", {-2.f, 0.f, 0.f}}});
    return Make("Idle", 2.f, {{0.f, stand}, {0.5f, breathe, {0.f, 0.91f, 0.f}}, {1.f, stand}});
}

ClipPtr Walk() {
    // Arms and legs swing against each other: the right thigh is forward at -25 while the right
    // arm is back at 20, and the left side is the opposite. The hips drop to 0.9 because spread
    // legs reach less far down.
    Key strike{0.f,
               {{"thigh.R", {-25.f, 0.f, 0.f}},
                {"shin.R", {5.f, 0.f, 0.f}},
                {"foot.R", {-10.f, 0.f, 0.f}},
                {"thigh.L", {15.f, 0.f, 0.f}},
                {"shin.L", {25.f, 0.f, 0.f}},
                {"foot.L", {15.f, 0.f, 0.f}},
                {"upper_arm.R", {20.f, 0.f, 5.f}},
                {"forearm.R", {-10.f, 0.f, 0.f}},
                {"upper_arm.L", {-22.f, 0.f, -5.f}},
                {"forearm.L", {-25.f, 0.f, 0.f}},
                {"spine", {0.f, -4.f, 0.f}},
                {"chest", {2.f, 6.f, 0.f}}},
               {0.f, 0.9f, 0.f}};
    // The left knee bends to 50 so that the foot clears the ground as it swings past the standing
    // leg. The hips are at their highest here, 0.935, since the right leg is nearly straight below
    // them.
    Key pass{0.25f,
             {{"thigh.R", {5.f, 0.f, 0.f}},
              {"shin.R", {5.f, 0.f, 0.f}},
              {"thigh.L", {-12.f, 0.f, 0.f}},
              {"shin.L", {50.f, 0.f, 0.f}},
              {"foot.L", {-5.f, 0.f, 0.f}},
              {"upper_arm.R", {0.f, 0.f, 5.f}},
              {"forearm.R", {-15.f, 0.f, 0.f}},
              {"upper_arm.L", {0.f, 0.f, -5.f}},
              {"forearm.L", {-15.f, 0.f, 0.f}},
              {"chest", {2.f, 0.f, 0.f}}},
             {0.f, 0.935f, 0.f}};
    return Cycle("Walk", 1.f, strike, pass);
}

// One shape serves both run and sprint. `scale` widens the swing of the thighs and arms, while
// angles such as the elbows stay fixed; `lean` tips the spine, with half of it on the chest and
// all of it taken back at the neck. The sprint's 1.35 and 18 turn the leading thigh from -45 to
// -60.75 and give spine 18, chest 9 and neck -18.
ClipPtr RunCycle(const std::string& name, float length, float scale, float lean) {
    Key strike{0.f,
               {{"thigh.R", {-45.f * scale, 0.f, 0.f}},
                {"shin.R", {20.f, 0.f, 0.f}},
                {"foot.R", {-10.f, 0.f, 0.f}},
                {"thigh.L", {25.f * scale, 0.f, 0.f}},
                {"shin.L", {60.f * scale, 0.f, 0.f}},
                {"foot.L", {25.f, 0.f, 0.f}},
                {"upper_arm.R", {40.f * scale, 0.f, 8.f}},
                {"forearm.R", {-70.f, 0.f, 0.f}},
                {"upper_arm.L", {-45.f * scale, 0.f, -8.f}},
                {"forearm.L", {-85.f, 0.f, 0.f}},
                {"spine", {lean, -6.f, 0.f}},
                {"chest", {lean * 0.5f, 10.f, 0.f}},
                {"neck", {-lean, 0.f, 0.f}}},
               {0.f, 0.86f, 0.f}};
    // Both feet are off the ground here, so the hips rise to 0.95, above standing height, from
    // 0.86 at the strike. That 9 cm bounce is what sets the run apart from the walk's 3.5 cm.
    Key flight{0.25f,
               {{"thigh.R", {10.f, 0.f, 0.f}},
                {"shin.R", {35.f, 0.f, 0.f}},
                {"thigh.L", {-35.f * scale, 0.f, 0.f}},
                {"shin.L", {105.f, 0.f, 0.f}},
                {"foot.L", {10.f, 0.f, 0.f}},
                {"upper_arm.R", {5.f, 0.f, 8.f}},
                {"forearm.R", {-80.f, 0.f, 0.f}},
                {"upper_arm.L", {-5.f, 0.f, -8.f}},
                {"forearm.L", {-80.f, 0.f, 0.f}},
                {"spine", {lean, 0.f, 0.f}},
                {"chest", {lean * 0.5f, 0.f, 0.f}},
                {"neck", {-lean, 0.f, 0.f}}},
               {0.f, 0.95f, 0.f}};
    return Cycle(name, length, strike, flight);
}

// A small step on the spot: the right foot is lifted, planted turned outward, and the left knee
// bends in its turn. The "hips" bone isn't rotated, so the clip shows the feet working but does
// not itself turn the body. The left turn is the same keys mirrored.
ClipPtr TurnStep(const std::string& name, bool left) {
    Key lift{0.f,
             {{"thigh.R", {-20.f, 0.f, 6.f}},
              {"shin.R", {35.f, 0.f, 0.f}},
              {"thigh.L", {0.f, 8.f, -3.f}},
              {"spine", {0.f, 5.f, 0.f}}},
             {0.f, 0.91f, 0.f}};
    Key plant{0.5f,
              {{"thigh.R", {0.f, 10.f, 4.f}}, {"thigh.L", {-15.f, 0.f, -3.f}}, {"shin.L", {30.f, 0.f, 0.f}}}};
    Key end = lift;
    end.time = 1.f;
    std::vector<Key> keys = {lift, plant, end};
    return Make(name, 0.6f, left ? Mirror(keys) : keys);
}

// Thigh, shin and foot add up to zero on both legs (-75 + 110 - 35), which keeps the soles flat on
// the ground. Poses built on this one keep the rule where a foot bears weight, so change the three
// angles together.
const Pose kCrouch = {
    {"thigh.R", {-75.f, 0.f, 8.f}},     {"thigh.L", {-75.f, 0.f, -8.f}},     {"shin.R", {110.f, 0.f, 0.f}},
    {"shin.L", {110.f, 0.f, 0.f}},      {"foot.R", {-35.f, 0.f, 0.f}},       {"foot.L", {-35.f, 0.f, 0.f}},
    {"spine", {30.f, 0.f, 0.f}},        {"chest", {10.f, 0.f, 0.f}},         {"neck", {-25.f, 0.f, 0.f}},
    {"upper_arm.R", {-20.f, 0.f, 8.f}}, {"upper_arm.L", {-20.f, 0.f, -8.f}}, {"forearm.R", {-50.f, 0.f, 0.f}},
    {"forearm.L", {-50.f, 0.f, 0.f}}};
// Goes with kCrouch: the folded legs reach 0.38 m less far down than straight ones, so the hips
// come down from 0.92 to 0.54, and sit 5 cm further back.
constexpr Vector3 kCrouchHips{0.f, 0.54f, -0.05f};

ClipPtr CrouchWalk() {
    // Both feet stay flat at the widest step: -95 + 110 - 15 on the right and -50 + 105 - 55 on
    // the left are both zero. The hips move between 0.52 here and 0.56 at the pass, around the
    // 0.54 of the still crouch.
    Key strike{0.f,
               With(kCrouch, {{"thigh.R", {-95.f, 0.f, 8.f}},
                              {"shin.R", {110.f, 0.f, 0.f}},
                              {"foot.R", {-15.f, 0.f, 0.f}},
                              {"thigh.L", {-50.f, 0.f, -8.f}},
                              {"shin.L", {105.f, 0.f, 0.f}},
                              {"foot.L", {-55.f, 0.f, 0.f}},
                              {"upper_arm.R", {0.f, 0.f, 8.f}},
                              {"upper_arm.L", {-35.f, 0.f, -8.f}}}),
               {0.f, 0.52f, -0.05f}};
    Key pass{0.25f,
             With(kCrouch, {{"thigh.L", {-80.f, 0.f, -8.f}}, {"shin.L", {125.f, 0.f, 0.f}}}),
             {0.f, 0.56f, -0.05f}};
    return Cycle("CrouchWalk", 1.f, strike, pass);
}

// The pistol grip: the right arm straight ahead, the left hand under it.
const Pose kAimArms = {{"upper_arm.R", {-85.f, 0.f, -5.f}}, {"forearm.R", {-5.f, 0.f, 0.f}},
                       {"upper_arm.L", {-70.f, 0.f, 30.f}}, {"forearm.L", {-45.f, 0.f, 0.f}},
                       {"chest", {0.f, 12.f, 0.f}},         {"neck", {0.f, -12.f, 0.f}}};

// A sidestep: legs apart, feet together with the right knee lifted, apart, together with the left.
// `stepSign` flips just the lifted thigh, forward at -15 for 1 and back at 15 for -1. All five
// keys start from kAimArms, so the arms hold their aim while the legs work. The closed poses give
// no hips and so stand at 0.92, 2 cm above the open ones.
ClipPtr AimStep(const std::string& name, float stepSign) {
    Pose wide = With(kAimArms, {{"thigh.R", {0.f, 0.f, 15.f}}, {"thigh.L", {0.f, 0.f, -15.f}}});
    Pose together = With(kAimArms, {{"thigh.R", {-15.f * stepSign, 0.f, 0.f}},
                                    {"shin.R", {35.f, 0.f, 0.f}},
                                    {"thigh.L", {0.f, 0.f, -3.f}}});
    Pose together2 = With(kAimArms, {{"thigh.L", {-15.f * stepSign, 0.f, 0.f}},
                                     {"shin.L", {35.f, 0.f, 0.f}},
                                     {"thigh.R", {0.f, 0.f, 3.f}}});
    return Make(name, 0.8f,
                {{0.f, wide, {0.f, 0.9f, 0.f}},
                 {0.25f, together},
                 {0.5f, wide, {0.f, 0.9f, 0.f}},
                 {0.75f, together2},
                 {1.f, wide, {0.f, 0.9f, 0.f}}});
}

ClipPtr AimWalk(const std::string& name, bool backward) {
    // The thighs and knees take the same angles as in Walk, with the ankles left at rest and the
    // arms given over to the aim.
    Key strike{0.f,
               With(kAimArms, {{"thigh.R", {-25.f, 0.f, 0.f}},
                               {"shin.R", {5.f, 0.f, 0.f}},
                               {"thigh.L", {15.f, 0.f, 0.f}},
                               {"shin.L", {25.f, 0.f, 0.f}}}),
               {0.f, 0.9f, 0.f}};
    Key pass{0.25f,
             With(kAimArms, {{"thigh.L", {-12.f, 0.f, 0.f}}, {"shin.L", {50.f, 0.f, 0.f}}}),
             {0.f, 0.93f, 0.f}};
    ClipPtr forward = Cycle(name, 0.9f, strike, pass);
    if (!backward) return forward;
    // Backward: the same steps played from the end.
    std::vector<Key> keys = {Mirror(strike, 0.f), Mirror(pass, 0.25f), strike, pass, Mirror(strike, 1.f)};
    std::swap(keys[1], keys[3]);
    keys[1].time = 0.25f, keys[3].time = 0.75f;
    return Make(name, 0.9f, keys);
}

// ---------------------------------------------------------------- in the air and water

ClipPtr Rising() {
    // One knee up and one leg trailing, arms out for balance. The hips stay at standing height to
    // within a centimetre, so the clip holds a pose and carries no upward movement of its own.
    Pose tuck = {{"thigh.R", {-60.f, 0.f, 5.f}},       {"shin.R", {80.f, 0.f, 0.f}},
                 {"foot.R", {-10.f, 0.f, 0.f}},        {"thigh.L", {10.f, 0.f, -5.f}},
                 {"shin.L", {35.f, 0.f, 0.f}},         {"upper_arm.R", {-30.f, 0.f, 40.f}},
                 {"upper_arm.L", {-30.f, 0.f, -40.f}}, {"forearm.R", {-40.f, 0.f, 0.f}},
                 {"forearm.L", {-40.f, 0.f, 0.f}}};
    return Hold("Rising", 1.f, tuck);
}

ClipPtr Apex() {
    Pose spread = {{"thigh.R", {-35.f, 0.f, 5.f}},      {"shin.R", {55.f, 0.f, 0.f}},
                   {"thigh.L", {-25.f, 0.f, -5.f}},     {"shin.L", {50.f, 0.f, 0.f}},
                   {"upper_arm.R", {-20.f, 0.f, 65.f}}, {"upper_arm.L", {-20.f, 0.f, -65.f}},
                   {"forearm.R", {-20.f, 0.f, 0.f}},    {"forearm.L", {-20.f, 0.f, 0.f}}};
    return Hold("Apex", 1.f, spread);
}

// The pose is lopsided on purpose for the mirror in the middle: the right arm is at 120 and the
// left at -100, and at 0.4 s they have traded values, which makes the arms flail. The spine's
// backward bend is the same in both halves, since mirroring keeps x.
ClipPtr Falling() {
    Pose a = {{"thigh.R", {-20.f, 0.f, 8.f}},       {"shin.R", {25.f, 0.f, 0.f}},
              {"thigh.L", {5.f, 0.f, -8.f}},        {"shin.L", {35.f, 0.f, 0.f}},
              {"upper_arm.R", {-30.f, 0.f, 120.f}}, {"upper_arm.L", {-10.f, 0.f, -100.f}},
              {"forearm.R", {-25.f, 0.f, 0.f}},     {"forearm.L", {-15.f, 0.f, 0.f}},
              {"spine", {-8.f, 0.f, 0.f}}};
    Key first{0.f, a};
    return Make("Falling", 0.8f, {first, Mirror(first, 0.5f), {1.f, a}});
}

ClipPtr Landing() {
    // Thigh, shin and foot again sum to zero (-60 + 90 - 30), so the feet are flat while the knees
    // take up the fall.
    Pose absorb = With(kCrouch, {{"thigh.R", {-60.f, 0.f, 8.f}},
                                 {"thigh.L", {-60.f, 0.f, -8.f}},
                                 {"shin.R", {90.f, 0.f, 0.f}},
                                 {"shin.L", {90.f, 0.f, 0.f}},
                                 {"foot.R", {-30.f, 0.f, 0.f}},
                                 {"foot.L", {-30.f, 0.f, 0.f}},
                                 {"spine", {25.f, 0.f, 0.f}}});
    // Starts already bent at the moment of contact, sinks 2 cm more until 0.14 s, then
    // straightens. kArmsDown lists no leg or spine bones, so those return to rest in the last key,
    // and the hips go back to 0.92 with them.
    return Make("Landing", 0.35f,
                {{0.f, absorb, {0.f, 0.66f, 0.f}}, {0.4f, absorb, {0.f, 0.64f, 0.f}}, {1.f, kArmsDown}});
}

// Treading water: the hands scull inward and out while the legs take turns, each pose having one
// thigh forward at -25 and the other at 0. The last key repeats the first so that it loops.
ClipPtr SwimIdle() {
    Pose a = {{"upper_arm.R", {-30.f, 0.f, 60.f}}, {"upper_arm.L", {-30.f, 0.f, -60.f}},
              {"forearm.R", {-30.f, 0.f, 0.f}},    {"forearm.L", {-30.f, 0.f, 0.f}},
              {"thigh.R", {-25.f, 0.f, 0.f}},      {"shin.R", {40.f, 0.f, 0.f}},
              {"thigh.L", {0.f, 0.f, 0.f}},        {"shin.L", {20.f, 0.f, 0.f}}};
    Pose b = {{"upper_arm.R", {-50.f, 0.f, 45.f}}, {"upper_arm.L", {-50.f, 0.f, -45.f}},
              {"forearm.R", {-50.f, 0.f, 0.f}},    {"forearm.L", {-50.f, 0.f, 0.f}},
              {"thigh.R", {0.f, 0.f, 0.f}},        {"shin.R", {20.f, 0.f, 0.f}},
              {"thigh.L", {-25.f, 0.f, 0.f}},      {"shin.L", {40.f, 0.f, 0.f}}};
    return Make("SwimIdle", 1.6f, {{0.f, a}, {0.5f, b, {0.f, 0.95f, 0.f}}, {1.f, a}});
}

ClipPtr SwimStroke() {
    // Face down, the arms turning over one after the other, the legs fluttering.
    auto key = [](float time, float rightArm, float kick) {
        // `rightArm` drives both arms: the left is kept 180 degrees, half a turn, from the right.
        // The legs get the same kick with opposite signs. The hips' 75 degrees lay the body face
        // down, and the neck's -35 lifts the face to look ahead.
        return Key{time,
                   {{"hips", {75.f, 0.f, 0.f}},
                    {"neck", {-35.f, 0.f, 0.f}},
                    {"upper_arm.R", {rightArm, 0.f, 8.f}},
                    {"upper_arm.L", {rightArm + 180.f, 0.f, -8.f}},
                    {"forearm.R", {-15.f, 0.f, 0.f}},
                    {"forearm.L", {-15.f, 0.f, 0.f}},
                    {"thigh.R", {kick, 0.f, 0.f}},
                    {"thigh.L", {-kick, 0.f, 0.f}},
                    {"shin.R", {15.f, 0.f, 0.f}},
                    {"shin.L", {15.f, 0.f, 0.f}}},
                   {0.f, 0.92f, 0.f}};
    };
    // The arm's angle keeps growing, -170, -90, 0, 90, 190, instead of wrapping, so it turns one
    // way all through. The last value is the first plus 360, the same direction in space, which
    // closes the loop. The kick changes sign at each quarter, so the legs beat twice per turn of
    // the arms.
    return Make("SwimStroke", 1.2f,
                {key(0.f, -170.f, 12.f), key(0.25f, -90.f, -12.f), key(0.5f, 0.f, 12.f),
                 key(0.75f, 90.f, -12.f), key(1.f, 190.f, 12.f)});
}

ClipPtr Death() {
    Pose buckle = {{"thigh.R", {-30.f, 0.f, 5.f}},      {"thigh.L", {-25.f, 0.f, -5.f}},
                   {"shin.R", {55.f, 0.f, 0.f}},        {"shin.L", {50.f, 0.f, 0.f}},
                   {"spine", {-10.f, 0.f, 0.f}},        {"upper_arm.R", {-20.f, 0.f, 30.f}},
                   {"upper_arm.L", {-20.f, 0.f, -30.f}}};
    Pose toppling = {{"hips", {-55.f, 0.f, 0.f}},          {"thigh.R", {-45.f, 0.f, 5.f}},
                     {"thigh.L", {-30.f, 0.f, -5.f}},      {"shin.R", {50.f, 0.f, 0.f}},
                     {"shin.L", {40.f, 0.f, 0.f}},         {"upper_arm.R", {-40.f, 0.f, 70.f}},
                     {"upper_arm.L", {-40.f, 0.f, -70.f}}, {"neck", {20.f, 0.f, 0.f}}};
    Pose lying = {{"hips", {-88.f, 0.f, 0.f}},        {"thigh.R", {-5.f, 0.f, 12.f}},
                  {"thigh.L", {-10.f, 0.f, -10.f}},   {"shin.R", {5.f, 0.f, 0.f}},
                  {"shin.L", {20.f, 0.f, 0.f}},       {"upper_arm.R", {0.f, 0.f, 75.f}},
                  {"upper_arm.L", {0.f, 0.f, -70.f}}, {"forearm.R", {-20.f, 0.f, 0.f}},
                  {"head", {10.f, 20.f, 0.f}}};
    // He buckles by 0.42 s, topples by 0.84 s and lies on his back at 1.4 s. Hips height falls in
    // step with the tilt, from 0.92 to 0.13, and moves 0.6 m back to where the body lands. The end
    // differs from the start, so this clip is meant to play once and stay on its last pose.
    return Make("Death", 1.4f,
                {{0.f, kArmsDown},
                 {0.3f, buckle, {0.f, 0.75f, 0.f}},
                 {0.6f, toppling, {0.f, 0.45f, -0.3f}},
                 {1.f, lying, {0.f, 0.13f, -0.6f}}});
}

// ---------------------------------------------------------------- fighting

const Pose kGuard = {{"upper_arm.R", {-40.f, 0.f, 10.f}},  {"forearm.R", {-110.f, 0.f, 0.f}},
                     {"upper_arm.L", {-45.f, 0.f, -10.f}}, {"forearm.L", {-115.f, 0.f, 0.f}},
                     {"thigh.R", {10.f, 0.f, 6.f}},        {"thigh.L", {-12.f, 0.f, -6.f}},
                     {"shin.R", {15.f, 0.f, 0.f}},         {"shin.L", {15.f, 0.f, 0.f}}};
// Two centimetres below standing, to match the slightly bent knees of kGuard. The blows start and
// finish here, apart from a few that end in kArmsDown at full height.
constexpr Vector3 kGuardHips{0.f, 0.9f, 0.f};

/// A right-handed blow: from the guard to `hit` at 35% of the clip and back.
ClipPtr Strike(const std::string& name, float length, const Pose& hit, bool left) {
    // `hit` needs to list only the bones that leave the guard. It is held from 0.35 to 0.55 so the
    // blow can be read: for the 0.5 s jab that is 0.175 s to 0.275 s. For `left` the guard is
    // mirrored along with the hit, so such a blow also starts and ends in the mirrored stance.
    std::vector<Key> keys = {{0.f, kGuard, kGuardHips},
                             {0.35f, With(kGuard, hit), kGuardHips},
                             {0.55f, With(kGuard, hit), kGuardHips},
                             {1.f, kGuard, kGuardHips}};
    return Make(name, length, left ? Mirror(keys) : keys);
}

// The hit poses from here on are written for the right hand or foot, and Strike lays them over the
// guard. A negative chest y turns the body to the left, which brings the right shoulder forward
// behind the fist; the cross turns further than the jab, 40 against 25.
const Pose kJab = {
    {"upper_arm.R", {-88.f, 0.f, 0.f}}, {"forearm.R", {-3.f, 0.f, 0.f}}, {"chest", {5.f, -25.f, 0.f}}};
const Pose kCross = {{"upper_arm.R", {-85.f, 0.f, -10.f}},
                     {"forearm.R", {0.f, 0.f, 0.f}},
                     {"chest", {10.f, -40.f, 0.f}},
                     {"spine", {5.f, -10.f, 0.f}},
                     {"thigh.R", {15.f, 0.f, 6.f}}};
// The upper arm is swung 70 degrees out to the side with the elbow near a right angle, so the fist
// comes round with the chest's turn and not straight ahead.
const Pose kHook = {
    {"upper_arm.R", {-60.f, 0.f, 70.f}}, {"forearm.R", {-85.f, 0.f, 0.f}}, {"chest", {0.f, -45.f, 0.f}}};
const Pose kUppercut = {{"upper_arm.R", {-50.f, 0.f, 5.f}},
                        {"forearm.R", {-130.f, 0.f, 0.f}},
                        {"chest", {-8.f, -25.f, 0.f}},
                        {"thigh.R", {-15.f, 0.f, 6.f}},
                        {"shin.R", {30.f, 0.f, 0.f}}};

const Pose kLowKick = {{"thigh.R", {-55.f, 0.f, 5.f}},
                       {"shin.R", {10.f, 0.f, 0.f}},
                       {"foot.R", {25.f, 0.f, 0.f}},
                       {"spine", {-10.f, 0.f, 0.f}}};
// The thigh goes past the horizontal, -105, with the spine leaning back 25 as a counterweight. The
// zero for "shin.L" is not idle: without it the guard's 15 degrees would stay and the standing leg
// would be bent.
const Pose kHighKick = {{"thigh.R", {-105.f, 0.f, 5.f}}, {"shin.R", {5.f, 0.f, 0.f}},
                        {"foot.R", {30.f, 0.f, 0.f}},    {"spine", {-25.f, 0.f, 0.f}},
                        {"thigh.L", {0.f, 0.f, -4.f}},   {"shin.L", {0.f, 0.f, 0.f}}};
// Here z does the lifting: 85 degrees takes the right leg almost level to the side, while spine
// and chest tip the other way to balance it.
const Pose kSideKick = {{"thigh.R", {-20.f, 0.f, 85.f}}, {"shin.R", {0.f, 0.f, 0.f}},
                        {"chest", {0.f, 0.f, 30.f}},     {"spine", {0.f, 0.f, 15.f}},
                        {"thigh.L", {0.f, 0.f, -4.f}},   {"shin.L", {0.f, 0.f, 0.f}}};

ClipPtr SpinKick() {
    // A full turn on the left foot with the right leg swung out high.
    auto key = [](float time, float yaw, float leg) {
        return Key{time,
                   With(kGuard, {{"hips", {0.f, yaw, 0.f}},
                                 {"thigh.R", {-leg, 0.f, 40.f}},
                                 {"shin.R", {10.f, 0.f, 0.f}},
                                 {"thigh.L", {0.f, 0.f, -4.f}},
                                 {"shin.L", {0.f, 0.f, 0.f}}}),
                   kGuardHips};
    };
    // The yaw counts on to 360 and stays there, so the turn runs one way in even steps of 120 and
    // he faces forward again from 0.8 s on. The leg is highest, 100, at 0.55 s and comes down
    // while the turn ends.
    return Make("HighKick360Right1", 1.f,
                {key(0.f, 0.f, 0.f), key(0.3f, 120.f, 60.f), key(0.55f, 240.f, 100.f), key(0.8f, 360.f, 40.f),
                 key(1.f, 360.f, 0.f)});
}

/// A blow with a weapon in hand: from the guard back into `windup` by a quarter of the clip,
/// through to `hit` at 45% (inside the time the weapon's hit volume is armed), held a moment,
/// and back to the guard.
struct WeaponBlow {
    // Both are laid over kGuard, so they list just the bones that differ from it. A bone named in
    // `windup` but not in `hit` is back in the guard by the time the blow lands.
    Pose windup, hit;
    // Overridden by the blows that sink into the knees: the first axe chop drops the hips from
    // 0.92 at the windup to 0.8 at the hit.
    Vector3 windupHips = kGuardHips, hitHips = kGuardHips;
};

// Unlike Strike it has a separate windup pose and no mirrored form. For a knife of 0.5 s the
// windup is at 0.125 s and the hit lasts from 0.225 s to 0.3 s; for the 1 s axe the same fractions
// give 0.25 s and 0.45 s to 0.6 s.
ClipPtr Blow(const std::string& name, float length, const WeaponBlow& b) {
    return Make(name, length,
                {{0.f, kGuard, kGuardHips},
                 {0.25f, With(kGuard, b.windup), b.windupHips},
                 {0.45f, With(kGuard, b.hit), b.hitHips},
                 {0.6f, With(kGuard, b.hit), b.hitHips},
                 {1.f, kGuard, kGuardHips}});
}

// The knife thrusts with the right hand while the left stays up in the guard: drawn back to
// the hip, then driven out straight with a step in; low and rising; and down from above.
const WeaponBlow kStabs[] = {
    {{{"upper_arm.R", {20.f, 0.f, 15.f}}, {"forearm.R", {-95.f, 0.f, 0.f}}, {"chest", {0.f, 20.f, 0.f}}},
     {{"upper_arm.R", {-82.f, 0.f, -5.f}},
      {"forearm.R", {-5.f, 0.f, 0.f}},
      {"chest", {8.f, -25.f, 0.f}},
      {"thigh.R", {-30.f, 0.f, 6.f}},
      {"shin.R", {25.f, 0.f, 0.f}}}},
    {{{"upper_arm.R", {15.f, 0.f, 10.f}}, {"forearm.R", {-60.f, 0.f, 0.f}}, {"spine", {15.f, 0.f, 0.f}}},
     {{"upper_arm.R", {-70.f, 0.f, -5.f}},
      {"forearm.R", {-35.f, 0.f, 0.f}},
      {"spine", {15.f, -10.f, 0.f}},
      {"thigh.R", {-25.f, 0.f, 6.f}},
      {"shin.R", {30.f, 0.f, 0.f}}},
     {0.f, 0.86f, 0.f},
     {0.f, 0.86f, 0.f}},
    {{{"upper_arm.R", {-165.f, 0.f, 15.f}}, {"forearm.R", {-40.f, 0.f, 0.f}}, {"spine", {-8.f, 0.f, 0.f}}},
     {{"upper_arm.R", {-65.f, 0.f, -5.f}},
      {"forearm.R", {-10.f, 0.f, 0.f}},
      {"spine", {20.f, -10.f, 0.f}},
      {"thigh.R", {-25.f, 0.f, 6.f}},
      {"shin.R", {30.f, 0.f, 0.f}}}},
};

// Both hands on the bat's handle: both arms taken back over the right shoulder and swung
// through across the body, leaning into it so the bat meets a man close in front rather than
// passing over him; straight down from over the head; and from high right to low left.
const WeaponBlow kDoubleArmHits[] = {
    {{{"upper_arm.R", {-115.f, 0.f, 50.f}},
      {"forearm.R", {-85.f, 0.f, 0.f}},
      {"upper_arm.L", {-115.f, 0.f, 80.f}},
      {"forearm.L", {-60.f, 0.f, 0.f}},
      {"chest", {0.f, 45.f, 0.f}}},
     {{"upper_arm.R", {-85.f, 0.f, -20.f}},
      {"forearm.R", {-10.f, 0.f, 0.f}},
      {"upper_arm.L", {-85.f, 0.f, 5.f}},
      {"forearm.L", {-15.f, 0.f, 0.f}},
      {"chest", {5.f, -25.f, 0.f}},
      {"spine", {15.f, 0.f, 0.f}},
      {"thigh.R", {15.f, 0.f, 6.f}}}},
    {{{"upper_arm.R", {-170.f, 0.f, -12.f}},
      {"forearm.R", {-50.f, 0.f, 0.f}},
      {"upper_arm.L", {-170.f, 0.f, 22.f}},
      {"forearm.L", {-50.f, 0.f, 0.f}},
      {"spine", {-10.f, 0.f, 0.f}}},
     {{"upper_arm.R", {-75.f, 0.f, -5.f}},
      {"forearm.R", {-5.f, 0.f, 0.f}},
      {"upper_arm.L", {-75.f, 0.f, 15.f}},
      {"forearm.L", {-5.f, 0.f, 0.f}},
      {"spine", {20.f, 0.f, 0.f}}}},
    {{{"upper_arm.R", {-155.f, 0.f, 25.f}},
      {"forearm.R", {-60.f, 0.f, 0.f}},
      {"upper_arm.L", {-155.f, 0.f, 70.f}},
      {"forearm.L", {-55.f, 0.f, 0.f}},
      {"chest", {0.f, 35.f, 0.f}}},
     {{"upper_arm.R", {-70.f, 0.f, -25.f}},
      {"forearm.R", {-10.f, 0.f, 0.f}},
      {"upper_arm.L", {-70.f, 0.f, 5.f}},
      {"forearm.L", {-10.f, 0.f, 0.f}},
      {"chest", {10.f, -35.f, 0.f}},
      {"spine", {15.f, 0.f, 0.f}}}},
};

// The axe is raised high behind the head with both hands, the back arched, and brought down in
// a chop that bends him forward over bent knees; the second comes down diagonally from the right.
const WeaponBlow kBattleAxeHits[] = {
    {{{"upper_arm.R", {-185.f, 0.f, 5.f}},
      {"forearm.R", {-45.f, 0.f, 0.f}},
      {"upper_arm.L", {-185.f, 0.f, 15.f}},
      {"forearm.L", {-45.f, 0.f, 0.f}},
      {"spine", {-15.f, 0.f, 0.f}}},
     {{"upper_arm.R", {-40.f, 0.f, -5.f}},
      {"forearm.R", {-5.f, 0.f, 0.f}},
      {"upper_arm.L", {-40.f, 0.f, 15.f}},
      {"forearm.L", {-5.f, 0.f, 0.f}},
      {"spine", {40.f, 0.f, 0.f}},
      {"neck", {-30.f, 0.f, 0.f}},
      {"thigh.R", {-45.f, 0.f, 6.f}},
      {"shin.R", {60.f, 0.f, 0.f}},
      {"thigh.L", {-10.f, 0.f, -6.f}},
      {"shin.L", {50.f, 0.f, 0.f}}},
     {0.f, 0.92f, 0.f},
     {0.f, 0.8f, 0.f}},
    {{{"upper_arm.R", {-170.f, 0.f, 45.f}},
      {"forearm.R", {-45.f, 0.f, 0.f}},
      {"upper_arm.L", {-185.f, 0.f, 45.f}},
      {"forearm.L", {-45.f, 0.f, 0.f}},
      {"chest", {0.f, 40.f, 0.f}},
      {"spine", {-10.f, 0.f, 0.f}}},
     {{"upper_arm.R", {-35.f, 0.f, -30.f}},
      {"forearm.R", {-5.f, 0.f, 0.f}},
      {"upper_arm.L", {-35.f, 0.f, -3.f}},
      {"forearm.L", {-5.f, 0.f, 0.f}},
      {"chest", {5.f, -35.f, 0.f}},
      {"spine", {35.f, 0.f, 0.f}},
      {"thigh.R", {-40.f, 0.f, 6.f}},
      {"shin.R", {55.f, 0.f, 0.f}}},
     {0.f, 0.92f, 0.f},
     {0.f, 0.82f, 0.f}},
};

std::map<MeleeAttackState, ClipPtr> Melee() {
    using M = MeleeAttackState;
    std::map<M, ClipPtr> out;
    // A row of the bare-handed table. `hit` points at one of the constant poses above, so several
    // moves can share one: kJab serves PunchLeft1 and PunchRight1, with `left` choosing the
    // mirrored form.
    struct Move {
        M state;
        const char* name;
        const Pose* hit;
        bool left;
        float length;
    };
    const Move moves[] = {
        {M::PunchLeft1, "PunchLeft1", &kJab, true, 0.5f},
        {M::PunchLeft2, "PunchLeft2", &kHook, true, 0.6f},
        {M::PunchLeft3, "PunchLeft3", &kUppercut, true, 0.6f},
        {M::PunchRight1, "PunchRight1", &kJab, false, 0.5f},
        {M::PunchRight2, "PunchRight2", &kCross, false, 0.6f},
        {M::PunchRight3, "PunchRight3", &kHook, false, 0.6f},
        {M::PunchRight4, "PunchRight4", &kUppercut, false, 0.65f},
        {M::LowKickLeft1, "LowKickLeft1", &kLowKick, true, 0.7f},
        {M::LowKickRight1, "LowKickRight1", &kLowKick, false, 0.7f},
        {M::HighKickLeft1, "HighKickLeft1", &kHighKick, true, 0.8f},
        {M::HighKickRight1, "HighKickRight1", &kHighKick, false, 0.8f},
        {M::HighKickRight2, "HighKickRight2", &kSideKick, false, 0.8f},
    };
    for (const Move& m : moves) out[m.state] = Strike(m.name, m.length, *m.hit, m.left);
    // Built apart from the table because Strike knows a single hit pose, while the spin needs a
    // different turn and leg height in each key.
    out[M::HighKick360Right1] = SpinKick();
    // The weapons' moves last as long as the weapons' swings.
    const float knife = 0.5f, bat = 0.8f, axe = 1.f;
    // The lengths are repeated here by hand. If a weapon's swing time changes, the matching
    // constant has to change with it, or the hit pose drifts away from the time the blow counts.
    out[M::StabRight1] = Blow("StabRight1", knife, kStabs[0]);
    out[M::StabRight2] = Blow("StabRight2", knife, kStabs[1]);
    out[M::StabRight3] = Blow("StabRight3", knife, kStabs[2]);
    out[M::DoubleArmHit1] = Blow("DoubleArmHit1", bat, kDoubleArmHits[0]);
    out[M::DoubleArmHit2] = Blow("DoubleArmHit2", bat, kDoubleArmHits[1]);
    out[M::DoubleArmHit3] = Blow("DoubleArmHit3", bat, kDoubleArmHits[2]);
    out[M::BattleAxeHit1] = Blow("BattleAxeHit1", axe, kBattleAxeHits[0]);
    out[M::BattleAxeHit2] = Blow("BattleAxeHit2", axe, kBattleAxeHits[1]);
    return out;
}

ClipPtr GroundSmash() {
    Pose leap = {{"upper_arm.R", {-170.f, 0.f, 10.f}}, {"upper_arm.L", {-170.f, 0.f, -10.f}},
                 {"forearm.R", {-30.f, 0.f, 0.f}},     {"forearm.L", {-30.f, 0.f, 0.f}},
                 {"thigh.R", {-50.f, 0.f, 5.f}},       {"thigh.L", {-40.f, 0.f, -5.f}},
                 {"shin.R", {80.f, 0.f, 0.f}},         {"shin.L", {70.f, 0.f, 0.f}},
                 {"spine", {-10.f, 0.f, 0.f}}};
    // He lands on one knee: the right foot is flat (-85 + 90 - 5 is zero), while the left thigh
    // and shin add up to 90, which lays the left shin along the ground. The neck's -30 keeps the
    // face up while the spine folds by 45.
    Pose slam = {{"upper_arm.R", {-50.f, 0.f, 5.f}}, {"upper_arm.L", {-50.f, 0.f, -5.f}},
                 {"forearm.R", {0.f, 0.f, 0.f}},     {"forearm.L", {0.f, 0.f, 0.f}},
                 {"thigh.R", {-85.f, 0.f, 8.f}},     {"shin.R", {90.f, 0.f, 0.f}},
                 {"foot.R", {-5.f, 0.f, 0.f}},       {"thigh.L", {-10.f, 0.f, -8.f}},
                 {"shin.L", {100.f, 0.f, 0.f}},      {"spine", {45.f, 0.f, 0.f}},
                 {"chest", {15.f, 0.f, 0.f}},        {"neck", {-30.f, 0.f, 0.f}}};
    // The hips make the jump inside the clip: up to 1.15 at 0.42 s, then down to 0.5 by 0.66 s,
    // where the slam is held until 0.9 s. He starts in the guard but finishes with lowered arms.
    return Make("GroundSmash", 1.2f,
                {{0.f, kGuard, kGuardHips},
                 {0.35f, leap, {0.f, 1.15f, 0.f}},
                 {0.55f, slam, {0.f, 0.5f, 0.f}},
                 {0.75f, slam, {0.f, 0.5f, 0.f}},
                 {1.f, kArmsDown}});
}

ClipPtr SuperKick() {
    // The right knee drawn up to the chest, then the leg driven straight out at hip height; the
    // blow lands about 0.5 s in, when the kick's push comes.
    Pose chamber = With(kGuard, {{"thigh.R", {-95.f, 0.f, 5.f}},
                                 {"shin.R", {110.f, 0.f, 0.f}},
                                 {"spine", {-10.f, 0.f, 0.f}},
                                 {"thigh.L", {0.f, 0.f, -4.f}}});
    // With the thigh at -90 and the knee at 0 the leg is straight and level. The knee's zero has
    // to be written out, since the guard underneath bends it by 15.
    Pose strike = With(kGuard, {{"thigh.R", {-90.f, 0.f, 5.f}},
                                {"shin.R", {0.f, 0.f, 0.f}},
                                {"foot.R", {-30.f, 0.f, 0.f}},
                                {"spine", {-25.f, 0.f, 0.f}},
                                {"thigh.L", {0.f, 0.f, -4.f}},
                                {"shin.L", {10.f, 0.f, 0.f}}});
    // The clip is 1 s long, so the key at 0.5 falls at 0.5 s. A different length would move the
    // blow away from the push unless this fraction is changed too.
    return Make("SuperKick", 1.f,
                {{0.f, kGuard, kGuardHips},
                 {0.3f, chamber, kGuardHips},
                 {0.5f, strike, kGuardHips},
                 {0.7f, strike, kGuardHips},
                 {1.f, kArmsDown}});
}

ClipPtr ArmsShoot() {
    // The arm jumps 15 degrees up, from -85 to -100, and the elbow gives. The peak is at a fifth
    // of the 0.25 s clip, 0.05 s in, and the rest of it brings the arm back to the aim, so shots
    // can follow one another.
    Pose recoil = With(kAimArms, {{"upper_arm.R", {-100.f, 0.f, -5.f}}, {"forearm.R", {-20.f, 0.f, 0.f}}});
    return Make("ArmsShoot", 0.25f, {{0.f, kAimArms}, {0.2f, recoil}, {1.f, kAimArms}});
}

ClipPtr ArmsRecharge() {
    Pose hold = {{"upper_arm.R", {-30.f, 0.f, 0.f}},
                 {"forearm.R", {-90.f, 0.f, 0.f}},
                 {"upper_arm.L", {-40.f, 0.f, 15.f}},
                 {"forearm.L", {-100.f, 0.f, 0.f}}};
    Pose pull = With(hold, {{"upper_arm.L", {-10.f, 0.f, 10.f}}, {"forearm.L", {-60.f, 0.f, 0.f}}});
    return Make("ArmsRecharge", 1.2f, {{0.f, hold}, {0.5f, pull}, {1.f, hold}});
}

// ---------------------------------------------------------------- guns, arms only

/// One shot of a gun held in `aim`: the kick of `recoil` right after the shot, settled again
/// well before the next one; a second a pass, sped up to the gun's rate by the state.
ClipPtr GunShot(const std::string& name, const Pose& aim, const Pose& recoil) {
    // `recoil` lists just the bones that kick. Because the times scale with the playback speed, a
    // gun firing five shots a second has its kick at 0.02 s and is back on aim at 0.08 s, still
    // within the 0.2 s of a shot.
    return Make(name, 1.f, {{0.f, aim}, {0.1f, With(aim, recoil)}, {0.4f, aim}, {1.f, aim}});
}

/// A reload: from `hold`, the left hand goes to `reach` and back, once a pass.
ClipPtr GunReload(const std::string& name, float length, const Pose& hold, const Pose& reach) {
    // `reach` moves the left arm in the reloads below, so the hand on the grip stays where `hold`
    // puts it. With 1.2 s the hand gets to its furthest point at 0.54 s.
    return Make(name, length, {{0.f, hold}, {0.45f, With(hold, reach)}, {1.f, hold}});
}

// The right arm straight out ahead at eye height, the left hand relaxed low at his side.
const Pose kPistolAim = {{"upper_arm.R", {-88.f, 0.f, -3.f}},
                         {"forearm.R", {-2.f, 0.f, 0.f}},
                         {"upper_arm.L", {0.f, 0.f, -8.f}},
                         {"forearm.L", {-15.f, 0.f, 0.f}}};
// The stock in the right shoulder, the right hand at the grip before the chest, the left arm
// out along the barrel.
const Pose kRifleAim = {{"upper_arm.R", {-45.f, 0.f, 25.f}},
                        {"forearm.R", {-75.f, 0.f, 0.f}},
                        {"upper_arm.L", {-80.f, 0.f, 25.f}},
                        {"forearm.L", {-20.f, 0.f, 0.f}}};
// The tube on the right shoulder: the right elbow up and out with the hand at the grip by the
// cheek, the left hand forward under the tube.
const Pose kShoulderAim = {{"upper_arm.R", {-30.f, 0.f, 75.f}},
                           {"forearm.R", {-115.f, 0.f, 0.f}},
                           {"upper_arm.L", {-70.f, 0.f, 25.f}},
                           {"forearm.L", {-45.f, 0.f, 0.f}}};
// The heavy gun carried low at the hip, both elbows bent, the hands at its handles.
const Pose kHipAim = {{"upper_arm.R", {-20.f, 0.f, 12.f}},
                      {"forearm.R", {-75.f, 0.f, 0.f}},
                      {"upper_arm.L", {-20.f, 0.f, -12.f}},
                      {"forearm.L", {-75.f, 0.f, 0.f}}};

std::map<HeroGunHold, HeroClipSet::GunClips> Guns() {
    std::map<HeroGunHold, HeroClipSet::GunClips> out;
    // The shot comes first and the reload second, in the order the struct takes them. The pistol
    // and the rifle are reloaded from a pose of their own, with the right upper arm lower than in
    // the aim; the launcher and the minigun stay in the aim pose.
    out[HeroGunHold::OneHanded] = {
        GunShot("ArmsShootPistol", kPistolAim,
                {{"upper_arm.R", {-100.f, 0.f, -3.f}}, {"forearm.R", {-22.f, 0.f, 0.f}}}),
        GunReload("ArmsRechargePistol", 1.2f,
                  {{"upper_arm.R", {-30.f, 0.f, 5.f}},
                   {"forearm.R", {-100.f, 0.f, 0.f}},
                   {"upper_arm.L", {-35.f, 0.f, 20.f}},
                   {"forearm.L", {-95.f, 0.f, 0.f}}},
                  {{"upper_arm.L", {-5.f, 0.f, 10.f}}, {"forearm.L", {-40.f, 0.f, 0.f}}})};
    out[HeroGunHold::TwoHanded] = {
        GunShot("ArmsShootRifle", kRifleAim,
                {{"upper_arm.R", {-40.f, 0.f, 28.f}}, {"upper_arm.L", {-88.f, 0.f, 25.f}}}),
        GunReload("ArmsRechargeRifle", 1.5f,
                  {{"upper_arm.R", {-35.f, 0.f, 20.f}},
                   {"forearm.R", {-70.f, 0.f, 0.f}},
                   {"upper_arm.L", {-40.f, 0.f, 25.f}},
                   {"forearm.L", {-80.f, 0.f, 0.f}}},
                  {{"upper_arm.L", {-15.f, 0.f, 15.f}}, {"forearm.L", {-50.f, 0.f, 0.f}}})};
    out[HeroGunHold::Shoulder] = {
        GunShot("ArmsShootLauncher", kShoulderAim,
                {{"upper_arm.R", {-20.f, 0.f, 80.f}}, {"upper_arm.L", {-60.f, 0.f, 25.f}}}),
        // The left hand reaches back over the shoulder to load the tube's rear.
        GunReload("ArmsRechargeLauncher", 2.f, kShoulderAim,
                  {{"upper_arm.L", {-150.f, 0.f, 45.f}}, {"forearm.L", {-100.f, 0.f, 0.f}}})};
    out[HeroGunHold::Hip] = {
        // A steady shudder rather than one kick: the barrels spin through the pass.
        Make("ArmsShootMinigun", 1.f,
             {{0.f, kHipAim},
              {0.25f,
               With(kHipAim, {{"upper_arm.R", {-24.f, 0.f, 12.f}}, {"upper_arm.L", {-24.f, 0.f, -12.f}}})},
              {0.5f, kHipAim},
              {0.75f,
               With(kHipAim, {{"upper_arm.R", {-17.f, 0.f, 12.f}}, {"upper_arm.L", {-17.f, 0.f, -12.f}}})},
              {1.f, kHipAim}}),
        // The left hand feeds a fresh belt in from the side.
        GunReload("ArmsRechargeMinigun", 2.f, kHipAim,
                  {{"upper_arm.L", {-15.f, 0.f, -35.f}}, {"forearm.L", {-40.f, 0.f, 0.f}}})};
    // The key is present but its clips are left empty, so a lookup finds this hold and learns that
    // the arms have nothing to play.
    out[HeroGunHold::Eyes] = {};
    return out;
}

// ---------------------------------------------------------------- rope and flight

const Pose kRopeArm = {{"upper_arm.R", {-150.f, 0.f, 10.f}}, {"forearm.R", {-5.f, 0.f, 0.f}}};

ClipPtr RopeShot() {
    // The arm is up by 0.15 s and stays up to the end. That last pose is also the first key of
    // RopeDrag and RopeFail, so either can follow without a jump; change kRopeArm and all three
    // move together.
    return Make("RopeShot", 0.5f,
                {{0.f, kArmsDown}, {0.3f, With(kArmsDown, kRopeArm)}, {1.f, With(kArmsDown, kRopeArm)}});
}

ClipPtr RopeDrag() {
    Pose haul = {{"upper_arm.R", {-60.f, 0.f, 5.f}},  {"forearm.R", {-90.f, 0.f, 0.f}},
                 {"upper_arm.L", {-70.f, 0.f, 20.f}}, {"forearm.L", {-80.f, 0.f, 0.f}},
                 {"spine", {-15.f, 20.f, 0.f}},       {"thigh.R", {-25.f, 0.f, 6.f}},
                 {"shin.R", {20.f, 0.f, 0.f}},        {"thigh.L", {15.f, 0.f, -6.f}}};
    // The haul is reached at 0.4 s and then held, leaning back with the hips 4 cm lower. The clip
    // does not return to its first pose.
    return Make(
        "RopeDrag", 0.8f,
        {{0.f, With(kArmsDown, kRopeArm)}, {0.5f, haul, {0.f, 0.88f, 0.f}}, {1.f, haul, {0.f, 0.88f, 0.f}}});
}

ClipPtr RopeFail() {
    Pose shrug = With(kArmsDown, {{"upper_arm.R", {-20.f, 0.f, 25.f}},
                                  {"upper_arm.L", {-20.f, 0.f, -25.f}},
                                  {"forearm.R", {-80.f, 0.f, 0.f}},
                                  {"forearm.L", {-80.f, 0.f, 0.f}},
                                  {"head", {-5.f, 0.f, 8.f}}});
    return Make("RopeFail", 0.8f, {{0.f, With(kArmsDown, kRopeArm)}, {0.4f, shrug}, {1.f, kArmsDown}});
}

// Hangs by the right arm, stretched almost straight up at -165, with the legs trailing unevenly.
// Hold gives it the slight movement that keeps a long pull from looking frozen.
ClipPtr RopeFly() {
    Pose pulled = {{"upper_arm.R", {-165.f, 0.f, 5.f}},  {"forearm.R", {0.f, 0.f, 0.f}},
                   {"upper_arm.L", {-20.f, 0.f, -40.f}}, {"thigh.R", {-30.f, 0.f, 5.f}},
                   {"shin.R", {60.f, 0.f, 0.f}},         {"thigh.L", {10.f, 0.f, -5.f}},
                   {"shin.L", {40.f, 0.f, 0.f}}};
    return Hold("RopeFly", 1.f, pulled);
}

ClipPtr Glide() {
    Pose wings = {{"upper_arm.R", {0.f, 0.f, 85.f}}, {"upper_arm.L", {0.f, 0.f, -85.f}},
                  {"thigh.R", {5.f, 0.f, 10.f}},     {"thigh.L", {5.f, 0.f, -10.f}},
                  {"spine", {20.f, 0.f, 0.f}},       {"neck", {-25.f, 0.f, 0.f}}};
    return Hold("Glide", 1.5f, wings);
}

// The hips' 80 degrees lay the whole body nearly level, so the right arm at -175, which would
// point up on a standing man, points ahead. The neck bends back 50 to look where he flies.
ClipPtr SuperFly() {
    Pose flying = {{"hips", {80.f, 0.f, 0.f}},          {"neck", {-50.f, 0.f, 0.f}},
                   {"upper_arm.R", {-175.f, 0.f, 5.f}}, {"upper_arm.L", {-10.f, 0.f, -15.f}},
                   {"thigh.R", {5.f, 0.f, 3.f}},        {"thigh.L", {-5.f, 0.f, -3.f}},
                   {"shin.L", {25.f, 0.f, 0.f}}};
    return Hold("SuperFly", 1.5f, flying);
}

// ---------------------------------------------------------------- on a wall

// Facing the wall, hands above the head and the knees bent toward it.
const Pose kHang = {{"upper_arm.R", {-160.f, 0.f, 15.f}},
                    {"forearm.R", {-20.f, 0.f, 0.f}},
                    {"upper_arm.L", {-160.f, 0.f, -15.f}},
                    {"forearm.L", {-20.f, 0.f, 0.f}},
                    {"thigh.R", {-35.f, 0.f, 8.f}},
                    {"shin.R", {50.f, 0.f, 0.f}},
                    {"thigh.L", {-35.f, 0.f, -8.f}},
                    {"shin.L", {50.f, 0.f, 0.f}},
                    {"neck", {-15.f, 0.f, 0.f}}};

ClipPtr ClimbHang() {
    return Hold("ClimbHang", 1.5f, kHang);
}

/// The right hand reaches high while the left knee pulls up, then the other side.
ClipPtr Climb() {
    // Opposite limbs work together: the right arm is stretched at -175 while the left knee is
    // drawn up, with the left hand lower and the right leg pushing. Cycle mirrors this at the
    // half, which hands the reach to the left arm.
    Key reach{0.f, With(kHang, {{"upper_arm.R", {-175.f, 0.f, 10.f}},
                                {"forearm.R", {-5.f, 0.f, 0.f}},
                                {"upper_arm.L", {-130.f, 0.f, -20.f}},
                                {"forearm.L", {-60.f, 0.f, 0.f}},
                                {"thigh.L", {-70.f, 0.f, -8.f}},
                                {"shin.L", {90.f, 0.f, 0.f}},
                                {"thigh.R", {-15.f, 0.f, 8.f}},
                                {"shin.R", {25.f, 0.f, 0.f}}})};
    // The quarter pose is the plain hang. It is symmetrical, so its mirror at three quarters is
    // the same pose, and ClimbHang starts from it too, which keeps changes between hanging and
    // climbing small.
    Key pull{0.25f, kHang};
    return Cycle("Climb", 1.f, reach, pull);
}

// ---------------------------------------------------------------- vehicles

struct Seat {
    Pose pose;
    // Belongs to `pose`: bent legs need a lower hips position, for example 0.5 in a car against
    // 0.92 standing.
    Vector3 hips;
};

/// How the hero sits (or stands) at each kind's controls.
Seat SeatOf(VehicleType kind) {
    switch (kind) {
        case VehicleType::Motorbike:
        case VehicleType::Bicycle: {
            // The neck takes the same angle back, so he looks ahead at either lean.
            const float lean = kind == VehicleType::Motorbike ? 30.f : 15.f;
            return {{{"thigh.R", {-60.f, 0.f, 18.f}},
                     {"thigh.L", {-60.f, 0.f, -18.f}},
                     {"shin.R", {75.f, 0.f, 0.f}},
                     {"shin.L", {75.f, 0.f, 0.f}},
                     {"spine", {lean, 0.f, 0.f}},
                     {"neck", {-lean, 0.f, 0.f}},
                     {"upper_arm.R", {-55.f, 0.f, 10.f}},
                     {"upper_arm.L", {-55.f, 0.f, -10.f}},
                     {"forearm.R", {-20.f, 0.f, 0.f}},
                     {"forearm.L", {-20.f, 0.f, 0.f}}},
                    {0.f, 0.75f, 0.f}};
        }
        case VehicleType::Mech:
            return {{{"upper_arm.R", {-40.f, 0.f, 10.f}},
                     {"upper_arm.L", {-40.f, 0.f, -10.f}},
                     {"forearm.R", {-50.f, 0.f, 0.f}},
                     {"forearm.L", {-50.f, 0.f, 0.f}}},
                    kStanding};
        case VehicleType::Tank:
            // Head and shoulders out of the hatch, hands on its rim.
            return {{{"thigh.R", {-20.f, 0.f, 5.f}},
                     {"thigh.L", {-20.f, 0.f, -5.f}},
                     {"shin.R", {40.f, 0.f, 0.f}},
                     {"shin.L", {40.f, 0.f, 0.f}},
                     {"upper_arm.R", {-20.f, 0.f, 45.f}},
                     {"upper_arm.L", {-20.f, 0.f, -45.f}},
                     {"forearm.R", {-60.f, 0.f, 0.f}},
                     {"forearm.L", {-60.f, 0.f, 0.f}}},
                    {0.f, 0.82f, 0.f}};
        // Takes in any kind without a case of its own; of the kinds Build asks for, those are the
        // car and the copter.
        default:
            // A car or a copter seat: knees up, hands forward on the wheel or the stick.
            return {{{"thigh.R", {-85.f, 0.f, 6.f}},
                     {"thigh.L", {-85.f, 0.f, -6.f}},
                     {"shin.R", {80.f, 0.f, 0.f}},
                     {"shin.L", {80.f, 0.f, 0.f}},
                     {"spine", {-8.f, 0.f, 0.f}},
                     {"upper_arm.R", {-50.f, 0.f, 8.f}},
                     {"upper_arm.L", {-50.f, 0.f, -8.f}},
                     {"forearm.R", {-40.f, 0.f, 0.f}},
                     {"forearm.L", {-40.f, 0.f, 0.f}}},
                    {0.f, 0.5f, -0.05f}};
    }
}

/// The move between standing and the seat: stepping up and ducking in (a leg swung over for
/// the two-wheelers, a climb with the arms up for the tank and the mech).
Pose Between(VehicleType kind) {
    switch (kind) {
        case VehicleType::Motorbike:
        case VehicleType::Bicycle:
            // The right thigh's 70 degrees of z swing the leg out wide, over the saddle, while the
            // hands are already reaching for the bars.
            return {{"thigh.R", {-30.f, 0.f, 70.f}},
                    {"shin.R", {40.f, 0.f, 0.f}},
                    {"spine", {20.f, 0.f, -10.f}},
                    {"upper_arm.R", {-50.f, 0.f, 10.f}},
                    {"upper_arm.L", {-50.f, 0.f, -10.f}}};
        case VehicleType::Tank:
        case VehicleType::Mech:
            return {{"upper_arm.R", {-160.f, 0.f, 10.f}},
                    {"upper_arm.L", {-160.f, 0.f, -10.f}},
                    {"thigh.R", {-80.f, 0.f, 5.f}},
                    {"shin.R", {90.f, 0.f, 0.f}},
                    {"spine", {10.f, 0.f, 0.f}}};
        default:
            // The left leg goes in first while the spine folds by 35 and turns, so the head passes
            // under the door frame.
            return {{"thigh.L", {-60.f, 0.f, -20.f}},     {"shin.L", {80.f, 0.f, 0.f}},
                    {"spine", {35.f, -30.f, 0.f}},        {"neck", {-20.f, 0.f, 0.f}},
                    {"upper_arm.L", {-60.f, 0.f, -20.f}}, {"thigh.R", {-20.f, 0.f, 5.f}},
                    {"shin.R", {30.f, 0.f, 0.f}}};
    }
}

HeroClipSet::VehicleClips VehicleClips(VehicleType kind, const char* name) {
    const Seat seat = SeatOf(kind);
    const Pose between = Between(kind);
    // Halfway between standing and seated, raised 5 cm for the step over: for a car (0.92 + 0.5) /
    // 2 + 0.05 gives 0.76. A straight average would look like sinking into the seat from the
    // start.
    const Vector3 midHips = (kStanding + seat.hips) * 0.5f + Vector3(0.f, 0.05f, 0.f);
    HeroClipSet::VehicleClips clips;
    // The seat is reached at 0.85 and held to the end, and `ride` opens with that same pose, so
    // the change from one clip to the next isn't seen.
    clips.getIn = Make(std::string("GetIn") + name, 1.f,
                       {{0.f, kArmsDown},
                        {0.45f, between, midHips},
                        {0.85f, seat.pose, seat.hips},
                        {1.f, seat.pose, seat.hips}});
    clips.ride = Hold(std::string("Ride") + name, 2.f, seat.pose, seat.hips);
    // The exact reverse of `getIn`: its key times 0, 0.45, 0.85 and 1 become 1, 0.55, 0.15 and 0.
    // Keep the two in step when retiming either.
    clips.getOut = Make(std::string("GetOut") + name, 1.f,
                        {{0.f, seat.pose, seat.hips},
                         {0.15f, seat.pose, seat.hips},
                         {0.55f, between, midHips},
                         {1.f, kArmsDown}});
    return clips;
}

// The builders don't depend on one another, so their order here is free. The names given to clips
// are separate from the members they are stored in, and nothing checks that the two agree.
HeroClipSet Build() {
    HeroClipSet c;
    c.idle = Idle();
    c.walk = Walk();
    c.run = RunCycle("Run", 0.7f, 1.f, 10.f);
    c.sprint = RunCycle("Sprint", 0.55f, 1.35f, 18.f);
    c.turnRight = TurnStep("TurnRight", false);
    c.turnLeft = TurnStep("TurnLeft", true);
    c.crouchIdle = Hold("CrouchIdle", 1.5f, kCrouch, kCrouchHips);
    c.crouchWalk = CrouchWalk();
    c.aimIdle =
        Hold("AimIdle", 1.5f, With(kAimArms, {{"thigh.R", {0.f, 0.f, 8.f}}, {"thigh.L", {0.f, 0.f, -8.f}}}));
    c.aimForward = AimWalk("AimForward", false);
    c.aimBackward = AimWalk("AimBackward", true);
    c.aimStrafeLeft = AimStep("AimStrafeLeft", -1.f);
    c.aimStrafeRight = AimStep("AimStrafeRight", 1.f);
    c.rising = Rising();
    c.apex = Apex();
    c.falling = Falling();
    c.landing = Landing();
    c.swimIdle = SwimIdle();
    c.swimStroke = SwimStroke();
    c.death = Death();
    c.groundSmash = GroundSmash();
    c.superKick = SuperKick();
    c.armsAim = Hold("ArmsAim", 1.5f, kAimArms);
    c.armsShoot = ArmsShoot();
    c.armsRecharge = ArmsRecharge();
    c.guns = Guns();
    c.ropeShot = RopeShot();
    c.ropeDrag = RopeDrag();
    c.ropeFail = RopeFail();
    c.ropeFly = RopeFly();
    c.glide = Glide();
    c.superFly = SuperFly();
    c.climbHang = ClimbHang();
    c.climb = Climb();
    c.melee = Melee();
    const std::pair<VehicleType, const char*> kinds[] = {
        {VehicleType::Car, "Car"},   {VehicleType::Motorbike, "Motorbike"}, {VehicleType::Bicycle, "Bicycle"},
        {VehicleType::Tank, "Tank"}, {VehicleType::Copter, "Copter"},       {VehicleType::Mech, "Mech"}};
    // The short names end up in the clips' names, "GetInCar", "RideCar", "GetOutCar". A kind that
    // is missing from this list gets no entry in `vehicles`.
    for (const auto& [kind, name] : kinds) c.vehicles[kind] = VehicleClips(kind, name);
    return c;
}

}  // namespace

const HeroClipSet& HeroClips() {
    // A local static is built once, on the first call, even if several threads arrive together;
    // later calls just return it. The reference stays valid until the program shuts down, and
    // callers share the same clip objects.
    static const HeroClipSet clips = Build();
    return clips;
}

}  // namespace content
