// docs/quirks.md and the code agree: every entry is named by a comment at the place
// that carries it out ("// quirk: TITLE" for a kept one, "// changed: TITLE" for a
// rule changed on purpose, "// mended: TITLE" for the others), and every such comment
// under src/ names an entry of the right kind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each kind answers to one comment word. KindWord, KindOfWord and the pattern in ParseNamings hold
// the same three words and must change together.
enum class Kind { kKept, kChanged, kMended };

const char* KindWord(Kind kind) {
  switch (kind) {
    case Kind::kKept:
      return "quirk";
    case Kind::kChanged:
      return "changed";
    case Kind::kMended:
      break;
  }
  return "mended";
}

// Any word but the first two counts as mended. That is enough because the pattern in ParseNamings
// passes on just three words; a fourth one added there would need its own line here.
Kind KindOfWord(const std::string& word) {
  if (word == "quirk") return Kind::kKept;
  if (word == "changed") return Kind::kChanged;
  return Kind::kMended;
}

struct Entry {
  std::string title;
  Kind kind;
  int line;
};

std::string Trim(const std::string& s) {
  // Only blanks and tabs are cut. A string of nothing else has no first character to start from,
  // so it becomes empty before substr could be given npos.
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The entries of the document: the bold lead-in of a list item (without its full
// stop) and the first cell of a table row, headers and rules left out. The section
// decides the kind: "Kept ..." sections hold kept quirks, "Changed ..." sections rules
// changed on purpose, all others mended faults.
std::vector<Entry> ParseEntries(const std::string& document) {
  // The dash must stand in the first column, so an indented sub-item is no entry. The match is the
  // shortest one, so a second bold part later in the line does not stretch the title.
  static const std::regex kBullet(R"(^- \*\*(.+?)\*\*)");
  static const std::regex kRule(R"(^\|[-| :]+\|\s*$)");
  std::vector<Entry> entries;
  std::istringstream in(document);
  std::string line;
  // Entries before the first section heading count as mended.
  Kind kind = Kind::kMended;
  int number = 0;
  bool inTable = false;
  while (std::getline(in, line)) {
    ++number;
    std::smatch m;
    // Only second-level headings set the kind. "### " does not match, because its third character
    // is not a blank, so a subsection keeps the kind of its section.
    if (line.rfind("## ", 0) == 0) {
      kind = line.rfind("## Kept", 0) == 0      ? Kind::kKept
             : line.rfind("## Changed", 0) == 0 ? Kind::kChanged
                                                : Kind::kMended;
    } else if (std::regex_search(line, m, kBullet)) {
      std::string title = m[1].str();
      // One full stop goes, so "First kept." is compared as "First kept", the way the source
      // comments write it.
      if (!title.empty() && title.back() == '.') title.pop_back();
      entries.push_back({Trim(title), kind, number});
    } else if (std::regex_match(line, kRule)) {
      inTable = true;  // the row before it was the header
    } else if (inTable && line.rfind('|', 0) == 0) {
      // The search starts after the opening bar. In "|  Row two  | there |" the next bar is at 12,
      // so 11 characters from position 1 are cut out and trimmed to "Row two". Without a second
      // bar the rest of the line is the cell.
      const std::size_t end = line.find('|', 1);
      entries.push_back({Trim(line.substr(1, end - 1)), kind, number});
    }
    // Any line that does not start with a bar ends the table. The header of the next table is then
    // met with inTable false and is not taken for an entry.
    if (line.rfind('|', 0) != 0) inTable = false;
  }
  return entries;
}

struct Naming {
  Kind kind;
  std::string title;
  std::string where;  // file:line
};

// Every "// quirk: ...", "// changed: ..." and "// mended: ..." comment in the text.
std::vector<Naming> ParseNamings(const std::string& text, const std::string& file) {
  // The word must follow the slashes directly and be followed by a colon, so ordinary prose is
  // passed over. The title needs at least one visible character and ends at its last one, which
  // drops trailing blanks and a carriage return.
  static const std::regex kComment(R"(//\s*(quirk|changed|mended)\s*:\s*(.*\S)\s*$)");
  std::vector<Naming> namings;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::smatch m;
    if (!std::regex_search(line, m, kComment)) continue;
    namings.push_back({KindOfWord(m[1].str()), m[2].str(), file + ":" + std::to_string(number)});
  }
  return namings;
}

// A file that cannot be opened reads as empty text; for the document, the check that there are
// entries then fails.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const fs::path& SourceRoot() {
  // The project root is the folder that holds the assets. This needs a path without a trailing
  // slash, since parent_path would otherwise only strip the slash.
  static const fs::path root = fs::path(BURGERSTAND_ASSETS).parent_path();
  return root;
}

