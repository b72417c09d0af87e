// The shared run time against a fake platform: the window built from its form, events, property
// routing, window handles, the box's objects and the exit routines.
#include "runtime/core/form_run_time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace vistrel::core {
namespace {

// Native hooks and bound handlers, in the order they ran.
std::vector<std::string> journal;

constexpr ControlId kWindow{0x52010001};
constexpr ControlId kButton{0x16010001};
constexpr ControlId kDialog{0x16010002};
constexpr ControlId kBox{0x16010003};
constexpr ControlId kPictureBox{0x16010004};
constexpr std::uint8_t kCard[] = {0xFF, 0xD8, 0xFF};

void OnCreated() { journal.emplace_back("created"); }
void OnClicked() { journal.emplace_back("clicked"); }
void OnBox(std::int32_t object) { journal.push_back("box " + std::to_string(object)); }
void OnPressed(std::int32_t button, std::int32_t x, std::int32_t y) {
  journal.push_back("pressed " + std::to_string(button) + " " + std::to_string(x) + " " +
                    std::to_string(y));
}

const ControlForm kControls[] = {
    {.name = "按钮", .type = kButtonType, .id = kButton, .caption = "上传"},
    {.name = "对话框", .type = kCommonDialogType, .id = kDialog, .visible = false},
    {.name = "动画框", .type = kAnimationBoxType, .id = kBox, .picture = kCard},
    {.name = "图片框", .type = kPictureBoxType, .id = kPictureBox, .visible = false},
};
const EventBinding kEvents[] = {{kWindow, kWindowCreatedEvent, OnCreated},
                                {kButton, kClickEvent, OnClicked},
                                {kBox, 0, OnBox},
                                {kPictureBox, -1, OnPressed}};
const WindowForm kForm{.id = kWindow, .title = "窗口", .controls = kControls, .events = kEvents};
const ProgramImage kImage{.windows = {&kForm, 1}};

struct FakeControl {
  ControlId id{};
  bool shown = false;
  std::string caption;
  SharedBytes picture;              // null for none
  BoxObjects<std::size_t> objects;  // a picture is its byte count
};

class FakeRunTime final : public FormRunTime<FakeControl*> {
 public:
  using FormRunTime::FormRunTime;

  // What the platform does on a click or press.
  void Press(ControlId control, std::int32_t event, const EventArgs& args = {}) {
    Raise(control, event, args);
  }
  [[nodiscard]] ControlId At(std::int32_t windowHandle) const {
    const Control* found = ControlAt(windowHandle);
    return found != nullptr ? found->native->id : ControlId{};
  }
  FakeControl& Native(ControlId id) {
    for (const auto& control : controls_) {
      if (control->id == id) {
        return *control;
      }
    }
    ADD_FAILURE() << "no native control";
    return *controls_.front();
  }

  void RunMessageLoop(std::int32_t /*mode*/) override {}
  bool ShowDialog(ControlId /*window*/, ControlId /*control*/, DataType /*type*/) override {
    return false;
  }
  PictureBytes TakeSnapshot(std::int32_t /*windowHandle*/) override { return {}; }
  void ShowFailure(std::string_view /*message*/, std::string_view /*reason*/) override {}

 private:
  void OpenWindow(const WindowForm& form) override {
    journal.push_back("open " + std::string(form.title));
  }
  FakeControl* CreateControl(const ControlForm& form) override {
    journal.push_back("create " + std::string(form.name));
    if (form.type == kCommonDialogType) {
      return nullptr;
    }
    auto control = std::make_unique<FakeControl>();
    control->id = form.id;
    control->shown = form.visible;
    control->caption = form.caption;
    if (!form.picture.empty()) {
      control->picture = std::make_shared<const Bytes>(form.picture.begin(), form.picture.end());
    }
    return controls_.emplace_back(std::move(control)).get();
  }
  void ShowWindow() override { journal.emplace_back("show"); }
  void CloseWindow() override {
    journal.emplace_back("close");
    controls_.clear();
  }
  bool IsShown(FakeControl* control) override { return control->shown; }
  void SetShown(FakeControl* control, bool shown) override { control->shown = shown; }
  std::string Caption(FakeControl* button) override { return button->caption; }
  void SetCaption(FakeControl* button, std::string_view caption) override {
    button->caption = caption;
  }
  SharedBytes BoxPicture(FakeControl* box) override { return box->picture; }
  void SetBoxPicture(FakeControl* box, SharedBytes picture) override {
    box->picture = std::move(picture);
  }
  std::int32_t AddBoxObject(FakeControl* box, Point place) override {
    return box->objects.Create(place);
  }
  bool SetBoxObjectPicture(FakeControl* box, std::int32_t object, ByteView picture) override {
    return box->objects.SetPicture(object, picture.size(), {1, 1});
  }

