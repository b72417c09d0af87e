// The resources of vistrel.exe as Explorer reads them, from the file's own bytes: the icon group,
// the version block, the language of each, and that the program imports only system DLLs.
#include "assets/resources.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "composer/form.h"

namespace vistrel {
namespace {

// 0x0804 in hexadecimal, the same language that the version block's keys name below.
constexpr std::uint16_t kChinesePrc = 2052;
// The version test cuts this prefix off the window title; what remains is the text expected in
// most of the block's strings.
constexpr std::string_view kSeries = "Vistrel Orlen系列 原创";

// The byte count is a sufficient first size, since UTF-8 never takes fewer bytes than UTF-16 takes
// units: "系" is three bytes and one unit. The result is then cut to the length written.
std::wstring Wide(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(length));
  return wide;
}

std::filesystem::path BesideThisProgram(const wchar_t* name) {
  std::wstring path(MAX_PATH, L'\0');
  // The call returns the length without the NUL, which trims the buffer to the path itself.
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  return std::filesystem::path(path).replace_filename(name);
}

// Little-endian numbers in a file.
std::uint16_t U16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // The bytes 04 08 give 0x0804. at() throws when the offset lies past the end, so a damaged file
  // fails the test instead of reading stray memory.
  return static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}
std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // The upper half is widened before the shift; as a promoted int, a value of 0x8000 or more would
  // overflow.
  return U16(bytes, at) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

// Reads a PE image: its sections, resource tree and import table, all by file offset.
class Image {
 public:
  // Follows the offset at 0x3C to the PE signature and reads the headers from there. Without the
  // signature the object stays empty and IsPe32 is false.
  explicit Image(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
    const std::uint32_t pe = U32(0x3C);
    if (U32(pe) != 0x00004550) {  // "PE\0\0"
      return;
    }
    const std::uint32_t sections = U16(pe + 6);
    // The signature takes 4 bytes and the file header 20, which makes 24.
    const std::uint32_t optional = pe + 24;
    // The directory offset of 96 holds for PE32; the 64-bit format has its directories further on.
    // That is why the fixture checks IsPe32 before it reads any resources.
    pe32_ = U16(optional) == 0x10B;
    const std::uint32_t directories = optional + 96;
    // Directory entries are 8 bytes each: the second is the import table, the third the resources.
    // Both values are addresses in the loaded image, not file offsets, and go through Offset
    // before use.
    imports_ = U32(directories + 8);
    resources_ = U32(directories + 16);
    // The optional header's size is read from the file header, so the section table is found
    // whatever its length.
    const std::uint32_t table = optional + U16(pe + 20);
    for (std::uint32_t i = 0; i < sections; ++i) {
      const std::uint32_t at = table + i * 40;
      // A section header is 40 bytes, with the address at 12, the size in memory at 8 and the file
      // offset at 20.
      sections_.push_back({U32(at + 12), U32(at + 8), U32(at + 20)});
    }
  }

  [[nodiscard]] bool IsPe32() const { return pe32_; }

  struct Resource {
    std::uint32_t type;
    std::uint32_t id;
    std::uint16_t language;
    std::vector<std::uint8_t> data;
  };

  // Every resource with a numbered type and name; named ones are not used here.
  [[nodiscard]] std::vector<Resource> Resources() const {
    std::vector<Resource> found;
    const std::uint32_t root = Offset(resources_);
    // The tree has three levels: type, then name, then language. Each level's offsets count from
    // the root, not from the directory that holds them, so the root goes along on every call.
    for (const auto& [type, types] : Entries(root, root)) {
      for (const auto& [id, names] : Entries(root, types)) {
        for (const auto& [language, leaf] : Entries(root, names)) {
          // Unlike the directory offsets, the leaf's first field is an address in the image and
          // needs translating; the size follows it.
          const std::uint32_t data = Offset(U32(leaf));
          const std::uint32_t size = U32(leaf + 4);
          found.push_back({type,
                           id,
                           static_cast<std::uint16_t>(language),
                           {bytes_.begin() + data, bytes_.begin() + data + size}});
        }
      }
    }
    return found;
  }

  // The DLLs the image imports from, as the file names them.
  [[nodiscard]] std::vector<std::string> ImportedDlls() const {
    std::vector<std::string> names;
    // Import descriptors are 20 bytes each with the address of the DLL's name at 12; one with a
    // zero there ends the list.
    for (std::uint32_t at = Offset(imports_); U32(at + 12) != 0; at += 20) {
      names.emplace_back(reinterpret_cast<const char*>(&bytes_[Offset(U32(at + 12))]));
    }
    return names;
  }

