#include "toolkit/image_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fatal_error.h"
#include "platform/screen.h"
#include "test_support.h"
#include "toolkit/game_file_cache.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// DrawImage is given 16-bit values while the tests compute in int. The cast does not check the
// range, so a new case must stay within -32768 to 32767; the largest capacity here is 28000.
std::int16_t S(int v) {
  return static_cast<std::int16_t>(v);
}

// Low byte first: 0xA000 is stored as 00 A0. Bits above the lowest 16 are dropped.
void PutWord(Bytes& b, int v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// The ImageBlock of a w x h picture whose pixel i is pixels[i].
Bytes Block(int w, int h, const Bytes& pixels) {
  Bytes b;
  // The width field counts bits at 8 per pixel, so a picture 3 pixels wide stores 24. The height
  // is a plain row count.
  PutWord(b, w * 8);
  PutWord(b, h);
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

// The 7-byte header: signature, segment, offset, then the length of the data.
Bytes Header(int length, std::uint8_t signature = 0xFD) {
  Bytes b{signature};
  PutWord(b, 0xA000);
  PutWord(b, 0x0000);
  PutWord(b, length);
  return b;
}

Bytes ImageFileBytes(const Bytes& data, std::uint8_t signature = 0xFD) {
  // The length field counts the data only, not the 7 header bytes: a 3 x 2 block gives 4 + 6 = 10
  // in a file of 17 bytes.
  Bytes b = Header(static_cast<int>(data.size()), signature);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Pixels that are never 0 and never equal their neighbours, except the zeros asked for.
Bytes Picture(int w, int h, bool withZeros = true) {
  Bytes p(static_cast<std::size_t>(w * h));
  // Values run from 1 to 251 and step by 37 modulo 251, starting 1, 38, 75. A swapped, shifted or
  // skipped pixel therefore shows up. The zero then put at index 1 checks that colour 0 is drawn
  // like the others and not left transparent.
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i * 37 % 251 + 1);
  if (withZeros && p.size() > 1) p[1] = 0;
  return p;
}

// The stream closes on return, so the bytes are in the file before DrawImage opens it. Writing to
// a name again replaces its old contents.
void Write(const std::string& name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The screen is the pattern except for the w x h rectangle at (x, y), which holds
// `inside(col, row, old)`.
using Inside = std::function<int(int col, int row, int old)>;

::testing::AssertionResult ScreenIs(int x, int y, int w, int h, const Inside& inside) {
  // Stops at the first wrong pixel and reports its place. The whole screen is scanned, so a stray
  // pixel outside the rectangle fails as well. `inside` is called only for pixels in the
  // rectangle.
  for (int py = 0; py < kScreenHeight; ++py) {
    for (int px = 0; px < kScreenWidth; ++px) {
      const bool in = px >= x && px < x + w && py >= y && py < y + h;
      const int expected =
          in ? inside(px - x, py - y, PatternColour(px, py)) : PatternColour(px, py);
      if (ScreenPixel(px, py) != expected) {
        return ::testing::AssertionFailure()
               << "pixel (" << px << ", " << py << ") is " << int{ScreenPixel(px, py)}
               << ", expected " << expected;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Nothing on the screen changed.
::testing::AssertionResult Untouched() {
  // A rectangle of 0 x 0 contains no pixel, so the null function is never called.
  return ScreenIs(0, 0, 0, 0, nullptr);
}

Inside Replaced(const Bytes& pixels, int w) {
  // The pixels are captured by copy, so the returned function stays valid after a temporary
  // argument is gone.
  return [pixels, w](int col, int row, int) {
    return pixels[static_cast<std::size_t>(row * w + col)];
  };
}

class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override { FillScreenWithPattern(); }

 private:
  TempDirectory dir_{"imgtest"};
  // Initialised from dir_, so it must stay declared after it. Members are destroyed in reverse
  // order, which ends this one before the directory object.
  InDirectory inside_{dir_.path()};
};

struct PlaceCase {
  int w, h, x, y;
};

TEST_F(ImageFileTest, BlockChangesExactlyItsRectangle) {
  // Several places touch the edges exactly: 315 + 5 = 320 and 196 + 4 = 200 end in the bottom
  // right corner, and two others fill the last row and the last column.
  const std::vector<PlaceCase> cases = {
      {3, 2, 10, 20},   {1, 1, 0, 0},     {5, 4, 315, 196},
      {320, 1, 0, 199}, {1, 200, 319, 0}, {9, 7, 100, 80},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " at " << c.x << "," << c.y);
    FillScreenWithPattern();
    const Bytes pixels = Picture(c.w, c.h);
    Write("PIC.img", ImageFileBytes(Block(c.w, c.h, pixels)));
    const int capacity = (4 + c.w * c.h + 3) / 4;  // just enough 32-bit elements
    DrawImage("PIC.img", S(c.x), S(c.y), S(capacity), 0);
    EXPECT_TRUE(ScreenIs(c.x, c.y, c.w, c.h, Replaced(pixels, c.w)));
  }
}

TEST_F(ImageFileTest, SignatureIsNotChecked) {
  for (const std::uint8_t signature :
       {std::uint8_t{0xFD}, std::uint8_t{0x00}, std::uint8_t{0xFE}, std::uint8_t{'B'}}) {
    SCOPED_TRACE(int{signature});
    FillScreenWithPattern();
    const Bytes pixels = Picture(4, 3);
    Write("SIG.img", ImageFileBytes(Block(4, 3, pixels), signature));
    DrawImage("SIG.img", 50, 60, 100, 0);
    EXPECT_TRUE(ScreenIs(50, 60, 4, 3, Replaced(pixels, 4)));
  }
}

TEST_F(ImageFileTest, SegmentAndOffsetFieldsAreIgnored) {
  const Bytes pixels = Picture(2, 2);
  Bytes file = ImageFileBytes(Block(2, 2, pixels));
  // Bytes 1 to 4 are the two words between the signature and the length.
  for (int i = 1; i <= 4; ++i) file[static_cast<std::size_t>(i)] = 0xFF;
  Write("SEG.img", file);
  DrawImage("SEG.img", 7, 8, 10, 0);
  EXPECT_TRUE(ScreenIs(7, 8, 2, 2, Replaced(pixels, 2)));
}

TEST_F(ImageFileTest, DataBeyondTheBlockIsNotDrawn) {
  const Bytes pixels = Picture(3, 3);
  Bytes data = Block(3, 3, pixels);
  // The length field counts these 30 bytes too and the buffer has room for them, so only the
  // block's width and height keep them off the screen.
  for (int i = 0; i < 30; ++i) data.push_back(static_cast<std::uint8_t>(200 + i));
  Write("EXTRA.img", ImageFileBytes(data));
  DrawImage("EXTRA.img", 20, 30, 100, 0);
  EXPECT_TRUE(ScreenIs(20, 30, 3, 3, Replaced(pixels, 3)));
}

TEST_F(ImageFileTest, ModeOneExclusiveOrsAndTwiceRestores) {
  const Bytes pixels = Picture(6, 5);
  Write("XOR.img", ImageFileBytes(Block(6, 5, pixels)));
  // Exclusive-or with the same pixels twice gives the old colour back, which the second call
  // relies on.
  DrawImage("XOR.img", 200, 100, 100, 1);
  EXPECT_TRUE(ScreenIs(200, 100, 6, 5, [&](int col, int row, int old) {
    return old ^ pixels[static_cast<std::size_t>(row * 6 + col)];
  }));
  DrawImage("XOR.img", 200, 100, 100, 1);
  EXPECT_TRUE(Untouched());
}

TEST_F(ImageFileTest, OtherModesDrawNothing) {
  Write("PIC.img", ImageFileBytes(Block(4, 4, Picture(4, 4))));
  for (const int mode : {2, 3, -1, 255}) {
    SCOPED_TRACE(mode);
    DrawImage("PIC.img", 0, 0, 100, S(mode));
    EXPECT_TRUE(Untouched());
  }
  // Not even a block off the screen is an error when nothing is drawn.
  DrawImage("PIC.img", 318, 198, 100, 2);
  EXPECT_TRUE(Untouched());
}

TEST_F(ImageFileTest, MissingFileIsFileNotFound) {
  // Mode 2 draws nothing, yet a missing file must still stop it.
  for (const int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    ExpectStop([&] { DrawImage("F-21.img", 0, 0, 2500, S(mode)); }, "File not found");
  }
  EXPECT_TRUE(Untouched());
}

TEST_F(ImageFileTest, BlockOffTheScreenIsIllegalFunctionCall) {
  Write("PIC.img", ImageFileBytes(Block(6, 8, Picture(6, 8))));
  // The 6 x 8 block misses by one pixel in the first four places: 315 + 6 = 321 and 193 + 8 = 201,
  // then -1 on each axis. The call after the loop uses the last place that fits, 314 + 6 = 320 and
  // 192 + 8 = 200.
  const std::vector<std::pair<int, int>> places = {
      {315, 0}, {0, 193}, {-1, 0}, {0, -1}, {400, 400}};
  for (const auto& place : places) {
    // Plain variables: clang 14 lets no lambda capture a structured binding.
    const int x = place.first;
    const int y = place.second;
    SCOPED_TRACE(::testing::Message() << x << "," << y);
    for (const int mode : {0, 1}) {
      ExpectStop([&] { DrawImage("PIC.img", S(x), S(y), 100, S(mode)); }, "Illegal function call");
    }
  }
  EXPECT_NO_THROW(DrawImage("PIC.img", 314, 192, 100, 0));
}

TEST_F(ImageFileTest, FileIsReadAgainOnEveryCall) {
  const Bytes first = Picture(2, 2);
  Write("PIC.img", ImageFileBytes(Block(2, 2, first)));
  DrawImage("PIC.img", 0, 0, 10, 0);
  // Same size as the first picture, so only the pixel values can tell a fresh read from a
  // remembered one.
  const Bytes second = {9, 8, 7, 6};
  Write("PIC.img", ImageFileBytes(Block(2, 2, second)));
  DrawImage("PIC.img", 0, 0, 10, 0);
  EXPECT_TRUE(ScreenIs(0, 0, 2, 2, Replaced(second, 2)));
}

// Files that do not hold what their header says. The buffer starts zero-filled and
// takes what the file has, up to its length field and its own size.
struct BrokenCase {
  const char* what;
  Bytes file;
  int capacity;
  int w, h;     // the rectangle that changes
  Bytes drawn;  // what it then holds, row by row
};

// n must not exceed the size of b.
Bytes Cut(const Bytes& b, std::size_t n) {
  return Bytes(b.begin(), b.begin() + static_cast<long>(n));
}

Bytes WithLength(Bytes file, int length) {
  // Overwrites the length field, low byte first, so the file must have at least 7 bytes. A length
  // of 1000 becomes E8 03.
  file[5] = static_cast<std::uint8_t>(length & 0xFF);
  file[6] = static_cast<std::uint8_t>((length >> 8) & 0xFF);
  return file;
}

std::vector<BrokenCase> BrokenCases() {
  const Bytes pixels = {11, 12, 13, 14, 15, 16};  // 3 x 2
  // 17 bytes: 7 of header, 4 of fields, 6 pixels. Cutting at 10 keeps the low byte of the height,
  // and the zero-filled buffer supplies the high one, so the height still reads 2. Cutting at 9
  // leaves height 0 and nothing to draw.
  const Bytes good = ImageFileBytes(Block(3, 2, pixels));
  // With 77 bytes and a length of 0xFFFF, the buffer is the smallest limit on the read: capacity 3
  // gives 16 bytes and capacity 2 gives 12, for a block of 10.
  Bytes padded = good;
  for (int i = 0; i < 60; ++i) padded.push_back(99);
  return {
      {"empty file", {}, 10, 0, 0, {}},
      {"cut inside the header", Cut(good, 4), 10, 0, 0, {}},
      {"header only", Cut(good, 7), 10, 0, 0, {}},
      {"cut after the width field", Cut(good, 9), 10, 0, 0, {}},
      {"cut inside the height field", Cut(good, 10), 10, 3, 2, {0, 0, 0, 0, 0, 0}},
      {"cut after the block's fields", Cut(good, 11), 10, 3, 2, {0, 0, 0, 0, 0, 0}},
      {"cut inside the data", Cut(good, 14), 10, 3, 2, {11, 12, 13, 0, 0, 0}},
      {"length shorter than the block", WithLength(good, 4 + 4), 10, 3, 2, {11, 12, 13, 14, 0, 0}},
      {"length larger than the file", WithLength(good, 1000), 10, 3, 2, pixels},
      {"length larger than the buffer", WithLength(padded, 0xFFFF), 3, 3, 2, pixels},
      {"buffer two bytes over the block", WithLength(padded, 0xFFFF), 2, 3, 2, pixels},
  };
}

TEST_F(ImageFileTest, BrokenFilesAreReadAsFarAsTheyGo) {
  for (const BrokenCase& c : BrokenCases()) {
    SCOPED_TRACE(c.what);
    FillScreenWithPattern();
    Write("BAD.img", c.file);
    DrawImage("BAD.img", 40, 50, S(c.capacity), 0);
    EXPECT_TRUE(ScreenIs(40, 50, c.w, c.h, Replaced(c.drawn, c.w)));
  }
}

TEST_F(ImageFileTest, LengthLargerThanTheBufferLeavesTheBytesAfterItAlone) {
  // A buffer of 4 x (2 + 1) = 12 bytes holds the 3 x 2 block and two more bytes;
  // the rest of the file, however long its length field says it is, stays unread.
  const Bytes pixels = {1, 2, 3, 4, 5, 6};
  Bytes data = Block(3, 2, pixels);
  for (int i = 0; i < 5000; ++i) data.push_back(0xAB);
  Write("LONG.img", WithLength(ImageFileBytes(data), 0xFFFF));
  DrawImage("LONG.img", 0, 0, 2, 0);
  EXPECT_TRUE(ScreenIs(0, 0, 3, 2, Replaced(pixels, 3)));
  DrawImage("LONG.img", 0, 0, 2, 1);
  EXPECT_TRUE(ScreenIs(0, 0, 3, 2, [](int, int, int) { return 0; }));  // the block over itself
}

TEST_F(ImageFileTest, CapacityTooSmallForTheBlockIsIllegalFunctionCall) {
  // 3 x 2 needs 10 bytes; capacity 1 gives 8, capacity 0 gives 4, below 0 none.
  const Bytes file = ImageFileBytes(Block(3, 2, Picture(3, 2)));
  Write("PIC.img", file);
  for (const int capacity : {1, 0, -1, -100}) {
    SCOPED_TRACE(capacity);
    ExpectStop([&] { DrawImage("PIC.img", 0, 0, S(capacity), 0); }, "Illegal function call");
  }
}

// The game's own pictures, with the capacities the screens give them, fit their
// buffers and draw exactly their rectangle.
struct AssetCase {
  std::string name;
  // The highest element index, not the count: capacity n makes n + 1 elements of 4 bytes, so 2500
  // holds 10004 bytes.
  int capacity;
  int x, y;
};

std::vector<AssetCase> Assets() {
  std::vector<AssetCase> a = {
      {"window3.img", 2600, 0, 0}, {"CURSOR.img", 100, 0, 0}, {"kelologo.img", 28000, 70, 40}};
  for (int i = 1; i <= 20; ++i) a.push_back({"F-" + std::to_string(i) + ".img", 2500, 0, 0});
  return a;
}

TEST_F(ImageFileTest, GameAssetsFitTheirBuffersAndDrawTheirRectangle) {
  for (const AssetCase& a : Assets()) {
    SCOPED_TRACE(a.name);
    const fs::path path = fs::path(BURGERSTAND_ASSETS) / a.name;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 7 header bytes and 4 bytes of size fields must exist before they are indexed below.
    ASSERT_GE(file.size(), 11u);
    const int length = file[5] | (file[6] << 8);
    const int w = (file[7] | (file[8] << 8)) / 8;
    const int h = file[9] | (file[10] << 8);
    EXPECT_GE(length, 4 + w * h);
    EXPECT_LE(length, 4 * (a.capacity + 1));
    ASSERT_GE(file.size(), 7u + static_cast<std::size_t>(length));
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    FillScreenWithPattern();
    // DrawImage gets the bare name, so the picture has to be in the current directory.
    fs::copy_file(path, a.name, fs::copy_options::overwrite_existing);
    DrawImage(a.name, S(a.x), S(a.y), S(a.capacity), 0);
    const Bytes pixels(file.begin() + 11, file.begin() + 11 + w * h);
    EXPECT_TRUE(ScreenIs(a.x, a.y, w, h, Replaced(pixels, w)));
  }
}

// A picture drawn, something done to its file, the picture drawn again. A file
// unchanged since an hour ago is kept after its first read and not read again; any
// change to it, and any file that changed only just now, is read again at the draw,
// so what the second draw shows is what the file then holds.
struct BetweenDrawsCase {
  const char* what;
  bool settled;                                // the file last changed an hour ago
  std::function<void(const Bytes& next)> act;  // done between the two draws
  bool stops;                                  // the second draw stops with "File not found"
  bool showsNext;                              // else it shows `next` (or still the first)
  bool readsAgain;                             // the second draw reads the file
};

constexpr const char* kPicture = "PIC.img";

void MakeSettled(const std::string& name) {
  fs::last_write_time(name, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

std::vector<BetweenDrawsCase> BetweenDrawsCases() {
  const auto rewrite = [](const Bytes& next) {
    Write(kPicture, ImageFileBytes(Block(2, 2, next)));
  };
  // Rewritten in place, its time of writing set back to the one it had: only the
  // time its entry changed tells.
  const auto rewriteKeepingTime = [](const Bytes& next) {
    const fs::file_time_type written = fs::last_write_time(kPicture);
    Write(kPicture, ImageFileBytes(Block(2, 2, next)));
    fs::last_write_time(kPicture, written);
  };
  // Another file of the same size and times put in its place.
  const auto replace = [](const Bytes& next) {
    const fs::file_time_type written = fs::last_write_time(kPicture);
    Write("other.img", ImageFileBytes(Block(2, 2, next)));
    fs::last_write_time("other.img", written);
    fs::rename("other.img", kPicture);
  };
  const auto remove = [](const Bytes&) { fs::remove(kPicture); };
  const auto directory = [](const Bytes&) {
    fs::remove(kPicture);
    fs::create_directory(kPicture);
  };
  const auto nothing = [](const Bytes&) {};
  return {
      {"unchanged, settled", true, nothing, false, false, false},
      {"unchanged, changed just now", false, nothing, false, false, true},
      {"rewritten, settled", true, rewrite, false, true, true},
      {"rewritten, changed just now", false, rewrite, false, true, true},
      {"rewritten with its old time", true, rewriteKeepingTime, false, true, true},
      {"replaced by another file", true, replace, false, true, true},
      {"removed, settled", true, remove, true, false, true},
      {"removed, changed just now", false, remove, true, false, true},
      {"made a directory", true, directory, true, false, true},
  };
}

TEST_F(ImageFileTest, WhatHappensToTheFileBetweenTwoDrawsShowsAtTheSecond) {
  const Bytes first = {21, 22, 23, 24};
  const Bytes next = {31, 32, 33, 34};
  for (const BetweenDrawsCase& c : BetweenDrawsCases()) {
    SCOPED_TRACE(c.what);
    GameFiles() = GameFileCache{};
    fs::remove_all(kPicture);
    FillScreenWithPattern();
    Write(kPicture, ImageFileBytes(Block(2, 2, first)));
    if (c.settled) MakeSettled(kPicture);
    DrawImage(kPicture, 0, 0, 10, 0);
    ASSERT_TRUE(ScreenIs(0, 0, 2, 2, Replaced(first, 2)));
    c.act(next);
    const std::uint64_t readsBefore = GameFiles().FileReads();
    if (c.stops) {
      ExpectStop([] { DrawImage(kPicture, 0, 0, 10, 0); }, "File not found");
    } else {
      DrawImage(kPicture, 0, 0, 10, 0);
      EXPECT_TRUE(ScreenIs(0, 0, 2, 2, Replaced(c.showsNext ? next : first, 2)));
    }
    EXPECT_EQ(GameFiles().FileReads() - readsBefore, c.readsAgain ? 1u : 0u);
  }
  fs::remove_all(kPicture);
}

// A file kept is read again when it is drawn with a larger buffer, and a file put
// back after it went missing is read as it is then.
TEST_F(ImageFileTest, KeptFileIsReadAgainForAnotherBufferOrAfterItWasGone) {
  GameFiles() = GameFileCache{};
  const Bytes pixels = Picture(2, 2);
  Write(kPicture, ImageFileBytes(Block(2, 2, pixels)));
  MakeSettled(kPicture);
  DrawImage(kPicture, 0, 0, 1, 0);  // 8 bytes: the block's fields and its 4 pixels
  DrawImage(kPicture, 0, 0, 10, 0);
  EXPECT_TRUE(ScreenIs(0, 0, 2, 2, Replaced(pixels, 2)));
  EXPECT_EQ(GameFiles().FileReads(), 2u);

  fs::rename(kPicture, "away.img");
  ExpectStop([] { DrawImage(kPicture, 0, 0, 10, 0); }, "File not found");
  fs::rename("away.img", kPicture);
  FillScreenWithPattern();
  DrawImage(kPicture, 0, 0, 10, 0);
  EXPECT_TRUE(ScreenIs(0, 0, 2, 2, Replaced(pixels, 2)));
  EXPECT_EQ(GameFiles().FileReads(), 4u);
  fs::remove(kPicture);
}

}  // namespace
