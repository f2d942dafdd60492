#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app::sim {

// One cell of a results row: a whole number, a real number or a text.
using Value = std::variant<int64_t, double, std::string>;
using Row = std::vector<Value>;

// The result tables (docs/sim.md). The first four columns of every per-player table are the
// variant's index and name, the player and the launch (or day), so rows sort by variant, then
// player, then launch.
enum class Table { Players, Launches, Levels, Ads, Fill, Events, Notifications, kCount };
inline constexpr std::size_t kTables = static_cast<std::size_t>(Table::kCount);

struct Column {
  std::string_view name;
  char type;  // 'i' integer, 'r' real, 't' text
};

struct TableSchema {
  std::string_view name;
  std::vector<Column> columns;
};

const TableSchema& Schema(Table t);

// The rows one shard of players produced, by table.
struct Rows {
  std::array<std::vector<Row>, kTables> tables;

  std::vector<Row>& operator[](Table t) { return tables[static_cast<std::size_t>(t)]; }
  const std::vector<Row>& operator[](Table t) const { return tables[static_cast<std::size_t>(t)]; }
  void Append(Rows&& other);

  // A compact byte form, for shard files and for sending between ranks; Decode throws
  // std::runtime_error on bytes that are not such a form.
  std::string Encode() const;
  static Rows Decode(std::string_view bytes);
};

}  // namespace app::sim