 private:
  struct Section {
    std::uint32_t address;
    std::uint32_t size;
    std::uint32_t offset;
  };

  [[nodiscard]] std::uint16_t U16(std::uint32_t at) const { return vistrel::U16(bytes_, at); }
  [[nodiscard]] std::uint32_t U32(std::uint32_t at) const { return vistrel::U32(bytes_, at); }
  [[nodiscard]] std::uint32_t Offset(std::uint32_t address) const {
    for (const Section& section : sections_) {
      // Comparing the distance with the size avoids a sum that could wrap. For a section at 0x3000
      // stored at 0x1200, address 0x3010 is 0x10 in and gives offset 0x1210.
      if (address >= section.address && address - section.address < section.size) {
        return address - section.address + section.offset;
      }
    }
    return static_cast<std::uint32_t>(bytes_.size());  // out of bounds: at() throws
  }
  // The numbered entries of a resource directory: id, then the file offset of what it names.
  [[nodiscard]] std::map<std::uint32_t, std::uint32_t> Entries(std::uint32_t root,
                                                               std::uint32_t directory) const {
    std::map<std::uint32_t, std::uint32_t> entries;
    // A directory counts its named and its numbered entries separately, and both kinds lie in one
    // array after the 16-byte header.
    const std::uint32_t count = U16(directory + 12) + U16(directory + 14);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint32_t at = directory + 16 + i * 8;
      // A set top bit marks an entry identified by a string, which is skipped.
      if ((U32(at) & 0x80000000U) == 0) {
        // In the second field the top bit tells a subdirectory from a leaf. Masking it off lets
        // the same code serve all three levels.
        entries[U32(at)] = root + (U32(at + 4) & 0x7FFFFFFFU);
      }
    }
    return entries;
  }

  std::vector<std::uint8_t> bytes_;
  std::vector<Section> sections_;
  // This and resources_ are addresses in the loaded image; Offset turns them into positions in
  // bytes_.
  std::uint32_t imports_ = 0;
  std::uint32_t resources_ = 0;
  bool pe32_ = false;
};

// One node of a version block: its key, its value's bytes, its children.
struct VersionNode {
  std::wstring key;
  std::uint16_t type = 0;
  std::vector<std::uint8_t> value;
  std::vector<VersionNode> children;

  // Returns the first child with that key, or null. The pointer leads into `children`, so it lasts
  // no longer than this node stays unchanged.
  [[nodiscard]] const VersionNode* Child(const std::wstring& name) const {
    const auto found = std::ranges::find(children, name, &VersionNode::key);
    return found != children.end() ? &*found : nullptr;
  }
  // A text value, without its closing NUL.
  [[nodiscard]] std::wstring Text() const {
    // Two bytes make one unit. The text ends at the first NUL, or at the end of the value if there
    // is none.
    std::wstring text(value.size() / 2, L'\0');
    std::memcpy(text.data(), value.data(), text.size() * 2);
    return text.substr(0, text.find(L'\0'));
  }
};

// Reads the node at `at` and, by recursion, all below it. A node is its length, its value's length
// and its type, two bytes each, then the key, the value and the children. Padding is counted from
// the start of `bytes`, so the block must begin at offset 0.
VersionNode ParseVersion(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  const auto u16 = [&](std::size_t i) { return U16(bytes, i); };
  const auto align = [](std::size_t i) { return (i + 3) & ~std::size_t{3}; };
  const std::size_t end = at + u16(at);
  VersionNode node;
  const std::uint16_t valueLength = u16(at + 2);
  node.type = u16(at + 4);
  std::size_t i = at + 6;
  for (; u16(i) != 0; i += 2) {
    node.key.push_back(static_cast<wchar_t>(u16(i)));
  }
  // Steps over the key's NUL and pads to four bytes. For VS_VERSION_INFO the NUL is at 6 + 30 =
  // 36, so the value starts at 40, and its 52 bytes end at 92.
  i = align(i + 2);
  // A text value's length counts UTF-16 units, a binary one's bytes.
  const std::size_t valueBytes = node.type == 1 ? std::size_t{valueLength} * 2 : valueLength;
  node.value.assign(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                    bytes.begin() + static_cast<std::ptrdiff_t>(i + valueBytes));
  // A child's length leaves out the padding behind it, so the step to the next one is rounded up
  // again.
  for (i = align(i + valueBytes); i < end; i = align(i + u16(i))) {
    node.children.push_back(ParseVersion(bytes, i));
  }
  return node;
}

