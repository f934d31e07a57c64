/*
 * Checks that touch controls survive the trip from live controls to JSON text and back, and that a
 * layout which cannot be read does not take hold in part. A host's controls go out through
 * Serialize and Json::Write and come back through Json::Read and Deserialize, or from a file
 * through LoadLayout, and whole sets are compared as text. The broken cases put a damaged RTS file
 * in a temporary resource folder and expect one logged reason and the built-in layout in its
 * place. The last tests hold two touches down, because replaced controls keep answering until the
 * next Frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "TouchRig.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/Json.h"
#include "input/Button.h"
#include "input/CameraPanel.h"
#include "input/Pan.h"
#include "input/Rotate.h"
#include "input/Stick.h"
#include "input/Zoom.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestNames.h"

using namespace Game::Character;
using engine::JsonMap;
using engine::JsonValue;
using engine::Vector2;
using input_test::TouchRig;
using Layout = MobileControls::Layout;

namespace {

// The shipped-file test loops over this list, so a layout left out of it is not compared with its
// file.
const Layout kLayouts[] = {Layout::Empty, Layout::FPS, Layout::Orbit,
                           Layout::RPG,   Layout::RTS, Layout::ThirdPerson};

// Turns live controls into one text, so that two sets compare with a single EXPECT_EQ and a
// mismatch prints both in full. The order of the controls counts as part of the result.
std::string TextOf(const std::vector<BaseControl*>& controls) {
    std::vector<ControlLayout> layout;
    for (const BaseControl* c : controls) layout.push_back(c->GetLayout());
    return TouchLayout::WriteText(layout);
}

// One control of each kind with every member off its default.
void BuildEveryKind(MobileControls& host) {
    Button& b = host.CreateButton("Fire");
    // 0.75 and 0.125 are exact in binary, which lets the round trip compare the position with
    // plain equality.
    b.Position = {0.75f, 0.125f};
    b.Size = {0.2f, 0.3f};
    b.Toggle = b.HoldDrag = b.InvalidateOnDrag = b.HideGUI = true;
    b.HoldTimeout = 0.45f;
    b.DisableInputGroup = 1;
    b.Priority = 3;
    auto* stick =
        static_cast<Stick*>(host.CreateMasterControl("H", "V", ControlType::Stick, ControlSide::Left));
    stick->CircleSize = 200.f;
    // HitSize has to stay below CircleSize, here 40 against 200, or reading the stick back is
    // refused.
    stick->HitSize = 40.f;
    stick->Sensitivity = 0.75f;
    stick->TouchIndex = 1;
    auto* panel = static_cast<CameraPanel*>(
        host.CreateMasterControl("LX", "LY", ControlType::CameraPanel, ControlSide::Right));
    // The negative half checks that a reversed direction keeps its sign through the text.
    panel->Sensitivity = {0.25f, -0.5f};
    Zoom& z = host.CreateZoom("Zoom");
    z.Sensitivity = 2.f;
    z.ReverseZoom = true;
    host.CreateRotation("Rotate").Sensitivity = -1.5f;
    Pan& p = host.CreatePan("Pan");
    p.DoublePan = true;
    p.Sensitivity = 3.f;
    p.InputKey1 = "PanToo";
}

// ---- Round trips ----

TEST(TouchLayouts, ASavedLayoutReadsBackToTheSameControls) {
    TouchRig saved;
    BuildEveryKind(*saved.host);
    // Goes all the way to text instead of handing the map over directly, so the JSON writer and
    // parser are part of the trip.
    std::string text = engine::Json::Write(JsonValue(saved.host->Serialize()));

    TouchRig loaded;
    JsonValue value = engine::Json::Read(text);
    ASSERT_EQ(value.GetKind(), JsonValue::Kind::Map);
    ASSERT_TRUE(loaded.host->Deserialize(value.AsMap()));
    EXPECT_EQ(TextOf(loaded.host->GetControls()), TextOf(saved.host->GetControls()));
    // Writing the loaded controls again must give the identical text, which also catches a change
    // in member order or number format.
    EXPECT_EQ(engine::Json::Write(JsonValue(loaded.host->Serialize())), text);

    std::vector<BaseControl*> controls = loaded.host->GetControls();
    // One each of button, stick, camera panel, zoom, rotation and pan. The assert also guards the
    // index used next.
    ASSERT_EQ(controls.size(), 6u);
    auto* button = dynamic_cast<Button*>(controls[0]);  // priority 3 comes first
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Position, Vector2(0.75f, 0.125f));
    EXPECT_TRUE(button->Toggle && button->InvalidateOnDrag && button->HideGUI);
    EXPECT_FLOAT_EQ(button->HoldTimeout, 0.45f);
}

// Pins the stored format itself. The round trip would still pass if writer and reader changed
// together, but files already saved in the old form would stop loading.
TEST(TouchLayouts, TheStoredTextKeysControlsByIndexAndTagsEveryMember) {
    TouchRig rig;
    rig.host->CreateButton("Jump");
    std::string text = engine::Json::Write(JsonValue(rig.host->Serialize()));
    // rfind with position 0 can match only at the very start, so this is a "starts with" test:
    // control "0" comes first and PositionX is its first member.
    EXPECT_EQ(text.rfind("{\"0\":{\"PositionX\":{\"$content\":0.0,\"$type\":\"System.Single\"}", 0), 0u)
        << text;
    // A button is stored as the number 3, so renumbering the control kinds would change what
    // existing files mean.
    EXPECT_NE(text.find("\"Type\":{\"$content\":3,\"$type\":\"System.Int32\"}"), std::string::npos);
    EXPECT_NE(text.find("\"InputKey0\":{\"$content\":\"Jump\",\"$type\":\"System.String\"}"),
              std::string::npos);
    const std::string mapTag = "\"$type\":\"Dictionary<System.String,System.Object>\"}";
    // Each map closes with its own type tag after its content. The last 2 * mapTag.size() + 1
    // characters are therefore the control's tag, a comma and the outer map's tag.
    EXPECT_EQ(text.substr(text.size() - 2 * mapTag.size() - 1), mapTag + "," + mapTag) << text;
}

// The shipped files and the layouts in code must not drift apart: either stands in for the other.
TEST(TouchLayouts, EveryShippedLayoutLoadsAndMatchesTheBuiltInOne) {
    // The log and the rig are made anew for each layout, so an error or a leftover control from
    // one cannot affect the next.
    for (Layout layout : kLayouts) {
        testing_support::LogCapture log;
        TouchRig rig;
        // The return value and the error count are needed beside the text comparison: when a file
        // fails to load, the built-in layout stands in, and the comparison alone would then pass.
        EXPECT_TRUE(rig.host->LoadLayout(layout)) << MobileControls::LayoutPath(layout);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(TextOf(rig.host->GetControls()),
                  TouchLayout::WriteText(MobileControls::BuiltInLayout(layout)))
            << MobileControls::LayoutPath(layout);
    }
}

// Follows a loaded file through to the answers a game asks for: a touch that moves 64 to the right
// of where it went down gives a full Horizontal axis of 1.
TEST(TouchLayouts, ALoadedLayoutDrivesTheQueries) {
    TouchRig rig;
    ASSERT_TRUE(rig.host->LoadLayout(Layout::FPS));
    rig.Frame();  // the old controls (none) go; the new ones run
    rig.Down(1, {200.f, 200.f});
    rig.Frame();
    rig.Move(1, {264.f, 200.f});
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.host->GetAxis("Horizontal"), 1.f);
    // The path has no extension; the file on disk is this path with ".json" added, as LayoutFolder
    // writes it.
    EXPECT_EQ(MobileControls::LayoutPath(Layout::ThirdPerson), "Config/MobileLayouts/ThirdPersonLayout");
}

// ---- Broken layouts ----

/// A resource folder holding one layout file for the test's life.
class LayoutFolder {
  public:
    // The folders come first because ofstream does not create them. The stream is a temporary, so
    // the text is flushed and closed at the end of that statement, before the folder is made the
    // resource override.
    explicit LayoutFolder(const std::string& text) {
        std::filesystem::create_directories(dir.File("Config/MobileLayouts"));
        std::ofstream(dir.File("Config/MobileLayouts/RTSLayout.json")) << text;
        engine::DataFolders::SetResourceOverride(dir.Path());
    }
    // The override is static and would outlast this object. The destructor body runs before dir is
    // destroyed, so the override is changed while the folder's owner still exists.
    ~LayoutFolder() { engine::DataFolders::SetResourceOverride(""); }

  private:
    testing_support::TempDir dir;
};

/// A sound RTS layout's text after `change` edited its first control's map.
std::string EditedLayout(const std::function<void(JsonMap&)>& change) {
    // ValueAt(0) gives access to the entry inside `layout`, so the edit shows up in the text
    // written afterwards. The cases name members such as DoublePan and TouchIndexAux, so putting
    // another kind of control first in the RTS layout would change what they test.
    JsonMap layout = TouchLayout::WriteLayout(MobileControls::BuiltInLayout(Layout::RTS));
    change(layout.ValueAt(0).AsMap());
    return engine::Json::Write(JsonValue(layout));
}

// Makes an edit that overwrites one member. The lambda keeps the `member` pointer and not a copy
// of its characters, so pass string literals, which live as long as the program.
std::function<void(JsonMap&)> Set(const char* member, JsonValue value) {
    return [member, value](JsonMap& m) { m.Set(member, value); };
}

struct BrokenCase {
    // Becomes part of the test's name, so it must be unique among the cases and made of letters
    // and digits.
    std::string name;
    // A function and not a finished text, so each broken layout is built inside its own test and
    // not while the cases are being registered.
    std::function<std::string()> text;
    std::string logged;  // part of the logged reason
};

class BrokenLayout : public ::testing::TestWithParam<BrokenCase> {};

// Covers both halves of a failed load: the reason is logged once, with the file's path, and the
// host still ends up with a working RTS layout although LoadLayout returns false.
TEST_P(BrokenLayout, IsLoggedAndTheBuiltInLayoutStandsIn) {
    const BrokenCase& c = GetParam();
    // Must be made before LoadLayout and stay alive through it, since it is what points the
    // resource lookup at the broken file.
    LayoutFolder folder(c.text());
    testing_support::LogCapture log;
    TouchRig rig;
    // A control from before the load shows that the fallback replaces the host's controls and does
    // not just add to them.
    rig.host->CreateButton("Old");
    EXPECT_FALSE(rig.host->LoadLayout(Layout::RTS));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Config/MobileLayouts/RTSLayout")) << log.Lines().front();
    EXPECT_TRUE(log.Contains(c.logged)) << log.Lines().front();
    rig.Frame();  // the old button goes
    EXPECT_EQ(TextOf(rig.host->GetControls()),
              TouchLayout::WriteText(MobileControls::BuiltInLayout(Layout::RTS)));
    rig.Down(1, {300.f, 300.f});
    rig.Frame();
    EXPECT_EQ(rig.host->GetPan("Pan"), Vector2(300.f, 300.f));  // the built-in pan area works
}

// The Truncated case keeps the first half. The brace that closes the outer map is the last
// character, so the shortened text can never be complete JSON.
const std::string kSound = TouchLayout::WriteText(MobileControls::BuiltInLayout(Layout::RTS));

// The cases move from a broken file, through a broken entry and an unknown kind, to single members
// that are mistyped, missing or out of range. HugeInteger stores 1 << 40, or 1,099,511,627,776,
// far above the 32-bit limit of 2,147,483,647, so the reader must refuse it and not cut it down.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLayout,
    ::testing::Values(
        BrokenCase{"Empty", [] { return std::string(); }, "missing or empty"},
        BrokenCase{"Truncated", [] { return kSound.substr(0, kSound.size() / 2); }, "malformed JSON"},
        BrokenCase{"Untagged", [] { return std::string(R"({"0":{"Type":3}})"); }, "not a map of controls"},
        BrokenCase{"AList", [] { return engine::Json::Write(JsonValue(engine::JsonList{JsonValue(1)})); },
                   "not a map of controls"},
        BrokenCase{"EntryNotAMap",
                   [] {
                       JsonMap m;
                       m.Set("0", JsonValue(5));
                       return engine::Json::Write(JsonValue(m));
                   },
                   "control \"0\": is not a map"},
        BrokenCase{"KindNone", [] { return EditedLayout(Set("Type", JsonValue(0))); },
                   "no known control kind"},
        BrokenCase{"KindSeven", [] { return EditedLayout(Set("Type", JsonValue(7))); },
                   "no known control kind"},
        BrokenCase{"PositionAsText", [] { return EditedLayout(Set("PositionX", JsonValue("left"))); },
                   "\"PositionX\" is not a number"},
        BrokenCase{"KeyAsNumber", [] { return EditedLayout(Set("InputKey0", JsonValue(4))); },
                   "\"InputKey0\" is not a text"},
        BrokenCase{"FlagAsNumber", [] { return EditedLayout(Set("DoublePan", JsonValue(1))); },
                   "\"DoublePan\" is not a boolean"},
        BrokenCase{"MissingMember", [] { return EditedLayout([](JsonMap& m) { m.Erase("Priority"); }); },
                   "\"Priority\" is missing"},
        BrokenCase{"PositionOffScreen", [] { return EditedLayout(Set("PositionY", JsonValue(1.5f))); },
                   "\"PositionY\" is out of range"},
        BrokenCase{"NegativeSize", [] { return EditedLayout(Set("SizeX", JsonValue(-0.5f))); },
                   "\"SizeX\" is out of range"},
        BrokenCase{"SideFive", [] { return EditedLayout(Set("Side", JsonValue(5))); },
                   "\"Side\" is out of range"},
        BrokenCase{"GroupFour", [] { return EditedLayout(Set("InputGroup", JsonValue(4))); },
                   "\"InputGroup\" is out of range"},
        BrokenCase{"TouchSlotTwo", [] { return EditedLayout(Set("TouchIndex", JsonValue(2))); },
                   "\"TouchIndex\" is out of range"},
        BrokenCase{"TouchSlotMinusTwo", [] { return EditedLayout(Set("TouchIndexAux", JsonValue(-2))); },
                   "\"TouchIndexAux\" is out of range"},
        BrokenCase{"HugeInteger",
                   [] { return EditedLayout(Set("Priority", JsonValue(std::int64_t(1) << 40))); },
                   "\"Priority\" is not a whole number in range"},
        BrokenCase{"NotANumber",
                   [] {
                       return EditedLayout(
                           Set("Sensitivity", JsonValue(std::numeric_limits<float>::quiet_NaN())));
                   },
                   "\"Sensitivity\" is not a finite number"},
        BrokenCase{"SecondControlBroken",
                   [] {
                       // Breaks the entry at index 3 and leaves the ones before it sound, so the
                       // reason has to name the control that failed and not just the first. That
                       // entry must be of a kind that has HoldTimeout.
                       JsonMap layout = TouchLayout::WriteLayout(MobileControls::BuiltInLayout(Layout::RTS));
                       layout.ValueAt(3).AsMap().Set("HoldTimeout", JsonValue(-1.f));
                       return engine::Json::Write(JsonValue(layout));
                   },
                   "control \"3\": member \"HoldTimeout\" is out of range"}),
    testing_support::ByName());

// A stick whose knob is as wide as its circle has no travel to divide by.
TEST(TouchLayouts, AStickWithoutTravelIsRefused) {
    ControlLayout stick = ControlLayout::Make(ControlType::Stick);
    // Only HitSize changes; CircleSize keeps its default. Both numbers are valid alone, so this
    // checks the rule between two members. WriteText does not apply that rule, which is why the
    // refusal comes from ReadText.
    std::get<StickFields>(stick.kind).HitSize = 160.f;
    std::vector<ControlLayout> read;
    std::string error;
    EXPECT_FALSE(TouchLayout::ReadText(TouchLayout::WriteText({stick}), read, error));
    EXPECT_NE(error.find("\"CircleSize\" is not larger than \"HitSize\""), std::string::npos) << error;
}

// The damage is in the third control, so the two sound ones before it would show up if Deserialize
// applied controls while still reading.
TEST(TouchLayouts, ABrokenMapLeavesTheControlsAsTheyWere) {
    testing_support::LogCapture log;
    TouchRig rig;
    rig.host->CreateButton("Keep");
    JsonMap layout = TouchLayout::WriteLayout(MobileControls::BuiltInLayout(Layout::FPS));
    layout.ValueAt(2).AsMap().Erase("Toggle");
    EXPECT_FALSE(rig.host->Deserialize(layout));
    EXPECT_TRUE(log.Contains("\"Toggle\" is missing"));
    ASSERT_EQ(rig.host->GetControls().size(), 1u);
    EXPECT_EQ(rig.host->GetControls()[0]->InputKey0, "Keep");
}

TEST(TouchLayouts, AControlRefusesABrokenMapAndKeepsItsValues) {
    testing_support::LogCapture log;
    TouchRig rig;
    Zoom& zoom = rig.host->CreateZoom("Zoom");
    JsonMap map = zoom.SerializeJSON();
    // A sound change next to a broken one: 4 must not reach the zoom while SizeX is text. With
    // SizeX mended, the same map is taken and the 4 arrives.
    map.Set("Sensitivity", JsonValue(4.f));
    map.Set("SizeX", JsonValue("wide"));
    EXPECT_FALSE(zoom.DeserializeJSON(map));
    EXPECT_EQ(zoom.Sensitivity, 1.f);
    map.Set("SizeX", JsonValue(0.5f));
    EXPECT_TRUE(zoom.DeserializeJSON(map));
    EXPECT_EQ(zoom.Sensitivity, 4.f);
    EXPECT_EQ(zoom.Type(), ControlType::Zoom);
}

TEST(TouchLayouts, TexturesWithoutAResourceAreLeftUnset) {
    TouchRig rig;
    ControlLayout button = ControlLayout::Make(ControlType::Button);
    std::get<ButtonFields>(button.kind).TextureDefault = "no_such_texture";
    rig.host->ApplyLayout({button});
    auto* made = dynamic_cast<Button*>(rig.host->GetControls().at(0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TextureDefault, "");
    // A texture that was not found is left out of the stored map altogether, so the name that
    // failed is not saved again.
    EXPECT_EQ(rig.host->Serialize().ValueAt(0).AsMap().Find(std::string_view("TextureDefault")), nullptr);
}

}  // namespace

// ---- Replacing controls mid-frame ----

/// A host with a stick "OldH"/"OldV" on the left half held right, and a button "OldFire" over the
/// right half held down.
struct HeldOldControls : TouchRig {
    // The axis value while the old stick is held. Tests compare against it, so they need not know
    // how far the stick travels.
    float heldAxis = 0.f;
    HeldOldControls() {
        host->CreateMasterControl("OldH", "OldV", ControlType::Stick, ControlSide::Left);
        Button& fire = host->CreateButton("OldFire");
        // Position and size are fractions of the screen: from the middle to the right edge, over
        // the full height.
        fire.Position = {0.5f, 0.f};
        fire.Size = {0.5f, 1.f};
        // Two touch ids, so both controls are held at once. The first Frame lets the stick see
        // where its touch began, and only then does the touch move away from that point.
        Down(1, {200.f, 200.f});
        Down(0, {800.f, 250.f});
        Frame();
        Move(1, {264.f, 200.f});
        Frame();
        heldAxis = host->GetAxis("OldH");
    }
};

TEST(TouchLayouts, ALoadedLayoutTakesTheOldControlsAwayAtTheFrameEnd) {
    HeldOldControls rig;
    ASSERT_GT(rig.heldAxis, 0.f);
    ASSERT_TRUE(rig.host->GetButton("OldFire"));
    // Taken from the layout itself, so adding a control to the FPS layout does not break the
    // counts below.
    const std::size_t fpsControls = MobileControls::BuiltInLayout(Layout::FPS).size();

    ASSERT_TRUE(rig.host->LoadLayout(Layout::FPS));
    EXPECT_EQ(rig.host->GetAxis("OldH"), rig.heldAxis) << "the old stick answers until the frame ends";
    EXPECT_TRUE(rig.host->GetButton("OldFire"));
    // Until the frame ends the list holds both sets: the old stick and button, and the new
    // controls.
    EXPECT_EQ(rig.host->GetControls().size(), 2 + fpsControls);

    rig.Frame();
    EXPECT_EQ(rig.host->GetAxis("OldH"), 0.f);
    EXPECT_FALSE(rig.host->GetButton("OldFire"));
    EXPECT_EQ(rig.host->GetControls().size(), fpsControls);
}

// Unlike a loaded layout, a new stick replaces only the master control on its own side, and with
// the same delay. The two controls left at the end are the new stick and the old button.
TEST(TouchLayouts, AReplacedStickAnswersUntilTheFrameEnds) {
    HeldOldControls rig;
    ASSERT_GT(rig.heldAxis, 0.f);
    ASSERT_NE(rig.host->CreateMasterControl("NewH", "NewV", ControlType::Stick, ControlSide::Left), nullptr);
    EXPECT_EQ(rig.host->GetAxis("OldH"), rig.heldAxis);
    rig.Frame();
    EXPECT_EQ(rig.host->GetAxis("OldH"), 0.f);
    EXPECT_TRUE(rig.host->GetButton("OldFire")) << "the button on the other side stays";
    EXPECT_EQ(rig.host->GetControls().size(), 2u);
}
