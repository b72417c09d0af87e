// A run time for tests: it answers from what the test set up, logs every call with its arguments,
// and keeps count of each value it hands out so that a test can see it freed exactly once.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/ledger.h"
#include "runtime/runtime.h"

namespace vistrel::testing {

class RecordingRunTime final : public RunTime {
 public:
  // A stored property: an integer, or a text or picture that may be none.
  using Stored = std::variant<std::int32_t, std::optional<std::string>, std::optional<Bytes>>;

  // What the run time answers.
  std::map<ControlId, bool> dialogAnswers;  // ShowDialog of a control not listed: false
  std::map<std::pair<ControlId, PropertyIndex>, Stored> properties;  // writes land here too
  std::map<std::string, std::optional<Bytes>> files;  // a name not listed cannot be read
  std::string writeFailure;  // the reason every write fails with; empty: writes succeed
  std::int32_t windowHandle = 4660;
  std::optional<Bytes> snapshot;
  std::int32_t nextObject = 7;

  // Every call, in order, as text: "ReadFileBytes(\"a.jpg\") -> #2".
  std::vector<std::string> calls;
  // Frees of a none, of a value never handed out, or of one already freed.
  std::vector<std::string> badFrees;
  void (*registeredRoutine)() = nullptr;

  // Handles of values handed out and not yet freed.
  [[nodiscard]] std::set<std::uint64_t> Unfreed() const { return ledger_.Unfreed(); }

  void LoadWindow(ControlId window) override;
  void RunMessageLoop(std::int32_t mode) override;
  void EndProgram() override;
  void RegisterRoutine(std::int32_t request, void (*routine)()) override;
  PropertyValue ReadProperty(ControlId window, ControlId control, PropertyIndex index) override;
  bool WriteProperty(ControlId window, ControlId control, PropertyIndex index,
                     PropertyInput value) override;
  void FreeValue(std::uint64_t handle) override;
  bool ShowDialog(ControlId window, ControlId control, DataType type) override;
  PictureBytes ReadFileBytes(std::string_view fileName) override;
  std::string WriteFileBytes(std::string_view fileName, ByteView bytes) override;
  std::int32_t GetWindowHandle(ControlId window, ControlId control, DataType type) override;
  PictureBytes TakeSnapshot(std::int32_t handle) override;
  std::int32_t CreateObject(ControlId window, ControlId control, DataType type, std::int32_t left,
                            std::int32_t top) override;
  bool SetObjectPicture(ControlId window, ControlId control, DataType type, std::int32_t object,
                        ByteView picture) override;
  void ShowFailure(std::string_view message, std::string_view reason) override;

 private:
  template <class T>
  Owned<T> HandOut(std::optional<T> value, std::string& logged);

  core::Ledger ledger_;
};

}  // namespace vistrel::testing