  std::vector<std::unique_ptr<FakeControl>> controls_;
};

class SharedRunTime : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    runTime_.LoadWindow(kWindow);
  }
  FakeRunTime runTime_{kImage};
};

using Journal = std::vector<std::string>;

TEST_F(SharedRunTime, BuildsEachControlInTheFormsOrderThenRaisesWindowCreated) {
  EXPECT_EQ(journal, (Journal{"open 窗口", "create 按钮", "create 对话框", "create 动画框",
                              "create 图片框", "show", "created"}));
  journal.clear();
  runTime_.LoadWindow(kWindow);  // already built
  EXPECT_TRUE(journal.empty());
}

TEST(SharedRunTimeStart, BuildsNothingForAWindowNotInTheProgram) {
  journal.clear();
  FakeRunTime runTime(kImage);
  runTime.LoadWindow(ControlId{0x52010002});
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(runTime.ReadProperty(kWindow, kButton, kVisibleFlag).index(), 0U);
  EXPECT_EQ(FindForm(kImage, kWindow), &kForm);
  EXPECT_EQ(FindForm(kImage, ControlId{0x52010002}), nullptr);
}

TEST_F(SharedRunTime, RaisesEventsOnTheirBoundHandlersOnly) {
  runTime_.Press(kButton, kClickEvent);
  runTime_.Press(kBox, 0, {4});
  runTime_.Press(kPictureBox, -1, {1, 20, 30});
  runTime_.Press(kButton, 1);      // not bound
  runTime_.Press(kDialog, 0);      // not bound
  runTime_.Press(kPictureBox, 0);  // not bound
  EXPECT_EQ(journal,
            (Journal{"open 窗口", "create 按钮", "create 对话框", "create 动画框", "create 图片框",
                     "show", "created", "clicked", "box 4", "pressed 1 20 30"}));
}

// What a read yields, as text; a handed-out value is freed.
std::string Described(RunTime& runTime, PropertyValue value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    return std::to_string(*number);
  }
  if (const auto* text = std::get_if<Text>(&value)) {
    std::string described = text->IsNone() ? "none" : "\"" + std::string(text->View()) + "\"";
    runTime.FreeValue(text->Handle());
    return described;
  }
  const auto& bytes = std::get<PictureBytes>(value);
  std::string described =
      bytes.IsNone() ? "none" : "bytes[" + std::to_string(bytes.View().size()) + "]";
  runTime.FreeValue(bytes.Handle());
  return described;
}

struct PropertyCase {
  const char* title;
  ControlId control;
  PropertyIndex index;
  PropertyInput written;
  bool accepted;
  std::string before;  // read before the write
  std::string after;   // and after it
};

class PropertyWrite : public SharedRunTime, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyWrite, ReachesTheControlThatHoldsIt) {
  const PropertyCase& c = GetParam();
  EXPECT_EQ(Described(runTime_, runTime_.ReadProperty(kWindow, c.control, c.index)), c.before);
  EXPECT_EQ(runTime_.WriteProperty(kWindow, c.control, c.index, c.written), c.accepted);
  EXPECT_EQ(Described(runTime_, runTime_.ReadProperty(kWindow, c.control, c.index)), c.after);
}

constexpr std::uint8_t kPhoto[] = {1, 2, 3, 4, 5};

