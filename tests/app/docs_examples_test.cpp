// The docs' runnable examples, run as a user would: every fenced block of docs/*.md whose info
// string says `file=NAME` is written to the doc's own folder, and every `run` block's "$ "
// lines are run there by the shell, in document order, with the `onslaught` command on PATH.
// The output a block shows under a command (stdout and stderr together) must be what the
// command prints: a line "..." stands for any lines, a line ending in "..." for any line that
// starts with what comes before it. A `run` block expects every command to exit 0, or with the
// code given as `exit=N`.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app_test_support.h"

namespace {

namespace fs = std::filesystem;

struct Block {
  int line = 0;  // of the opening fence
  std::vector<std::string> info;
  std::vector<std::string> lines;
};

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::vector<Block> FencedBlocks(const fs::path& doc) {
  std::ifstream in(doc);
  std::vector<Block> blocks;
  std::optional<Block> open;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.starts_with("```")) {
      if (open) {
        blocks.push_back(*open);
        open.reset();
      } else {
        open = Block{number, Words(line.substr(3)), {}};
      }
      continue;
    }
    if (open) open->lines.push_back(line);
  }
  return blocks;
}

std::optional<std::string> Attribute(const Block& b, const std::string& key) {
  for (const std::string& w : b.info) {
    if (w.starts_with(key + "=")) return w.substr(key.size() + 1);
  }
  return std::nullopt;
}

bool Has(const Block& b, const std::string& word) {
  return std::find(b.info.begin(), b.info.end(), word) != b.info.end();
}

// Whether `actual` reads as `shown`, with its "..." lines and line ends.
bool Matches(const std::vector<std::string>& shown, std::size_t i,
             const std::vector<std::string>& actual, std::size_t j) {
  if (i == shown.size()) return j == actual.size();
  if (shown[i] == "...") {
    for (std::size_t k = j; k <= actual.size(); ++k) {
      if (Matches(shown, i + 1, actual, k)) return true;
    }
    return false;
  }
  if (j == actual.size()) return false;
  const std::string& s = shown[i];
  const bool prefix = s.size() > 3 && s.ends_with("...");
  const bool same = prefix ? actual[j].starts_with(s.substr(0, s.size() - 3)) : actual[j] == s;
  return same && Matches(shown, i + 1, actual, j + 1);
}

struct Ran {
  int code = -1;
  std::string output;
};

Ran Shell(const fs::path& dir, const std::string& command) {
  const std::string line = "cd '" + dir.string() + "' && " + command + " 2>&1";
  Ran r;
  FILE* p = popen(line.c_str(), "r");
  if (p == nullptr) return r;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) r.output.append(buffer, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DocsExamples, RunAsShown) {
  const fs::path root = fs::path(ONSLAUGHT_CONTENT_DIR).parent_path();
  const fs::path bin = fs::path(ONSLAUGHT_BIN).parent_path();
  apptest::TempDir temp;
  // The commands find `onslaught` on PATH and keep any store they make in the example folder.
  setenv("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str(), 1);
  std::map<std::string, int> runBlocks;
  for (const fs::directory_entry& e : fs::directory_iterator(root / "docs")) {
    if (e.path().extension() != ".md") continue;
    const std::string name = e.path().filename().string();
    const fs::path dir = temp / e.path().stem().string();
    fs::create_directories(dir);
    fs::create_directory_symlink(root / "content", dir / "content");
    setenv("HOME", dir.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    for (const Block& b : FencedBlocks(e.path())) {
      const std::string where = name + ":" + std::to_string(b.line);
      if (std::optional<std::string> file = Attribute(b, "file")) {
        std::ofstream out(dir / *file, std::ios::binary);
        for (const std::string& l : b.lines) out << l << '\n';
        continue;
      }
      if (!Has(b, "run")) continue;
      ++runBlocks[name];
      const int code = std::stoi(Attribute(b, "exit").value_or("0"));
      for (std::size_t i = 0; i < b.lines.size(); ++i) {
        if (!b.lines[i].starts_with("$ ")) continue;
        const std::string command = b.lines[i].substr(2);
        std::vector<std::string> shown;
        for (std::size_t k = i + 1; k < b.lines.size() && !b.lines[k].starts_with("$ "); ++k) {
          shown.push_back(b.lines[k]);
        }
        const Ran r = Shell(dir, command);
        EXPECT_EQ(r.code, code) << where << ": " << command << "\n" << r.output;
        if (!shown.empty()) {
          EXPECT_TRUE(Matches(shown, 0, SplitLines(r.output), 0))
              << where << ": " << command << " printed:\n"
              << r.output;
        }
      }
    }
  }
  for (const char* doc : {"cli.md", "script.md", "trace.md", "world.md"}) {
    EXPECT_GT(runBlocks[doc], 0) << doc << " has no runnable example";
  }
}

}  // namespace
