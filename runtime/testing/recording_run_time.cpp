/*
 * Stands in for a real run time in tests: it opens no window and touches no disk, but writes each
 * operation to `calls` as a line of text and answers from its own fields. Property and file writes
 * land in the maps that later reads consult, so a written value can be read back. Texts and byte
 * blocks go out through ledger_, which numbers them; FreeValue checks the number against it and
 * notes misuse in badFrees.
 */
#include "runtime/testing/recording_run_time.h"

#include <array>
#include <cstdio>

namespace vistrel::testing {
namespace {

// Ten characters and the terminator fit in the 16; kButtonType, for one, gives 0x0001000B.
std::string Hex(std::uint32_t value) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "0x%08X", static_cast<unsigned>(value));
  return text.data();
}

std::string Id(ControlId id) { return Hex(static_cast<std::uint32_t>(id)); }
std::string Id(DataType type) { return Hex(static_cast<std::uint32_t>(type)); }
// Nothing is escaped, so a quote inside the text appears as it is.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
// Only the length is logged: three bytes give bytes[3], whatever they hold.
std::string Sized(ByteView bytes) { return "bytes[" + std::to_string(bytes.size()) + "]"; }

std::string Args(ControlId window, ControlId control, DataType type) {
  return Id(window) + ", " + Id(control) + ", " + Id(type);
}

// The property index is logged in decimal, unlike the ids: kCaption ends the list as 10.
std::string Args(ControlId window, ControlId control, PropertyIndex index) {
  return Id(window) + ", " + Id(control) + ", " + std::to_string(static_cast<std::int32_t>(index));
}

}  // namespace

// Takes its value as a copy, so the stored answer stays for the next read. The outcome is appended
// to `logged`, which the caller must push afterwards. A none gets no handle and never reaches the
// ledger, whereas an empty text or block that is present does get one.
template <class T>
Owned<T> RecordingRunTime::HandOut(std::optional<T> value, std::string& logged) {
  if (!value) {
    logged += " -> none";
    return {};
  }
  Owned<T> owned = ledger_.HandOut(std::move(*value));
  logged += " -> #" + std::to_string(owned.Handle());
  return owned;
}

void RecordingRunTime::LoadWindow(ControlId window) {
  calls.push_back("LoadWindow(" + Id(window) + ")");
}

// Returns at once and raises no events.
void RecordingRunTime::RunMessageLoop(std::int32_t mode) {
  calls.push_back("RunMessageLoop(" + std::to_string(mode) + ")");
}

void RecordingRunTime::EndProgram() { calls.emplace_back("EndProgram()"); }

void RecordingRunTime::RegisterRoutine(std::int32_t request, void (*routine)()) {
  // Only the latest routine is kept, whatever the request number, and it isn't called here.
  registeredRoutine = routine;
  calls.push_back("RegisterRoutine(" + std::to_string(request) + ")");
}

PropertyValue RecordingRunTime::ReadProperty(ControlId window, ControlId control,
                                             PropertyIndex index) {
  std::string call = "ReadProperty(" + Args(window, control, index) + ")";
  // An unset property stays the number 0, which the free ReadProperty turns into a none when asked
  // for a text or picture.
  PropertyValue result = 0;
  // The window isn't part of the key, so the same control id and index share one value across
  // windows.
  const auto found = properties.find({control, index});
  if (found == properties.end()) {
    call += " -> unset";
  } else if (const auto* number = std::get_if<std::int32_t>(&found->second)) {
    call += " -> " + std::to_string(*number);
    result = *number;
  } else if (const auto* text = std::get_if<std::optional<std::string>>(&found->second)) {
    // emplace, because Owned has no assignment and the variant can't be assigned one either.
    result.emplace<Text>(HandOut(*text, call));
  } else {
    result.emplace<PictureBytes>(HandOut(std::get<std::optional<Bytes>>(found->second), call));
  }
  calls.push_back(std::move(call));
  return result;
}