// Reads the program afresh for each test. The pointers that Find hands out lead into resources_,
// which stays as it is until the test ends.
class Executable : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream file(BesideThisProgram(L"vistrel.exe"), std::ios::binary);
    // A fatal failure in SetUp makes GoogleTest skip the test's body, so the tests can rely on
    // image_ being set.
    ASSERT_TRUE(file) << "vistrel.exe is not beside the test";
    image_.emplace(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}));
    ASSERT_TRUE(image_->IsPe32());
    resources_ = image_->Resources();
  }

  const Image::Resource* Find(std::uint32_t type, std::uint32_t id) const {
    const auto found = std::ranges::find_if(
        resources_, [&](const Image::Resource& r) { return r.type == type && r.id == id; });
    return found != resources_.end() ? &*found : nullptr;
  }

  std::optional<Image> image_;
  std::vector<Image::Resource> resources_;
};

TEST_F(Executable, EveryResourceIsInChineseOfThePrc) {
  // With no resources the loop would check nothing and pass.
  ASSERT_FALSE(resources_.empty());
  for (const Image::Resource& resource : resources_) {
    EXPECT_EQ(resource.language, kChinesePrc) << "type " << resource.type << ", id " << resource.id;
  }
}

TEST_F(Executable, IconGroupHoldsOne32By32ImageWithAlpha) {
  const Image::Resource* group = Find(14, VISTREL_FILE_ICON);  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr);
  // A 6-byte header and one 14-byte entry.
  ASSERT_EQ(group->data.size(), 6U + 14U);
  EXPECT_EQ(U16(group->data, 2), 1);    // icons, not cursors
  ASSERT_EQ(U16(group->data, 4), 1);    // one image
  EXPECT_EQ(group->data[6], 32);        // width
  EXPECT_EQ(group->data[7], 32);        // height
  EXPECT_EQ(U16(group->data, 12), 32);  // bits per pixel
  // 40 bytes of header, 32 * 32 * 4 = 4096 of pixels and 32 * 4 = 128 of mask make 4264.
  EXPECT_EQ(U32(group->data, 14), 4264U);

  // The entry's last two bytes give the id of the icon resource that holds the image, which ties
  // the group to its picture.
  const Image::Resource* icon = Find(3, U16(group->data, 18));  // RT_ICON
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->data.size(), 4264U);
  EXPECT_EQ(U32(icon->data, 4), 32U);  // a BITMAPINFOHEADER: width
  EXPECT_EQ(U32(icon->data, 8), 64U);  // colour and mask, one above the other
  EXPECT_EQ(U16(icon->data, 14), 32);
}

struct BuiltIn {
  const char* title;
  std::uint32_t id;
  std::vector<std::uint8_t> signature;
};

class BuiltInPicture : public Executable, public ::testing::WithParamInterface<BuiltIn> {};

TEST_P(BuiltInPicture, IsAResourceOfItsOwn) {
  const Image::Resource* picture = Find(10, GetParam().id);  // RT_RCDATA
  ASSERT_NE(picture, nullptr);
  const std::vector<std::uint8_t>& signature = GetParam().signature;
  // Checked first so that the comparison below stays inside the data; it also asks for content
  // beyond the signature.
  ASSERT_GT(picture->data.size(), signature.size());
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), picture->data.begin()));
}

INSTANTIATE_TEST_SUITE_P(
    Resources, BuiltInPicture,
    ::testing::Values(BuiltIn{"Card", VISTREL_CARD_JPG, {0xFF, 0xD8, 0xFF}},
                      BuiltIn{"Overlay", VISTREL_OVERLAY_PNG, {0x89, 'P', 'N', 'G'}},
                      BuiltIn{"Dialog", VISTREL_DIALOG_JPG, {0xFF, 0xD8, 0xFF}},
                      BuiltIn{"WindowIcon", VISTREL_WINDOW_ICO, {0, 0, 1, 0, 1, 0, 92, 92}}),
    [](const auto& test) { return std::string(test.param.title); });

