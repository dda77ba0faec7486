// Pictures on the printed page: the BMP reader on small pictures built here
// (every header form it takes) and on malformed ones, and the page drawing a
// picture on the recording device.
#include "console/print/BmpImage.h"
#include "console/print/Page.h"
#include "console/print/RecordingPrintDevice.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<BYTE>(v));
  b.push_back(static_cast<BYTE>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A BMP as a writer lays it out; the fields a case breaks are set by hand.
struct Bmp {
  bool fileHeader = true;
  bool core = false;
  std::int32_t width = 2;
  std::int32_t height = 2;
  std::uint32_t planes = 1;
  std::uint32_t bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t colours = 0;           // the header's colour count
  std::uint32_t headerBytes = 0;       // 0: 12 or 40
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  Bytes bits;
  std::int64_t offsetShift = 0;  // added to the file header's bits offset
  std::size_t cut = 0;           // bytes taken off the end

  Bytes Make() const {
    Bytes h;
    const std::uint32_t size = headerBytes ? headerBytes : core ? 12 : 40;
    Put32(h, size);
    if (core) {
      Put16(h, static_cast<std::uint32_t>(width));
      Put16(h, static_cast<std::uint32_t>(height));
      Put16(h, planes);
      Put16(h, bitCount);
    } else {
      Put32(h, static_cast<std::uint32_t>(width));
      Put32(h, static_cast<std::uint32_t>(height));
      Put16(h, planes);
      Put16(h, bitCount);
      Put32(h, compression);
      Put32(h, 0);  // image size 0: computed
      Put32(h, 2835);
      Put32(h, 2835);
      Put32(h, colours);
      Put32(h, 0);
    }
    while (h.size() < size)
      h.push_back(0);
    for (std::uint32_t c : palette) {
      h.push_back(static_cast<BYTE>(c));
      h.push_back(static_cast<BYTE>(c >> 8));
      h.push_back(static_cast<BYTE>(c >> 16));
      if (!core)
        h.push_back(0);
    }
    Bytes out;
    if (fileHeader) {
      out = {'B', 'M'};
      Put32(out, static_cast<std::uint32_t>(14 + h.size() + bits.size()));
      Put32(out, 0);
      Put32(out, static_cast<std::uint32_t>(14 + static_cast<std::int64_t>(h.size()) + offsetShift));
    }
    out.insert(out.end(), h.begin(), h.end());
    out.insert(out.end(), bits.begin(), bits.end());
    out.resize(out.size() - std::min(cut, out.size()));
    return out;
  }
};

// 2 x 2, 24 bits, bottom row first: red green / blue white on the page.
Bmp TrueColour() {
  Bmp b;
  b.bits = {0xFF, 0, 0,    0xFF, 0xFF, 0xFF, 0, 0,   // bottom row: blue, white, padding
            0,    0, 0xFF, 0,    0xFF, 0,    0, 0};  // top row: red, green, padding
  return b;
}

using Px = std::vector<std::uint32_t>;

TEST(BmpReader, EveryHeaderFormItTakes) {
  struct Case {
    const char* name;
    Bmp bmp;
    int width, height;
    Px pixels;
  };
  Bmp core;  // 12-byte header, 3-byte palette entries, 1 bit a pixel, no file header
  core.fileHeader = false;
  core.core = true;
  core.width = 3;
  core.height = 1;
  core.bitCount = 1;
  core.palette = {0x000000, 0x336699};
  core.bits = {0b10100000, 0, 0, 0};
  Bmp nibble;  // 4 bits, colour count 0 = 16, top-down
  nibble.width = 3;
  nibble.height = -2;
  nibble.bitCount = 4;
  nibble.palette.assign(16, 0);
  nibble.palette[15] = 0xABCDEF;
  nibble.palette[1] = 0x010203;
  nibble.bits = {0xF1, 0x00, 0, 0, 0x1F, 0xF0, 0, 0};
  Bmp byte;  // 8 bits with two colours used; a later 124-byte header
  byte.width = 1;
  byte.height = 1;
  byte.bitCount = 8;
  byte.colours = 2;
  byte.headerBytes = 124;
  byte.palette = {0x111111, 0x222222};
  byte.bits = {1, 0, 0, 0};
  Bmp wide;  // 32 bits, bits placed after a gap the offset names
  wide.width = 1;
  wide.height = 1;
  wide.bitCount = 32;
  wide.offsetShift = 4;
  wide.bits = {0, 0, 0, 0, 0x30, 0x20, 0x10, 0};
  const Case cases[] = {
      {"24 bits with a file header", TrueColour(), 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}},
      {"core header widened", core, 3, 1, {0x336699, 0x000000, 0x336699}},
      {"4 bits top-down", nibble, 3, 2, {0xABCDEF, 0x010203, 0x000000, 0x010203, 0xABCDEF, 0xABCDEF}},
      {"8 bits, two colours", byte, 1, 1, {0x222222}},
      {"32 bits after a gap", wide, 1, 1, {0x102030}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes b = c.bmp.Make();
    PrintImage img;
    std::string error;
    ASSERT_TRUE(ReadBmp(b.data(), b.size(), &img, &error)) << error;
    EXPECT_EQ(img.width, c.width);
    EXPECT_EQ(img.height, c.height);
    EXPECT_EQ(img.pixels, c.pixels);
  }
}

TEST(BmpReader, MalformedPicturesAreRefusedWithAReason) {
  auto with = [](auto change) {
    Bmp b = TrueColour();
    change(b);
    return b.Make();
  };
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"only the magic", {'B', 'M'}},
      {"file header only", with([](Bmp& b) { b.cut = 40 + 16; })},
      {"header size 13", with([](Bmp& b) { b.headerBytes = 13; })},
      {"header size 4096", with([](Bmp& b) { b.headerBytes = 4096; })},
      {"header cut short", with([](Bmp& b) { b.cut = 16 + 10; })},
      {"width 0", with([](Bmp& b) { b.width = 0; })},
      {"negative width", with([](Bmp& b) { b.width = -2; })},
      {"height 0", with([](Bmp& b) { b.height = 0; })},
      {"side too long", with([](Bmp& b) { b.width = kBmpMaxSide + 1; })},
      {"too many pixels", with([](Bmp& b) { b.width = b.height = 10000; })},
      {"smallest height", with([](Bmp& b) { b.height = INT32_MIN; })},
      {"two planes", with([](Bmp& b) { b.planes = 2; })},
      {"compressed", with([](Bmp& b) { b.compression = 1; })},
      {"16 bits", with([](Bmp& b) { b.bitCount = 16; })},
      {"0 bits", with([](Bmp& b) { b.bitCount = 0; })},
      {"bits one byte short", with([](Bmp& b) { b.cut = 1; })},
      {"offset past the end", with([](Bmp& b) { b.offsetShift = 1 << 20; })},
      {"offset into the header", with([](Bmp& b) { b.offsetShift = -30; })},
      {"too many colours", with([](Bmp& b) {
         b.bitCount = 8;
         b.colours = 300;
       })},
      {"palette cut short", with([](Bmp& b) {
         b.bitCount = 8;
         b.colours = 200;
         b.palette.assign(2, 0);
         b.bits.clear();
       })},
      {"index outside the palette", with([](Bmp& b) {
         b.bitCount = 4;
         b.colours = 2;
         b.palette = {0, 0xFFFFFF};
         b.bits = {0x13, 0, 0, 0, 0x00, 0, 0, 0};
       })},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    PrintImage img;
    img.width = 7;
    std::string error;
    EXPECT_FALSE(ReadBmp(bytes.data(), bytes.size(), &img, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(img.width, 7) << "the picture held is left as it was";
    EXPECT_TRUE(img.pixels.empty());
  }
}

struct PicturePage : ::testing::Test {
  CRecordingPrintDevice dev{1000, 1000, 72};
  TempDir dir;
  void SetUp() override {
    dev.StartDoc("t");
    dev.StartPage();
  }
  std::string Write(const char* name, const Bytes& bytes) {
    WriteFileBytes(dir.file(name), std::string(bytes.begin(), bytes.end()));
    return dir.file(name);
  }
};

TEST_F(PicturePage, APictureIsStretchedIntoItsRectangleAndTheStateSurvives) {
  CPage page{0, 0, 1000, 1000, &dev, kMapText};
  page.SetFontSize(14);
  std::string error;
  ASSERT_TRUE(page.PrintBitmap(100, 50, 300, 450, Write("a.bmp", TrueColour().Make()), &error)) << error;
  ASSERT_EQ(dev.pages[0].ops.size(), 1u);
  const CRecordingPrintDevice::Op& op = dev.pages[0].ops[0];
  EXPECT_EQ(op.kind, CRecordingPrintDevice::Op::Image);
  EXPECT_EQ(op.rect, (PrintRect{50, 100, 450, 300}));
  EXPECT_EQ(op.image.Pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(op.image.Pixel(1, 1), 0xFFFFFFu);
  EXPECT_EQ(page.State().fontSize, 14);
  EXPECT_EQ(page.State().right, 1000);

  // Thousandths of the page: the rectangle reaches the device converted.
  CPage quarter{100, 0, 400, 400, &dev, kMapAnisotropic};
  ASSERT_TRUE(quarter.PrintBitmap(0, 0, 500, 1000, Write("b.bmp", TrueColour().Make()), &error));
  EXPECT_EQ(dev.pages[0].ops[1].rect, (PrintRect{100, 0, 500, 200}));
}

TEST_F(PicturePage, ABadFileOrPlaceDrawsNothing) {
  CPage page{0, 0, 1000, 1000, &dev, kMapText};
  Bytes cut = TrueColour().Make();
  cut.resize(cut.size() - 3);
  const std::string good = Write("good.bmp", TrueColour().Make());
  const std::vector<std::pair<std::string, PrintRect>> cases = {
      {dir.file("missing.bmp"), {0, 0, 100, 100}},
      {dir.path(), {0, 0, 100, 100}},
      {Write("cut.bmp", cut), {0, 0, 100, 100}},
      {Write("text.bmp", Bytes{'h', 'e', 'l', 'l', 'o'}), {0, 0, 100, 100}},
      {good, {100, 0, 100, 100}},
      {good, {0, 100, 100, 50}},
  };
  for (const auto& [path, r] : cases) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(page.PrintBitmap(r.top, r.left, r.bottom, r.right, path, &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(dev.pages[0].ops.empty());
}

}  // namespace
