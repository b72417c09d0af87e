// Handles of values handed out, and the verdict on each free; and the value type that carries them.
#include "runtime/core/ledger.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "runtime/testing/recording_run_time.h"

namespace vistrel::core {
namespace {

using Freed = Ledger::Freed;

struct FreeCase {
  const char* title;
  std::vector<std::uint64_t> frees;  // after handing out #1 and #2
  std::vector<Freed> verdicts;
  std::set<std::uint64_t> unfreed;
};

class LedgerFrees : public ::testing::TestWithParam<FreeCase> {};

TEST_P(LedgerFrees, JudgesEachFree) {
  const FreeCase& c = GetParam();
  Ledger ledger;
  const Text first = ledger.HandOut(std::string("a"));
  const PictureBytes second = ledger.HandOut(Bytes(2));
  ASSERT_EQ(first.Handle(), 1U);
  ASSERT_EQ(second.Handle(), 2U);
  std::vector<Freed> verdicts;
  for (const std::uint64_t handle : c.frees) {
    verdicts.push_back(ledger.Free(handle));
  }
  EXPECT_EQ(verdicts, c.verdicts);
  EXPECT_EQ(ledger.Unfreed(), c.unfreed);
}

INSTANTIATE_TEST_SUITE_P(
    Ledger, LedgerFrees,
    ::testing::Values(FreeCase{"NoneFreed", {}, {}, {1, 2}},
                      FreeCase{"BothOnce", {2, 1}, {Freed::kOnce, Freed::kOnce}, {}},
                      FreeCase{"OneTwice", {1, 1}, {Freed::kOnce, Freed::kTwice}, {2}},
                      FreeCase{"ANone", {0}, {Freed::kNeverHandedOut}, {1, 2}},
                      FreeCase{
                          "ANoneTwice", {0, 0}, {Freed::kNeverHandedOut, Freed::kTwice}, {1, 2}},
                      FreeCase{"OneNeverHandedOut", {3}, {Freed::kNeverHandedOut}, {1, 2}}),
    [](const auto& test) { return test.param.title; });

// Only a whole block still out can be kept by the run time in place of a copy.
TEST(LedgerBlocks, FindsOnlyAWholeBlockStillOut) {
  Ledger ledger;
  const PictureBytes kept = ledger.HandOut(Bytes{1, 2, 3});
  PictureBytes freed = ledger.HandOut(Bytes{4, 5});
  const Text text = ledger.HandOut(std::string("abc"));
  const Bytes copy{1, 2, 3};
  ledger.Free(freed.Handle());
  ASSERT_NE(ledger.LiveBlock(kept.View()), nullptr);
  EXPECT_EQ(ledger.LiveBlock(kept.View())->data(), kept.View().data());
  EXPECT_EQ(ledger.LiveBlock(kept.View().first(2)), nullptr);
  EXPECT_EQ(ledger.LiveBlock(kept.View().last(2)), nullptr);
  EXPECT_EQ(ledger.LiveBlock(copy), nullptr);
  EXPECT_EQ(ledger.LiveBlock(freed.View()), nullptr);
  const auto* letters = reinterpret_cast<const std::uint8_t*>(text.View().data());
  EXPECT_EQ(ledger.LiveBlock(ByteView(letters, text.View().size())), nullptr);
}

static_assert(std::is_move_constructible_v<Text> && !std::is_copy_constructible_v<Text>);
// Assigning over a value would drop it without a free.
static_assert(!std::is_move_assignable_v<Text> && !std::is_copy_assignable_v<Text>);
static_assert(!std::is_move_assignable_v<PictureBytes>);

TEST(OwnedValue, MovedFromIsANoneWithoutHandle) {
  Ledger ledger;
  Text from = ledger.HandOut(std::string("名字.jpg"));
  const Text to = std::move(from);
  // What a move leaves behind is the point here.
  // NOLINTBEGIN(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  EXPECT_TRUE(from.IsNone());
  EXPECT_EQ(from.Handle(), 0U);
  // NOLINTEND(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  EXPECT_EQ(to.View(), "名字.jpg");
  EXPECT_EQ(to.Handle(), 1U);
}

TEST(OwnedValue, ViewsItsValueOrNothing) {
  Ledger ledger;
  const PictureBytes bytes = ledger.HandOut(Bytes{1, 2, 3});
  EXPECT_EQ(Bytes(bytes.View().begin(), bytes.View().end()), (Bytes{1, 2, 3}));
  EXPECT_TRUE(Text().View().empty());
  EXPECT_TRUE(PictureBytes().View().empty());
  const Text empty = ledger.HandOut(std::string());
  EXPECT_FALSE(empty.IsNone());
  EXPECT_TRUE(empty.View().empty());
}

// A value freed and then its moved-from husk freed too shows up as a none freed, not as a
// second free of the same value.
TEST(OwnedValue, FreeingWhatAMoveLeftIsCaught) {
  testing::RecordingRunTime runTime;
  runTime.properties[{ControlId{1}, kCaption}] = std::optional<std::string>("a");
  Text read = ReadProperty<Text>(ControlId{9}, ControlId{1}, kCaption);
  Text kept = std::move(read);
  FreeValue(std::move(kept));
  // The mistake under test.
  FreeValue(std::move(read));  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  EXPECT_EQ(runTime.badFrees, std::vector<std::string>{"#0 never handed out"});
  EXPECT_TRUE(runTime.Unfreed().empty());
}

}  // namespace
}  // namespace vistrel::core
