// asset_compiler: turns the text pixel art in art/ into the game's binary asset files.
//
//   asset_compiler ART_DIR OUT_DIR              write every asset file into OUT_DIR
//   asset_compiler --check ART_DIR ASSETS_DIR   compare what ART_DIR makes with ASSETS_DIR
//
// Exit status: 0 success (or all files identical), 1 some asset differs or is missing,
// 2 a malformed source, a usage error or an I/O error. The text format is described in
// art/README.md.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A source fault: the file, the line (0 when it concerns the whole file) and what is wrong.
struct SourceError {
  std::string file;
  int line;
  std::string message;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message) {
  throw SourceError{file, line, message};
}

struct Line {
  int number;
  std::string text;
};

// Every line of a text file, without its line ending.
std::vector<Line> ReadLines(const fs::path& path, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(name, 0, "cannot open the source file");
  std::vector<Line> lines;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back({number, text});
  }
  return lines;
}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

bool IsComment(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  return first != std::string::npos && text[first] == '#';
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// A decimal number from lo to hi, or nothing.
std::optional<int> ParseNumber(const std::string& word, int lo, int hi) {
  if (word.empty() || word.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

std::string Quoted(char c) {
  if (c >= 33 && c <= 126) return std::string("'") + c + "'";
  return "code " + std::to_string(static_cast<unsigned char>(c));
}

// The legend: which colour index (or ink value) each pixel character stands for.
class Legend {
 public:
  // Parses "legend C N"; max is the largest value allowed.
  void Add(const std::string& file, const Line& line, int max) {
    const auto words = Words(line.text);
    if (words.size() != 3 || words[1].size() != 1) {
      Fail(file, line.number, "a legend line reads 'legend C N': one character, one number");
    }
    const char c = words[1][0];
    if (c < 33 || c > 126) Fail(file, line.number, "a legend character must be printable ASCII");
    const auto value = ParseNumber(words[2], 0, max);
    if (!value) {
      Fail(file, line.number,
           "legend value '" + words[2] + "' is not a number from 0 to " + std::to_string(max));
    }
    auto& slot = values_[static_cast<unsigned char>(c)];
    if (slot) Fail(file, line.number, "legend character " + Quoted(c) + " is defined twice");
    slot = static_cast<std::uint8_t>(*value);
  }

  // The value of every character of a pixel row; fails on an unknown character.
  Bytes Row(const std::string& file, const Line& line) const {
    Bytes row;
    row.reserve(line.text.size());
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      const auto& slot = values_[static_cast<unsigned char>(line.text[i])];
      if (!slot) {
        Fail(file, line.number,
             "unknown legend character " + Quoted(line.text[i]) + " in column " +
                 std::to_string(i + 1));
      }
      row.push_back(*slot);
    }
    return row;
  }

  bool Empty() const {
    return std::ranges::none_of(values_, [](const auto& slot) { return slot.has_value(); });
  }

 private:
  std::array<std::optional<std::uint8_t>, 256> values_{};
};

bool StartsWithWord(const std::string& text, const std::string& word) {
  const auto words = Words(text);
  return !words.empty() && words[0] == word;
}

// ---- Font -------------------------------------------------------------------------------

constexpr int kGlyphs = 256;
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphBytes = kGlyphWidth * kGlyphHeight;

// The character a "glyph" line names: 'X' (the character itself) or a decimal code.
int GlyphCode(const std::string& file, const Line& line) {
  const auto first = line.text.find_first_not_of(" \t");
  std::string rest = line.text.substr(first + 5);  // after "glyph"
  const auto start = rest.find_first_not_of(" \t");
  const auto end = rest.find_last_not_of(" \t");
  rest = start == std::string::npos ? std::string() : rest.substr(start, end - start + 1);
  if (rest.size() == 3 && rest.front() == '\'' && rest.back() == '\'') {
    return static_cast<unsigned char>(rest[1]);
  }
  const auto code = ParseNumber(rest, 0, kGlyphs - 1);
  if (!code) Fail(file, line.number, "a glyph line reads \"glyph 'X'\" or 'glyph CODE' (0..255)");
  return *code;
}

// The 8960-byte font: 256 glyphs of 5 x 7 bytes, 1 for ink. Every glyph keeps its top row and
// its right column blank (the gap to the next character, and the row the line editor does not
// move), and every printable ASCII character must be drawn.
Bytes CompileFont(const fs::path& path, const std::string& name) {
  const auto lines = ReadLines(path, name);
  Legend legend;
  Bytes font(static_cast<std::size_t>(kGlyphs * kGlyphBytes), 0);
  std::array<bool, kGlyphs> defined{};
  std::size_t i = 0;
  while (i < lines.size()) {
    const Line& line = lines[i++];
    if (IsBlank(line.text) || IsComment(line.text)) continue;
    if (StartsWithWord(line.text, "legend")) {
      legend.Add(name, line, 1);
      continue;
    }
    if (!StartsWithWord(line.text, "glyph")) {
      Fail(name, line.number, "expected 'legend', 'glyph' or a comment");
    }
    const int code = GlyphCode(name, line);
    if (defined[static_cast<std::size_t>(code)]) {
      Fail(name, line.number, "glyph " + std::to_string(code) + " is drawn twice");
    }
    defined[static_cast<std::size_t>(code)] = true;
    for (int r = 0; r < kGlyphHeight; ++r) {
      if (i >= lines.size()) {
        Fail(name, line.number,
             "glyph " + std::to_string(code) + " has " + std::to_string(r) + " rows, not 7");
      }
      const Line& row_line = lines[i++];
      const Bytes row = legend.Row(name, row_line);
      if (row.size() != kGlyphWidth) {
        Fail(name, row_line.number,
             "a glyph row has " + std::to_string(row.size()) + " pixels, not 5");
      }
      for (int c = 0; c < kGlyphWidth; ++c) {
        const bool ink = row[static_cast<std::size_t>(c)] != 0;
        if (ink && r == 0) Fail(name, row_line.number, "ink in a glyph's top row (keep it blank)");
        if (ink && c == kGlyphWidth - 1) {
          Fail(name, row_line.number, "ink in a glyph's right column (keep it blank)");
        }
        font[static_cast<std::size_t>(code * kGlyphBytes + r * kGlyphWidth + c)] = ink ? 1 : 0;
      }
    }
  }
  const int end_line = lines.empty() ? 0 : lines.back().number;
  for (int code = 32; code <= 126; ++code) {
    if (!defined[static_cast<std::size_t>(code)]) {
      Fail(name, end_line,
           "no glyph for " + Quoted(static_cast<char>(code)) + " (" + std::to_string(code) + ")");
    }
  }
  return font;
}

// ---- Images -----------------------------------------------------------------------------

// What one picture must satisfy to fit where the game draws it.
struct ImageLimits {
  int max_width;
  int max_height;
  int max_block_bytes;  // 4 + w * h must not exceed the game's load buffer
  bool exact = false;   // the picture must be exactly max_width x max_height
  bool last_row_blank = false;
};

// An image file: 0xFD, segment 0xA000, offset 0, length L, then the block: width x 8,
// height, and the colour bytes row by row.
Bytes CompileImage(const fs::path& path, const std::string& name, const ImageLimits& limits) {
  const auto lines = ReadLines(path, name);
  Legend legend;
  std::size_t i = 0;
  bool pixels = false;
  while (i < lines.size() && !pixels) {
    const Line& line = lines[i++];
    if (IsBlank(line.text) || IsComment(line.text)) continue;
    if (StartsWithWord(line.text, "legend")) {
      legend.Add(name, line, 255);
    } else if (Words(line.text) == std::vector<std::string>{"pixels"}) {
      pixels = true;
    } else {
      Fail(name, line.number, "expected 'legend', 'pixels' or a comment");
    }
  }
  if (!pixels) Fail(name, 0, "no 'pixels' line");
  if (legend.Empty()) Fail(name, 0, "no legend");

  std::size_t end = lines.size();
  while (end > i && lines[end - 1].text.empty()) --end;  // blank lines at the end of the file
  if (end == i) Fail(name, 0, "no pixel rows");

  const int first_line = lines[i].number;
  std::vector<Bytes> rows;
  for (; i < end; ++i) {
    const Line& line = lines[i];
    if (line.text.empty()) Fail(name, line.number, "blank line inside the picture");
    Bytes row = legend.Row(name, line);
    if (!rows.empty() && row.size() != rows.front().size()) {
      Fail(name, line.number,
           "ragged row: " + std::to_string(row.size()) + " pixels, the first row has " +
               std::to_string(rows.front().size()));
    }
    rows.push_back(std::move(row));
    const int height = static_cast<int>(rows.size());
    if (height > limits.max_height) {
      Fail(name, line.number,
           "too many rows: at most " + std::to_string(limits.max_height) + " fit");
    }
  }
  const int width = static_cast<int>(rows.front().size());
  const int height = static_cast<int>(rows.size());
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width > limits.max_width) {
    Fail(name, first_line,
         "too wide: " + size + ", at most " + std::to_string(limits.max_width) + " pixels fit");
  }
  if (limits.exact && (width != limits.max_width || height != limits.max_height)) {
    Fail(name, first_line,
         "the picture is " + size + ", it must be exactly " + std::to_string(limits.max_width) +
             " x " + std::to_string(limits.max_height));
  }
  const int block_bytes = 4 + width * height;
  if (block_bytes > limits.max_block_bytes) {
    Fail(name, first_line,
         "too big: " + size + " takes " + std::to_string(block_bytes) + " bytes, at most " +
             std::to_string(limits.max_block_bytes) + " fit");
  }
  if (limits.last_row_blank) {
    for (auto value : rows.back()) {
      if (value != 0) Fail(name, lines[end - 1].number, "the last row must be blank (colour 0)");
    }
  }

  Bytes out;
  const auto put16 = [&out](int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  };
  out.push_back(0xFD);
  put16(0xA000);  // segment
  put16(0);       // offset
  put16(block_bytes);
  put16(width * 8);
  put16(height);
  for (const auto& row : rows) out.insert(out.end(), row.begin(), row.end());
  return out;
}

// ---- The assets -------------------------------------------------------------------------

struct Asset {
  std::string source;  // in ART_DIR
  std::string output;  // in OUT_DIR
  bool font;
  ImageLimits limits;
};

std::vector<Asset> Assets() {
  std::vector<Asset> assets;
  assets.push_back({"font.txt", "system1.fnt", true, {}});
  // The caret: cut from the 6 x 8 block at (0, 0); the editor clears only its rows 0..6.
  assets.push_back({"CURSOR.txt", "CURSOR.img", false, {6, 8, 4 + 6 * 8, true, true}});
  // The frame sheet: loaded into a buffer of 10404 bytes.
  assets.push_back({"window3.txt", "window3.img", false, {320, 200, 10404}});
  // The title logo at (70, 40): above the credit line at y 130, in a buffer of 112004 bytes.
  assets.push_back({"kelologo.txt", "kelologo.img", false, {180, 85, 112004}});
  // The ingredient pictures: inside a 28 x 32 line button at (x + 3, y + 8), under its caption.
  for (int n = 1; n <= 20; ++n) {
    const std::string stem = "F-" + std::to_string(n);
    assets.push_back({stem + ".txt", stem + ".img", false, {24, 22, 10004}});
  }
  return assets;
}

Bytes Compile(const Asset& asset, const fs::path& art_dir) {
  const fs::path path = art_dir / asset.source;
  const std::string name = path.string();
  if (!fs::is_regular_file(path)) Fail(name, 0, "missing source file");
  return asset.font ? CompileFont(path, name) : CompileImage(path, name, asset.limits);
}

std::optional<Bytes> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

int Usage() {
  std::cerr << "usage: asset_compiler ART_DIR OUT_DIR\n"
               "       asset_compiler --check ART_DIR ASSETS_DIR\n";
  return 2;
}

int Run(const std::vector<std::string>& args) {
  const bool check = !args.empty() && args[0] == "--check";
  if (args.size() != (check ? 3u : 2u)) return Usage();
  const fs::path art_dir = args[check ? 1 : 0];
  const fs::path out_dir = args[check ? 2 : 1];

  // Compile everything first, so that a faulty source leaves no half-written output.
  const auto assets = Assets();
  std::vector<Bytes> built;
  built.reserve(assets.size());
  for (const auto& asset : assets) built.push_back(Compile(asset, art_dir));

  if (check) {
    int differing = 0;
    for (std::size_t k = 0; k < assets.size(); ++k) {
      const fs::path path = out_dir / assets[k].output;
      const auto existing = ReadFile(path);
      if (!existing) {
        std::cout << path.string() << ": missing\n";
        ++differing;
      } else if (*existing != built[k]) {
        std::cout << path.string() << ": differs from what "
                  << (art_dir / assets[k].source).string() << " makes\n";
        ++differing;
      }
    }
    return differing == 0 ? 0 : 1;
  }

  std::error_code error;
  fs::create_directories(out_dir, error);
  for (std::size_t k = 0; k < assets.size(); ++k) {
    const fs::path path = out_dir / assets[k].output;
    if (!WriteFile(path, built[k])) {
      std::cerr << path.string() << ": cannot write\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const SourceError& e) {
    std::cerr << e.file;
    if (e.line > 0) std::cerr << ':' << e.line;
    std::cerr << ": " << e.message << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "asset_compiler: " << e.what() << '\n';
    return 2;
  }
}
