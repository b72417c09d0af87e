// The animation box's objects: identifiers, pictures, and which one a point falls on.
#include "runtime/core/box_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vistrel::core {
namespace {

// A picture as rows of '#' (opaque) and '.' (transparent).
using Mask = std::vector<std::string>;

bool Opaque(const Mask& mask, Point inside) {
  return mask.at(static_cast<std::size_t>(inside.y)).at(static_cast<std::size_t>(inside.x)) == '#';
}

Size SizeOf(const Mask& mask) {
  return {mask.empty() ? 0 : static_cast<int>(mask.front().size()), static_cast<int>(mask.size())};
}

// Object 1 at 0, 0: a 4 × 2 block with a transparent hole at 1, 0. Object 2 at 2, 1: a 2 × 2
// block over it. Object 3 at 10, 10 has no picture.
BoxObjects<Mask> Scene() {
  BoxObjects<Mask> objects;
  const Mask under{"#.##", "####"};
  const Mask over{"##", "##"};
  EXPECT_EQ(objects.Create({0, 0}), 1);
  EXPECT_EQ(objects.Create({2, 1}), 2);
  EXPECT_EQ(objects.Create({10, 10}), 3);
  EXPECT_TRUE(objects.SetPicture(1, under, SizeOf(under)));
  EXPECT_TRUE(objects.SetPicture(2, over, SizeOf(over)));
  return objects;
}

struct HitCase {
  Point at;
  std::int32_t object;
};

class ObjectUnder : public ::testing::TestWithParam<HitCase> {};

TEST_P(ObjectUnder, IsTheTopmostOpaqueOne) {
  const BoxObjects<Mask> objects = Scene();
  EXPECT_EQ(objects.At(GetParam().at, Opaque), GetParam().object);
}

INSTANTIATE_TEST_SUITE_P(AnimationBox, ObjectUnder,
                         ::testing::Values(HitCase{{0, 0}, 1}, HitCase{{1, 0}, 0},  // the hole
                                           HitCase{{3, 0}, 1}, HitCase{{2, 1}, 2},  // over 1
                                           HitCase{{3, 2}, 2}, HitCase{{4, 1}, 0},
                                           HitCase{{-1, 0}, 0}, HitCase{{0, 2}, 0},
                                           HitCase{{10, 10}, 0}));  // no picture, no bounds

TEST(AnimationBoxObjects, KeepPlacesAndPicturesInCreationOrder) {
  const BoxObjects<Mask> objects = Scene();
  ASSERT_EQ(objects.All().size(), 3U);
  EXPECT_EQ(objects.All()[1].place, (Point{2, 1}));
  EXPECT_EQ(objects.All()[1].size, (Size{2, 2}));
  EXPECT_EQ(objects.All()[2].size, Size{});
}

TEST(AnimationBoxObjects, RefuseAPictureForAnUnknownIdentifier) {
  BoxObjects<Mask> objects = Scene();
  for (const std::int32_t unknown : {0, -1, 4}) {
    EXPECT_FALSE(objects.SetPicture(unknown, Mask{"#"}, {1, 1})) << unknown;
  }
  EXPECT_EQ(objects.All().size(), 3U);
}

}  // namespace
}  // namespace vistrel::core