std::vector<Naming> NamingsUnderSrc() {
  std::vector<Naming> all;
  for (const auto& item : fs::recursive_directory_iterator(SourceRoot() / "src")) {
    const fs::path& path = item.path();
    if (!item.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) {
      continue;
    }
    // Paths are given relative to the root, so that messages read the same wherever the project
    // lies.
    const std::string name = fs::relative(path, SourceRoot()).string();
    for (Naming& n : ParseNamings(ReadFile(path), name)) all.push_back(std::move(n));
  }
  return all;
}

TEST(QuirksDocument, EntriesAreTheBoldLeadInsAndTheTablesFirstCells) {
  const std::string document =
      "# Title\n"
      "- **not in a section.** counts as mended\n"
      "## Kept on purpose\n"
      "- **First kept.** text\n"
      "  - continued, **bold** inside\n"
      "- **Second kept** without a stop\n"
      "## Changed on purpose\n"
      "- **A change.** text\n"
      "## Mended\n"
      "| entry | where |\n"
      "|---|---|\n"
      "| Row one | here |\n"
      "|  Row two  | there |\n"
      "\n"
      "| a | b |\n"
      "|:--|--:|\n"
      "| Row three | x |\n";
  const std::vector<Entry> entries = ParseEntries(document);
  const std::vector<std::pair<std::string, Kind>> expected = {
      {"not in a section", Kind::kMended}, {"First kept", Kind::kKept},
      {"Second kept", Kind::kKept},        {"A change", Kind::kChanged},
      {"Row one", Kind::kMended},          {"Row two", Kind::kMended},
      {"Row three", Kind::kMended},
  };
  // The loop below indexes both lists by the same number, so a difference in length has to stop
  // the test here.
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(entries[i].title, expected[i].first) << i;
    EXPECT_EQ(entries[i].kind, expected[i].second) << i;
  }
}

// The two lines that yield nothing are the plural without a colon and the word that does not
// directly follow the slashes. They still count as lines, which is why "Row two" is at f.cpp:5.
TEST(QuirksDocument, CommentsNameTheirKindAndTitle) {
  const std::string code =
      "int a;  // quirk: First kept\n"
      "  // mended: Row one  \n"
      "// quirks are fine here\n"
      "// a mended: is not a naming\n"
      "//mended:Row two\n"
      "  // changed: A change\n";
  const std::vector<Naming> namings = ParseNamings(code, "f.cpp");
  ASSERT_EQ(namings.size(), 4u);
  EXPECT_EQ(namings[0].kind, Kind::kKept);
  EXPECT_EQ(namings[0].title, "First kept");
  EXPECT_EQ(namings[0].where, "f.cpp:1");
  EXPECT_EQ(namings[1].kind, Kind::kMended);
  EXPECT_EQ(namings[1].title, "Row one");
  EXPECT_EQ(namings[2].title, "Row two");
  EXPECT_EQ(namings[2].where, "f.cpp:5");
  EXPECT_EQ(namings[3].kind, Kind::kChanged);
  EXPECT_EQ(namings[3].title, "A change");
}

TEST(QuirksDocument, EveryEntryIsNamedAtItsPlaceAndEveryNamingHasAnEntry) {
  const std::vector<Entry> entries = ParseEntries(ReadFile(SourceRoot() / "docs" / "quirks.md"));
  ASSERT_FALSE(entries.empty()) << "docs/quirks.md has no entries";
  // The map points into entries, which must stay alive and unchanged while it is in use.
  std::map<std::string, const Entry*> byTitle;
  for (const Entry& e : entries) {
    EXPECT_FALSE(e.title.empty()) << "docs/quirks.md:" << e.line << ": an entry without a title";
    // emplace keeps the earlier entry when a title comes twice, so the message can name both
    // lines.
    const auto [at, added] = byTitle.emplace(e.title, &e);
    EXPECT_TRUE(added) << "docs/quirks.md:" << e.line << ": \"" << e.title
                       << "\" is also the title of line " << at->second->line;
  }

  std::map<std::string, int> namedTimes;
  for (const Naming& n : NamingsUnderSrc()) {
    const auto found = byTitle.find(n.title);
    if (found == byTitle.end()) {
      ADD_FAILURE() << n.where << ": \"" << n.title << "\" is no entry of docs/quirks.md";
      continue;
    }
    EXPECT_EQ(n.kind, found->second->kind)
        << n.where << ": \"" << n.title << "\" is named \"" << KindWord(n.kind)
        << ":\", its entry wants \"" << KindWord(found->second->kind) << ":\"";
    // A comment of the wrong kind is counted too, so one mistake is not also reported as a missing
    // comment.
    ++namedTimes[n.title];
  }
  for (const Entry& e : entries) {
    // Looking up a title that was never counted creates it with 0, which is what makes this fail.
    EXPECT_GT(namedTimes[e.title], 0) << "docs/quirks.md:" << e.line << ": no comment \"// "
                                      << KindWord(e.kind) << ": " << e.title << "\" under src/";
  }
}

}  // namespace
