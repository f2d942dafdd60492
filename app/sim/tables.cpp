/*
 * Holds the column layout of each result table and turns a set of rows into bytes and back. Encode
 * writes a self-delimiting form: a marker, then for each table a row count, and for each row a
 * cell count and tagged cells. Decode walks the same order through a bounds-checked Reader and
 * takes the expected row width from Schema. A change to the cell format therefore has to be made
 * on both sides, and a change to a table's column count makes earlier bytes of that table
 * unreadable.
 */
#include "app/sim/tables.h"

#include <cstring>
#include <stdexcept>

namespace app::sim {

// The entries stand in the order of the Table enumerators, because the enumerator's number is the
// index: Table::Ads is 3 and must find "ads". A table added to the enum needs its entry at the
// same place here. The array is built once, on the first call, so the returned reference stays
// valid. at() throws std::out_of_range for kCount.
const TableSchema& Schema(Table t) {
  static const std::array<TableSchema, kTables> schemas = {{
      {"players",
       {{"variant", 't'},
        {"player", 'i'},
        {"seed", 't'},
        {"days_planned", 'i'},
        {"return_chance", 'r'},
        {"notification_boost", 'r'},
        {"consent", 't'},
        {"device_model", 't'},
        {"memory_mb", 'i'},
        {"free_memory_mb", 'i'},
        {"rating_band", 't'},
        {"connectivity", 't'},
        {"utc_offset_minutes", 'i'},
        {"country_tier", 'i'},
        {"aim_error_degrees", 'r'},
        {"reaction_seconds", 'r'},
        {"watches_videos", 'r'},
        {"pauses", 'r'},
        {"rates", 'r'},
        {"launches", 'i'},
        {"days_active", 'i'},
        {"failed_launches", 'i'},
        {"levels_unlocked", 'i'},
        {"revenue", 'r'}}},
      {"launches", {{"variant", 't'},          {"player", 'i'},
                    {"launch", 'i'},           {"day", 'i'},
                    {"local_start", 't'},      {"start_unix", 'r'},
                    {"planned_seconds", 'r'},  {"seconds", 'r'},
                    {"frames", 'i'},           {"end", 't'},
                    {"failed", 'i'},           {"failure", 't'},
                    {"session", 'i'},          {"levels_played", 'i'},
                    {"levels_completed", 'i'}, {"levels_unlocked", 'i'},
                    {"app_open_ads", 'i'},     {"revenue", 'r'},
                    {"consent", 't'},          {"remote_config_taken", 'i'},
                    {"warnings", 'i'},         {"errors", 'i'},
                    {"stopped", 't'}}},
      {"levels",
       {{"variant", 't'},
        {"player", 'i'},
        {"launch", 'i'},
        {"seq", 'i'},
        {"day", 'i'},
        {"session", 'i'},
        {"level", 'i'},
        {"result", 't'},
        {"seconds_left", 'i'},
        {"stars", 'i'},
        {"offers_taken", 'i'}}},
      {"ads",
       {{"variant", 't'},
        {"player", 'i'},
        {"launch", 'i'},
        {"day", 'i'},
        {"session", 'i'},
        {"format", 't'},
        {"network", 't'},
        {"placement", 't'},
        {"impressions", 'i'},
        {"clicks", 'i'},
        {"failures", 'i'},
        {"revenue", 'r'}}},
      {"fill",
       {{"variant", 't'},
        {"player", 'i'},
        {"launch", 'i'},
        {"day", 'i'},
        {"network", 't'},
        {"format", 't'},
        {"loads", 'i'},
        {"filled", 'i'}}},
      {"events",
       {{"variant", 't'},
        {"player", 'i'},
        {"launch", 'i'},
        {"day", 'i'},
        {"service", 't'},
        {"name", 't'},
        {"count", 'i'}}},
      {"notifications",
       {{"variant", 't'},
        {"player", 'i'},
        {"launch", 'i'},
        {"id", 'i'},
        {"fire_unix", 'r'},
        {"fire_local", 't'},
        {"day", 'i'},
        {"returned", 'i'}}},
  }};
  return schemas.at(static_cast<std::size_t>(t));
}

// Adds the other rows after the ones already here, table by table, keeping the order within each.
// The cells are moved and not copied, so `other` keeps its row counts but its rows should no
// longer be read.
void Rows::Append(Rows&& other) {
  for (std::size_t i = 0; i < kTables; ++i) {
    auto& into = tables[i];
    into.insert(into.end(), std::make_move_iterator(other.tables[i].begin()),
                std::make_move_iterator(other.tables[i].end()));
  }
}

namespace {

// Writes the eight bytes in the machine's own order, which Reader::U64 reads back the same way. On
// a machine of the other byte order the leading marker would not match, and Decode would refuse
// the bytes.
void PutU64(std::string& out, uint64_t v) {
  char b[8];
  std::memcpy(b, &v, 8);
  out.append(b, 8);
}

// A cursor over bytes it does not own, so the viewed buffer must outlive it. Each read calls Need
// before touching the data and moves pos_ on only afterwards, which keeps pos_ at or below the
// size.
class Reader {
 public:
  explicit Reader(std::string_view b) : b_(b) {}
  uint64_t U64() {
    Need(8);
    uint64_t v = 0;
    std::memcpy(&v, b_.data() + pos_, 8);
    pos_ += 8;
    return v;
  }
  char Byte() {
    Need(1);
    return b_[pos_++];
  }
  std::string Text(uint64_t n) {
    Need(n);
    std::string s(b_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  bool done() const { return pos_ == b_.size(); }

 private:
  void Need(uint64_t n) const {
    // Compared with what is left and not as pos_ + n, since a huge length read from damaged bytes
    // could make that sum wrap round and pass.
    if (n > b_.size() - pos_) throw std::runtime_error("results bytes end early");
  }
  std::string_view b_;
  std::size_t pos_ = 0;
};

constexpr uint64_t kMagic = 0x31776f5273746c75ULL;  // "ultsRow1"

}  // namespace

// A row holding the text "a" and the integer 5 takes 27 bytes: 8 for the cell count, 1 + 8 + 1 for
// the text and 1 + 8 for the integer. Empty tables still write their zero count, so a Rows without
// any rows is 64 bytes: the marker and seven counts.
std::string Rows::Encode() const {
  std::string out;
  PutU64(out, kMagic);
  for (const auto& table : tables) {
    PutU64(out, table.size());
    for (const Row& row : table) {
      PutU64(out, row.size());
      for (const Value& v : row) {
        if (const auto* i = std::get_if<int64_t>(&v)) {
          out += 'i';
          PutU64(out, static_cast<uint64_t>(*i));
        } else if (const auto* d = std::get_if<double>(&v)) {
          out += 'r';
          uint64_t bits = 0;
          // The bit pattern is copied, so a real comes back exactly, with no rounding through
          // text.
          std::memcpy(&bits, d, 8);
          PutU64(out, bits);
        } else {
          const auto& s = std::get<std::string>(v);
          out += 't';
          PutU64(out, s.size());
          out += s;
        }
      }
    }
  }
  return out;
}

// Rebuilds the rows in table order and throws at the first mismatch, so a caller gets a complete
// Rows or nothing.
Rows Rows::Decode(std::string_view bytes) {
  Reader r(bytes);
  if (r.U64() != kMagic) throw std::runtime_error("not a results form");
  Rows rows;
  for (std::size_t t = 0; t < kTables; ++t) {
    const uint64_t n = r.U64();
    const std::size_t width = Schema(static_cast<Table>(t)).columns.size();
    // The count is used only as a loop limit and not to reserve memory, so a damaged, enormous
    // count ends in Reader's error when the bytes run out.
    for (uint64_t k = 0; k < n; ++k) {
      if (r.U64() != width) throw std::runtime_error("a results row of the wrong width");
      Row row;
      row.reserve(width);
      for (std::size_t c = 0; c < width; ++c) {
        // The tag in the bytes picks the kind of the cell, not the schema's column type: an
        // integer written to an 'r' column comes back as an integer.
        const char type = r.Byte();
        if (type == 'i') {
          row.emplace_back(static_cast<int64_t>(r.U64()));
        } else if (type == 'r') {
          const uint64_t bits = r.U64();
          double d = 0.0;
          std::memcpy(&d, &bits, 8);
          row.emplace_back(d);
        } else if (type == 't') {
          row.emplace_back(r.Text(r.U64()));
        } else {
          throw std::runtime_error("a results cell of unknown type");
        }
      }
      rows.tables[t].push_back(std::move(row));
    }
  }
  // Bytes left after the last table mean the input is not exactly one encoded form, so they are
  // refused too.
  if (!r.done()) throw std::runtime_error("results bytes run on");
  return rows;
}

}  // namespace app::sim