TEST_F(Executable, VersionBlockNamesTheProductAndItsMaker) {
  const Image::Resource* version = Find(16, 1);  // RT_VERSION
  ASSERT_NE(version, nullptr);
  const VersionNode root = ParseVersion(version->data, 0);
  EXPECT_EQ(root.key, L"VS_VERSION_INFO");

  ASSERT_EQ(root.value.size(), 52U);  // VS_FIXEDFILEINFO
  const std::vector<std::uint8_t>& fixed = root.value;
  EXPECT_EQ(U32(fixed, 0), 0xFEEF04BDU);
  EXPECT_EQ(U32(fixed, 8), 0x00010000U);   // file version 1.0
  EXPECT_EQ(U32(fixed, 12), 0x00000000U);  // .0.0
  EXPECT_EQ(U32(fixed, 16), 0x00010000U);  // product version 1.0
  EXPECT_EQ(U32(fixed, 20), 0x00000000U);
  EXPECT_EQ(U32(fixed, 28), 0U);  // flags
  EXPECT_EQ(U32(fixed, 32), static_cast<std::uint32_t>(VOS__WINDOWS32));
  EXPECT_EQ(U32(fixed, 36), static_cast<std::uint32_t>(VFT_APP));
  EXPECT_EQ(U32(fixed, 44), 0U);  // date
  EXPECT_EQ(U32(fixed, 48), 0U);

  const VersionNode* strings = root.Child(L"StringFileInfo");
  ASSERT_NE(strings, nullptr);
  ASSERT_EQ(strings->children.size(), 1U);
  const VersionNode& table = strings->children.front();
  // The language 0x0804 followed by the code page 0x04B0, which is 1200: the same pair that the
  // Translation value must hold below.
  EXPECT_EQ(table.key, L"080404B0");

  const std::string_view title = k窗口1Form.title;
  // Fatal on failure, because the contact text is whatever follows this prefix.
  ASSERT_TRUE(title.starts_with(kSeries));
  const std::wstring contact = Wide(title.substr(kSeries.size()));
  const std::map<std::wstring, std::wstring> expected{
      {L"Comments", contact},          {L"CompanyName", contact},    {L"FileDescription", contact},
      {L"FileVersion", L"1.0.0.0"},    {L"LegalCopyright", contact}, {L"ProductName", Wide(title)},
      {L"ProductVersion", L"1.0.0.0"},
  };
  std::map<std::wstring, std::wstring> found;
  for (const VersionNode& entry : table.children) {
    found[entry.key] = entry.Text();
  }
  // Comparing whole maps catches a missing string and an extra one alike, not just a wrong value.
  EXPECT_EQ(found, expected);

  const VersionNode* variables = root.Child(L"VarFileInfo");
  ASSERT_NE(variables, nullptr);
  const VersionNode* translation = variables->Child(L"Translation");
  ASSERT_NE(translation, nullptr);
  ASSERT_EQ(translation->value.size(), 4U);
  EXPECT_EQ(U16(translation->value, 0), 0x0804);
  EXPECT_EQ(U16(translation->value, 2), 1200);
}

TEST_F(Executable, ManifestAsksForCommonControls6AndStatesItsDpiAwareness) {
  const Image::Resource* manifest = Find(24, 1);  // RT_MANIFEST, for the process
  ASSERT_NE(manifest, nullptr);
  // The manifest is searched as plain text, so the order of the attributes and the spacing between
  // them count.
  const std::string text(manifest->data.begin(), manifest->data.end());
  EXPECT_NE(text.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"),
            std::string::npos);
  EXPECT_NE(text.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">"
                      "true</dpiAware>"),
            std::string::npos);
}

TEST_F(Executable, ImportsOnlySystemDlls) {
  const std::set<std::string> system{"ADVAPI32.DLL", "COMCTL32.DLL", "COMDLG32.DLL",
                                     "GDI32.DLL",    "KERNEL32.DLL", "MSIMG32.DLL",
                                     "MSVCRT.DLL",   "OLE32.DLL",    "OLEAUT32.DLL",
                                     "SHELL32.DLL",  "USER32.DLL",   "WINDOWSCODECS.DLL"};
  const std::vector<std::string> imported = image_->ImportedDlls();
  ASSERT_FALSE(imported.empty());
  // Taken by value, since the name is changed to upper case in place to match the set; a DLL's
  // name may be stored in either case.
  for (std::string name : imported) {
    std::ranges::transform(name, name.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    EXPECT_TRUE(system.contains(name)) << name;
  }
}

}  // namespace
}  // namespace vistrel
