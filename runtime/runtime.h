// The run-time operations the program calls, and the stored image it hands the run time.
// Native toolkit types stay in the platform folders; nothing here includes them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vistrel {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Identifier of the window or of a control within it.
enum class ControlId : std::uint32_t {};
// Upper 16 bits: the library's number (1 krnln, 2 iext2); lower 16 bits: the type within it.
enum class DataType : std::uint32_t {};
enum class PropertyIndex : std::int32_t {};

inline constexpr DataType kButtonType{0x0001000B};
inline constexpr DataType kPictureBoxType{0x00010006};
inline constexpr DataType kCommonDialogType{0x0001001F};
inline constexpr DataType kAnimationBoxType{0x00020008};

inline constexpr PropertyIndex kVisibleFlag{5};  // picture box: 1 shown, 0 hidden
// Index 10 means one of these, by the control's type.
inline constexpr PropertyIndex kCaption{10};   // button, text
inline constexpr PropertyIndex kFileName{10};  // common dialog, the confirmed name, text
inline constexpr PropertyIndex kPicture{10};   // animation box, PictureBytes

// A text or byte block that the run time handed out, or none. The receiver owns it and gives it
// back with FreeValue once it is done; a none is never freed. Move-only, so it is freed once;
// not assignable, since assigning over a value would drop it unfreed. The value never changes,
// so the run time may keep sharing it after it is freed.
template <class T>
class Owned {
 public:
  // std::string_view for a text, ByteView for a byte block.
  using ViewType = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, ByteView>;

  Owned() = default;  // none
  Owned(std::shared_ptr<const T> value, std::uint64_t handle)
      : value_(std::move(value)), handle_(handle) {}
  Owned(Owned&& other) noexcept
      : value_(std::exchange(other.value_, nullptr)), handle_(std::exchange(other.handle_, 0)) {}
  Owned& operator=(Owned&&) = delete;
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() = default;

  [[nodiscard]] bool IsNone() const { return value_ == nullptr; }
  // The value, empty where this is none; valid while this lives.
  [[nodiscard]] ViewType View() const { return value_ ? ViewType(*value_) : ViewType(); }
  // The run time's record of this value, for FreeValue; 0 for a none.
  [[nodiscard]] std::uint64_t Handle() const { return handle_; }

 private:
  std::shared_ptr<const T> value_;
  std::uint64_t handle_ = 0;
};

using Text = Owned<std::string>;    // UTF-8
using PictureBytes = Owned<Bytes>;  // one whole encoded picture file

// What a property read yields.
using PropertyValue = std::variant<std::int32_t, Text, PictureBytes>;
// What a property write takes; a picture may be none (nullopt).
using PropertyInput = std::variant<std::int32_t, std::string_view, std::optional<ByteView>>;

// The stored form of a window, from which LoadWindow builds it.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class DialogKind { kNone, kOpenFile, kSaveFile };

struct ControlForm {
  std::string_view name{};
  DataType type{};
  ControlId id{};
  Rect place{};
  bool visible = true;
  std::string_view caption{};  // buttons
  ByteView picture{};          // picture box, animation box
  DialogKind dialog = DialogKind::kNone;
  std::string_view filter{};         // "label|pattern"
  std::string_view defaultSuffix{};  // ".jpg"
};

using EventHandler = std::variant<void (*)(), void (*)(std::int32_t),
                                  void (*)(std::int32_t, std::int32_t, std::int32_t)>;

struct EventBinding {
  ControlId control{};
  std::int32_t event = 0;
  EventHandler handler{};
};

inline constexpr std::int32_t kWindowCreatedEvent = 0;
inline constexpr std::int32_t kClickEvent = 0;

struct WindowForm {
  ControlId id{};
  Rect place{};  // client area
  std::string_view title{};
  ByteView icon{};
  // Where two controls overlap, the earlier one lies on top.
  std::span<const ControlForm> controls{};
  std::span<const EventBinding> events{};
};

// What the run time is handed at start: the entry routine and the stored forms.
struct ProgramImage {
  void (*entry)() = nullptr;
  std::span<const WindowForm> windows{};
};

// Defined by the program.
extern const ProgramImage kProgramImage;

// The run time behind the free functions below. Constructing one installs it; destroying it
// uninstalls it. Only one exists at a time.
class RunTime {
 public:
  RunTime();
  RunTime(const RunTime&) = delete;
  RunTime& operator=(const RunTime&) = delete;
  virtual ~RunTime();

  virtual void LoadWindow(ControlId window) = 0;
  virtual void RunMessageLoop(std::int32_t mode) = 0;
  virtual void EndProgram() = 0;
  virtual void RegisterRoutine(std::int32_t request, void (*routine)()) = 0;
  virtual PropertyValue ReadProperty(ControlId window, ControlId control, PropertyIndex index) = 0;
  virtual bool WriteProperty(ControlId window, ControlId control, PropertyIndex index,
                             PropertyInput value) = 0;
  virtual void FreeValue(std::uint64_t handle) = 0;
  virtual bool ShowDialog(ControlId window, ControlId control, DataType type) = 0;
  virtual PictureBytes ReadFileBytes(std::string_view fileName) = 0;
  virtual std::string WriteFileBytes(std::string_view fileName, ByteView bytes) = 0;
  virtual std::int32_t GetWindowHandle(ControlId window, ControlId control, DataType type) = 0;
  virtual PictureBytes TakeSnapshot(std::int32_t windowHandle) = 0;
  virtual std::int32_t CreateObject(ControlId window, ControlId control, DataType type,
                                    std::int32_t left, std::int32_t top) = 0;
  virtual bool SetObjectPicture(ControlId window, ControlId control, DataType type,
                                std::int32_t object, ByteView picture) = 0;
  virtual void ShowFailure(std::string_view message, std::string_view reason) = 0;
};

// Kernel run-time services.
void LoadWindow(ControlId window);
// Runs the bound handlers until the window closes; mode 0 is the only one.
void RunMessageLoop(std::int32_t mode);
void EndProgram();
// Request 3: a routine the run time calls as the program ends.
void RegisterRoutine(std::int32_t request, void (*routine)());
// T is std::int32_t, Text or PictureBytes; a property of another type yields 0 or none.
template <class T>
T ReadProperty(ControlId window, ControlId control, PropertyIndex index);
bool WriteProperty(ControlId window, ControlId control, PropertyIndex index, std::int32_t value);
bool WriteProperty(ControlId window, ControlId control, PropertyIndex index, std::string_view text);
// A none picture goes as none.
bool WriteProperty(ControlId window, ControlId control, PropertyIndex index,
                   const PictureBytes& picture);
void FreeValue(Text&& text);
void FreeValue(PictureBytes&& bytes);
bool ShowDialog(ControlId window, ControlId control, DataType type);
// The whole file, or none where it cannot be read.
PictureBytes ReadFileBytes(std::string_view fileName);
// Replaces the file whole. Empty on success; else the reason, and the file is as it was.
std::string WriteFileBytes(std::string_view fileName, ByteView bytes);
std::int32_t GetWindowHandle(ControlId window, ControlId control, DataType type);
// A JPEG of what the window shows, or none.
PictureBytes TakeSnapshot(std::int32_t windowHandle);
// Shows `message`, and beneath it the `reason` for the failure it reports.
void ShowFailure(std::string_view message, std::string_view reason);

// Animation box services.
std::int32_t CreateObject(ControlId window, ControlId control, DataType type, std::int32_t left,
                          std::int32_t top);
bool SetObjectPicture(ControlId window, ControlId control, DataType type, std::int32_t object,
                      ByteView picture);

}  // namespace vistrel