bool RecordingRunTime::WriteProperty(ControlId window, ControlId control, PropertyIndex index,
                                     PropertyInput value) {
  std::string call = "WriteProperty(" + Args(window, control, index) + ", ";
  // Creates the entry if it is missing; the write below may also change which type the property
  // holds.
  Stored& stored = properties[{control, index}];
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    call += std::to_string(*number);
    stored = *number;
  } else if (const auto* text = std::get_if<std::string_view>(&value)) {
    call += Quoted(*text);
    // Stored as an own copy, since the view is the caller's.
    stored = std::optional<std::string>(*text);
  } else if (const auto& picture = std::get<std::optional<ByteView>>(value)) {
    call += Sized(*picture);
    // An empty picture lands here too, logged as bytes[0] and stored as present, so it reads back
    // with a handle; a none reads back as none.
    stored = std::optional<Bytes>(std::in_place, picture->begin(), picture->end());
  } else {
    call += "none";
    stored = std::optional<Bytes>();
  }
  calls.push_back(call + ")");
  return true;
}

// A bad free is recorded and the run goes on, so one test can collect several. The call is logged
// whatever the ledger answers.
void RecordingRunTime::FreeValue(std::uint64_t handle) {
  calls.push_back("FreeValue(#" + std::to_string(handle) + ")");
  switch (ledger_.Free(handle)) {
    case core::Ledger::Freed::kOnce:
      break;
    case core::Ledger::Freed::kTwice:
      badFrees.push_back("#" + std::to_string(handle) + " freed twice");
      break;
    case core::Ledger::Freed::kNeverHandedOut:
      badFrees.push_back("#" + std::to_string(handle) + " never handed out");
      break;
  }
}

bool RecordingRunTime::ShowDialog(ControlId window, ControlId control, DataType type) {
  // A control with no entry counts as cancelled.
  const auto answer = dialogAnswers.find(control);
  const bool confirmed = answer != dialogAnswers.end() && answer->second;
  calls.push_back("ShowDialog(" + Args(window, control, type) + ") -> " +
                  (confirmed ? "true" : "false"));
  return confirmed;
}

PictureBytes RecordingRunTime::ReadFileBytes(std::string_view fileName) {
  std::string call = "ReadFileBytes(" + Quoted(fileName) + ")";
  const auto file = files.find(std::string(fileName));
  // A name that isn't in `files`, or is there with no bytes set, reads as none.
  PictureBytes result = HandOut(file == files.end() ? std::nullopt : file->second, call);
  calls.push_back(std::move(call));
  return result;
}

std::string RecordingRunTime::WriteFileBytes(std::string_view fileName, ByteView bytes) {
  calls.push_back("WriteFileBytes(" + Quoted(fileName) + ", " + Sized(bytes) + ") -> " +
                  Quoted(writeFailure));
  // A non-empty writeFailure makes each write fail with that text and leaves `files` as it was.
  if (writeFailure.empty()) {
    files[std::string(fileName)] = Bytes(bytes.begin(), bytes.end());
  }
  return writeFailure;
}

// The same handle is returned for each control; the arguments only reach the log.
std::int32_t RecordingRunTime::GetWindowHandle(ControlId window, ControlId control, DataType type) {
  calls.push_back("GetWindowHandle(" + Args(window, control, type) + ") -> " +
                  std::to_string(windowHandle));
  return windowHandle;
}

PictureBytes RecordingRunTime::TakeSnapshot(std::int32_t handle) {
  std::string call = "TakeSnapshot(" + std::to_string(handle) + ")";
  PictureBytes result = HandOut(snapshot, call);
  calls.push_back(std::move(call));
  return result;
}

std::int32_t RecordingRunTime::CreateObject(ControlId window, ControlId control, DataType type,
                                            std::int32_t left, std::int32_t top) {
  calls.push_back("CreateObject(" + Args(window, control, type) + ", " + std::to_string(left) +
                  ", " + std::to_string(top) + ") -> " + std::to_string(nextObject));
  // Not advanced here, so repeated calls return the same number until the field is changed.
  return nextObject;
}

bool RecordingRunTime::SetObjectPicture(ControlId window, ControlId control, DataType type,
                                        std::int32_t object, ByteView picture) {
  // The picture's bytes aren't kept, only their count in the log.
  calls.push_back("SetObjectPicture(" + Args(window, control, type) + ", " +
                  std::to_string(object) + ", " + Sized(picture) + ")");
  return true;
}

void RecordingRunTime::ShowFailure(std::string_view message, std::string_view reason) {
  calls.push_back("ShowFailure(" + Quoted(message) + ", " + Quoted(reason) + ")");
}

}  // namespace vistrel::testing
