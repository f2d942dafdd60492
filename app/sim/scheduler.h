#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/sim_setup.h"

namespace app::sim {

// A block of players of one variant (kShardPlayers of them, fewer at the end): the unit that
// threads take, ranks split and a resumed run finds done. One player each keeps every core busy
// to the end of a run.
struct Shard {
  int variant = 0;
  int first = 0;  // the first player's index
  int count = 0;
};

inline constexpr int kShardPlayers = 1;

// Every shard of the run, by variant, then player.
std::vector<Shard> PlanShards(const SimSetup& setup);

struct ScheduleOptions {
  int jobs = 1;  // worker threads
  int rank = 0;  // this process takes the shards whose index % ranks == rank
  int ranks = 1;
  // Where finished shards are kept (one file each); none: nowhere.
  std::optional<std::filesystem::path> shardDir;
  bool resume = false;  // take the shards already finished in shardDir
  // Where the progress line goes (null: nowhere); rewritten in place with '\r'.
  std::ostream* progress = nullptr;
};

struct ScheduleResult {
  std::map<int, std::string> shards;  // encoded Rows by shard index, this rank's only
  int resumed = 0;                    // shards taken from shardDir
  long long launches = 0;             // launches run here (not counting resumed shards)
  double wallSeconds = 0.0;
};

// Plays this rank's shards on a pool of `jobs` threads. The rows of a shard do not depend on
// which thread, rank or run played it.
ScheduleResult RunShards(const SimSetup& setup, const ScheduleOptions& options);

// The file of a finished shard.
std::filesystem::path ShardFile(const std::filesystem::path& dir, int index);

}  // namespace app::sim