INSTANTIATE_TEST_SUITE_P(
    Properties, PropertyWrite,
    ::testing::Values(
        PropertyCase{"ShowPictureBox", kPictureBox, kVisibleFlag, 1, true, "0", "1"},
        PropertyCase{"HideBox", kBox, kVisibleFlag, 0, true, "1", "0"},
        PropertyCase{"DialogHasNoWindowToShow", kDialog, kVisibleFlag, 1, false, "0", "0"},
        PropertyCase{"VisibleTakesANumber", kButton, kVisibleFlag, "1", false, "1", "1"},
        PropertyCase{"Caption", kButton, kCaption, "保存", true, "\"上传\"", "\"保存\""},
        PropertyCase{"CaptionTakesText", kButton, kCaption, 7, false, "\"上传\"", "\"上传\""},
        PropertyCase{"FileName", kDialog, kFileName, "/tmp/名.jpg", true, "\"\"",
                     "\"/tmp/名.jpg\""},
        PropertyCase{"BoxPicture", kBox, kPicture, ByteView(kPhoto), true, "bytes[3]", "bytes[5]"},
        PropertyCase{"BoxPictureNone", kBox, kPicture, std::optional<ByteView>(), true, "bytes[3]",
                     "none"},
        PropertyCase{"BoxPictureTakesBytes", kBox, kPicture, "x", false, "bytes[3]", "bytes[3]"},
        PropertyCase{"PictureBoxHasNoIndex10", kPictureBox, PropertyIndex{10}, "x", false, "0",
                     "0"},
        PropertyCase{"UnknownIndex", kButton, PropertyIndex{7}, 1, false, "0", "0"},
        PropertyCase{"UnknownControl", ControlId{0x16019999}, kVisibleFlag, 1, false, "0", "0"}),
    [](const auto& test) { return test.param.title; });

TEST_F(SharedRunTime, WritesReachTheNativeControl) {
  EXPECT_TRUE(WriteProperty(kWindow, kButton, kCaption, std::string_view("显示")));
  EXPECT_TRUE(WriteProperty(kWindow, kPictureBox, kVisibleFlag, 1));
  EXPECT_EQ(runTime_.Native(kButton).caption, "显示");
  EXPECT_TRUE(runTime_.Native(kPictureBox).shown);
  EXPECT_FALSE(WriteProperty(ControlId{0x52010002}, kButton, kCaption, std::string_view("x")));
  EXPECT_EQ(runTime_.Native(kButton).caption, "显示");
}

TEST_F(SharedRunTime, EveryReadHandsOutAFreshHandle) {
  const Text first = ReadProperty<Text>(kWindow, kButton, kCaption);
  const Text second = ReadProperty<Text>(kWindow, kButton, kCaption);
  EXPECT_NE(first.Handle(), 0U);
  EXPECT_NE(first.Handle(), second.Handle());
}

// Reads, through the run time, a file of the test's own that holds its name's bytes.
PictureBytes ReadOwnFile(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
  std::ofstream(path, std::ios::binary) << name;
  PictureBytes read = ReadFileBytes(path.string());
  std::filesystem::remove(path);
  return read;
}

// A block the run time handed out is kept without a copy, since it never changes; any other
// bytes are copied, since their holder may change them or let them go.
TEST_F(SharedRunTime, KeepsItsOwnBlockAndCopiesAnyOther) {
  PictureBytes read = ReadOwnFile("card.jpg");
  ASSERT_TRUE(WriteProperty(kWindow, kBox, kPicture, read));
  EXPECT_EQ(runTime_.Native(kBox).picture->data(), read.View().data());

  // Part of a block, or the same bytes elsewhere, are another picture's bytes.
  Bytes elsewhere(read.View().begin(), read.View().end());
  ASSERT_TRUE(runTime_.WriteProperty(kWindow, kBox, kPicture, ByteView(elsewhere)));
  EXPECT_NE(runTime_.Native(kBox).picture->data(), elsewhere.data());
  elsewhere[0] = 'X';
  EXPECT_EQ(*runTime_.Native(kBox).picture, Bytes({'c', 'a', 'r', 'd', '.', 'j', 'p', 'g'}));
  ASSERT_TRUE(runTime_.WriteProperty(kWindow, kBox, kPicture, read.View().first(4)));
  EXPECT_NE(runTime_.Native(kBox).picture->data(), read.View().data());
  EXPECT_EQ(*runTime_.Native(kBox).picture, Bytes({'c', 'a', 'r', 'd'}));

  // Once freed, the block is the handler's no longer: it is copied like any other.
  ASSERT_TRUE(WriteProperty(kWindow, kBox, kPicture, read));
  const ByteView freed = read.View();
  FreeValue(std::move(read));
  ASSERT_TRUE(runTime_.WriteProperty(kWindow, kBox, kPicture, freed));
  EXPECT_NE(runTime_.Native(kBox).picture->data(), freed.data());
}

