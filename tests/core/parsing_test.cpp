// Property routing, dialog filters and caption breaking: the pieces a run time asks the core.
#include <gtest/gtest.h>

#include "runtime/core/captions.h"
#include "runtime/core/dialog_filter.h"
#include "runtime/core/properties.h"

namespace vistrel::core {
namespace {

// One row of the routing table: a control's type and a property index, with the Property they must
// lead to.
struct RouteCase {
  DataType type;
  std::int32_t index;
  Property property;
};

class PropertyRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(PropertyRoute, NamesTheControlsValue) {
  const RouteCase& c = GetParam();
  EXPECT_EQ(Route(c.type, PropertyIndex{c.index}), c.property);
}

// A further type beside the named control types; index 10, which means something on three of
// those, must give kNone here.
constexpr DataType kWindowType{0x00010001};

// Index 5 is kVisible on each type tried with it, but index 10 depends on the type: caption on a
// button, file name on a common dialog, picture on an animation box, and kNone on a picture box.
// Indexes 0, 11 and -1 must come back as kNone rather than fail.
INSTANTIATE_TEST_SUITE_P(Properties, PropertyRoute,
                         ::testing::Values(RouteCase{kPictureBoxType, 5, Property::kVisible},
                                           RouteCase{kButtonType, 5, Property::kVisible},
                                           RouteCase{kCommonDialogType, 5, Property::kVisible},
                                           RouteCase{kButtonType, 10, Property::kCaption},
                                           RouteCase{kCommonDialogType, 10, Property::kFileName},
                                           RouteCase{kAnimationBoxType, 10, Property::kBoxPicture},
                                           RouteCase{kPictureBoxType, 10, Property::kNone},
                                           RouteCase{kWindowType, 10, Property::kNone},
                                           RouteCase{kButtonType, 0, Property::kNone},
                                           RouteCase{kAnimationBoxType, 11, Property::kNone},
                                           RouteCase{kButtonType, -1, Property::kNone}));

struct FilterCase {
  const char* filter;
  std::vector<FilterEntry> entries;
};

class DialogFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(DialogFilter, SplitsIntoLabelAndPattern) {
  EXPECT_EQ(ParseFilter(GetParam().filter), GetParam().entries);
}

// Bars separate alternating labels and patterns. A last label without a pattern is dropped, so
// "图片|*.jpg|全部" gives one entry, and a closing bar adds none. A lone "|" still makes one entry,
// with both halves empty, while an empty filter makes none.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFilter,
    ::testing::Values(FilterCase{"图片文件(*.jpg)|*.jpg", {{"图片文件(*.jpg)", "*.jpg"}}},
                      FilterCase{"", {}},
                      FilterCase{"图片|*.jpg;*.png|全部|*.*",
                                 {{"图片", "*.jpg;*.png"}, {"全部", "*.*"}}},
                      FilterCase{"图片|*.jpg|全部", {{"图片", "*.jpg"}}},
                      FilterCase{"图片|*.jpg|", {{"图片", "*.jpg"}}}, FilterCase{"|", {{"", ""}}}));

// Every character 10 pixels wide, however many bytes it takes.
int Measure(std::string_view text) {
  int width = 0;
  for (const char byte : text) {
    // UTF-8 continuation bytes have 10 as their top two bits and add nothing, so the three bytes
    // of "图" measure 10 in total, the same as "a".
    width += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U ? 10 : 0;
  }
  return width;
}

struct CaptionCase {
  const char* caption;
  int width;
  std::vector<std::string_view> lines;
};

class CaptionLines : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionLines, AreFewestAndEven) {
  const CaptionCase& c = GetParam();
  EXPECT_EQ(BreakEvenly(c.caption, Measure, c.width), c.lines);
}

// At 30 pixels three characters fit, yet "上传图片" must split 2+2 rather than 3+1: two lines are
// needed either way, and the even split wins. At 36 again only three fit, so eight characters take
// three lines, 3+3+2.
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionLines,
    ::testing::Values(CaptionCase{"保存图片", 40, {"保存图片"}},
                      CaptionCase{"上传图片", 30, {"上传", "图片"}},
                      CaptionCase{"不要服务图标管理", 36, {"不要服", "务图标", "管理"}},
                      CaptionCase{"不要服务图标管理", 20, {"不要", "服务", "图标", "管理"}},
                      CaptionCase{"abc", 20, {"ab", "c"}},
                      CaptionCase{"上传图片", 5, {"上传图片"}},  // nothing fits: left whole
                      CaptionCase{"上", 5, {"上"}}, CaptionCase{"", 40, {""}}));

}  // namespace
}  // namespace vistrel::core