// The box and the handler share one block, yet each read is a value of its own to free, and
// reads back what was written.
TEST_F(SharedRunTime, ASharedPictureReadsBackAsWrittenAndIsFreedOnce) {
  PictureBytes read = ReadOwnFile("photo.png");
  ASSERT_TRUE(WriteProperty(kWindow, kBox, kPicture, read));
  FreeValue(std::move(read));
  for (int i = 0; i < 2; ++i) {
    auto again = ReadProperty<PictureBytes>(kWindow, kBox, kPicture);
    EXPECT_EQ(Bytes(again.View().begin(), again.View().end()),
              Bytes({'p', 'h', 'o', 't', 'o', '.', 'p', 'n', 'g'}));
    ASSERT_TRUE(WriteProperty(kWindow, kBox, kPicture, again));
    FreeValue(std::move(again));
  }
  EXPECT_EQ(Described(runTime_, runTime_.ReadProperty(kWindow, kBox, kPicture)), "bytes[9]");
}

struct HandleCase {
  ControlId window;
  ControlId control;
  DataType type;
  std::int32_t handle;
};

class WindowHandle : public SharedRunTime, public ::testing::WithParamInterface<HandleCase> {};

TEST_P(WindowHandle, IsThePlaceInTheFormOfAControlWithAWindow) {
  const HandleCase& c = GetParam();
  EXPECT_EQ(GetWindowHandle(c.window, c.control, c.type), c.handle);
  EXPECT_EQ(runTime_.At(c.handle), c.handle != 0 ? c.control : ControlId{});
}

INSTANTIATE_TEST_SUITE_P(Handles, WindowHandle,
                         ::testing::Values(HandleCase{kWindow, kButton, kButtonType, 1},
                                           HandleCase{kWindow, kBox, kAnimationBoxType, 3},
                                           HandleCase{kWindow, kPictureBox, kPictureBoxType, 4},
                                           HandleCase{kWindow, kDialog, kCommonDialogType, 0},
                                           HandleCase{kWindow, kBox, kButtonType, 0},
                                           HandleCase{ControlId{0x52010002}, kBox,
                                                      kAnimationBoxType, 0}));

TEST_F(SharedRunTime, NoControlBehindAHandleGivenOut) {
  for (const std::int32_t handle : {0, 2, 5, -1}) {
    EXPECT_EQ(runTime_.At(handle), ControlId{}) << handle;
  }
}

TEST_F(SharedRunTime, ObjectsGoOnlyToAnAnimationBox) {
  constexpr std::uint8_t kOverlay[] = {9, 9};
  EXPECT_EQ(CreateObject(kWindow, kBox, kAnimationBoxType, 0, 0), 1);
  EXPECT_EQ(CreateObject(kWindow, kBox, kAnimationBoxType, 5, 6), 2);
  EXPECT_EQ(CreateObject(kWindow, kButton, kButtonType, 0, 0), 0);
  EXPECT_EQ(CreateObject(kWindow, kButton, kAnimationBoxType, 0, 0), 0);
  EXPECT_TRUE(SetObjectPicture(kWindow, kBox, kAnimationBoxType, 2, kOverlay));
  EXPECT_FALSE(SetObjectPicture(kWindow, kBox, kAnimationBoxType, 3, kOverlay));
  EXPECT_FALSE(SetObjectPicture(kWindow, kButton, kButtonType, 1, kOverlay));
  const auto& objects = runTime_.Native(kBox).objects.All();
  ASSERT_EQ(objects.size(), 2U);
  EXPECT_EQ(objects[1].place, (Point{5, 6}));
  EXPECT_EQ(objects[1].picture, 2U);
}

void FirstExit() { journal.emplace_back("first exit"); }
void SecondExit() { journal.emplace_back("second exit"); }
void NotAnExit() { journal.emplace_back("not an exit"); }

TEST_F(SharedRunTime, EndingRunsTheExitRoutinesOnceThenClosesTheWindow) {
  RegisterRoutine(kExitRoutine, FirstExit);
  RegisterRoutine(2, NotAnExit);
  RegisterRoutine(kExitRoutine, nullptr);
  RegisterRoutine(kExitRoutine, SecondExit);
  journal.clear();
  EndProgram();
  EXPECT_EQ(journal, (Journal{"first exit", "second exit", "close"}));
  EXPECT_EQ(GetWindowHandle(kWindow, kButton, kButtonType), 0);
  journal.clear();
  EndProgram();
  EXPECT_EQ(journal, Journal{"close"});
}

}  // namespace
}  // namespace vistrel::core
