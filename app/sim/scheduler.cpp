/*
 * Splits a run into numbered shards, plays this rank's share on a thread pool and returns the
 * encoded rows by shard index. RunShards first loads finished shards from disk when resuming, then
 * workers draw the remaining ones from a shared atomic counter, store each result in its own slot
 * and, if a folder is set, in its own file. The calling thread only prints progress meanwhile.
 * Results and errors are read after the pool has joined.
 */
#include "app/sim/scheduler.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/sim/player_days.h"
#include "app/sim/tables.h"

namespace app::sim {

namespace fs = std::filesystem;

// A shard's position in this list is its identity: it names the shard's file and decides its rank,
// so the order must stay stable between a run and its resumption. With 2 variants, 3 players and
// one player per shard, index 4 is variant 1, player 1.
std::vector<Shard> PlanShards(const SimSetup& setup) {
  std::vector<Shard> shards;
  for (int v = 0; v < static_cast<int>(setup.variants.size()); ++v) {
    for (int first = 0; first < setup.players; first += kShardPlayers) {
      shards.push_back({v, first, std::min(kShardPlayers, setup.players - first)});
    }
  }
  return shards;
}

fs::path ShardFile(const fs::path& dir, int index) {
  return dir / fmt::format("shard-{:07}.rows", index);
}

namespace {

std::optional<std::string> ReadShard(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string bytes = ss.str();
  try {
    Rows::Decode(bytes);  // a shard cut short by a kill is played again
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return bytes;
}

// Writes under a .part name and renames after the stream is closed, so ReadShard finds nothing
// under the final name until the bytes are written.
void WriteShard(const fs::path& file, const std::string& bytes) {
  const fs::path part = file.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw std::runtime_error(part.string() + ": cannot write");
  }
  fs::rename(part, file);
}

// Rounds to the nearest second before splitting, so 59.6 shows as 0:01:00 and 3725.4 as 1:02:05.
std::string Clock(double seconds) {
  const auto s = static_cast<long long>(seconds + 0.5);
  return fmt::format("{}:{:02}:{:02}", s / 3600, (s / 60) % 60, s % 60);
}

}  // namespace

ScheduleResult RunShards(const SimSetup& setup, const ScheduleOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  const std::vector<Shard> all = PlanShards(setup);
  std::vector<int> mine;
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    // Round robin: with 3 ranks, rank 1 takes shards 1, 4, 7 and so on. ranks must not be zero.
    if (i % options.ranks == options.rank) mine.push_back(i);
  }
  ScheduleResult result;
  // Sized before the threads start and never resized; each worker writes only the slots it drew,
  // so no lock is needed.
  std::vector<std::optional<std::string>> done(mine.size());
  // Holds positions in mine and done, not shard indices; mine[k] gives the index.
  std::vector<int> todo;
  int playersTotal = 0;
  for (std::size_t k = 0; k < mine.size(); ++k) {
    playersTotal += all[static_cast<std::size_t>(mine[k])].count;
    if (options.resume && options.shardDir)
      done[k] = ReadShard(ShardFile(*options.shardDir, mine[k]));
    if (done[k]) {
      ++result.resumed;
    } else {
      todo.push_back(static_cast<int>(k));
    }
  }
  if (options.shardDir) fs::create_directories(*options.shardDir);

  std::atomic<std::size_t> next{0};
  std::atomic<int> playersDone{0};
  std::atomic<long long> launches{0};
  std::mutex errorMutex;
  std::exception_ptr error;
  std::atomic<bool> failed{false};
  int resumedPlayers = 0;
  for (std::size_t k = 0; k < mine.size(); ++k) {
    if (done[k]) resumedPlayers += all[static_cast<std::size_t>(mine[k])].count;
  }
  auto work = [&] {
    for (;;) {
      // Each fetch_add hands out a different position, so no shard is played twice.
      const std::size_t t = next.fetch_add(1);
      if (t >= todo.size()) return;
      const auto k = static_cast<std::size_t>(todo[t]);
      const Shard& s = all[static_cast<std::size_t>(mine[k])];
      try {
        Rows rows;
        for (int p = s.first; p < s.first + s.count; ++p) {
          Rows player = PlayPlayer(setup, s.variant, p);
          launches += static_cast<long long>(player[Table::Launches].size());
          rows.Append(std::move(player));
          ++playersDone;
        }
        std::string bytes = rows.Encode();
        if (options.shardDir) WriteShard(ShardFile(*options.shardDir, mine[k]), bytes);
        done[k] = std::move(bytes);
      } catch (...) {
        // The first error is kept for the caller. Moving next to the end stops the other workers
        // once their current shard is finished, and failed releases the progress loop, whose
        // player count would otherwise never reach its goal.
        std::lock_guard lock(errorMutex);
        if (!error) error = std::current_exception();
        failed = true;
        next = todo.size();
      }
    }
  };
  // With nothing left to play, one thread still starts and returns at once.
  const int threads = std::max(1, std::min<int>(options.jobs, static_cast<int>(todo.size())));
  {
    // jthread joins on destruction, so the end of this block waits for every worker, including one
    // still writing its file after its last player was counted.
    std::vector<std::jthread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(work);
    if (options.progress != nullptr) {
      const int toPlay = playersTotal - resumedPlayers;
      while (playersDone.load() < toPlay && !failed) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const int d = playersDone.load();
        const double rate = static_cast<double>(launches.load()) / std::max(wall, 1e-3);
        // Scales the time so far by the players left: 20 of 100 played in 10 s leaves 10 * 80 / 20
        // = 40 s. Resumed players are left out because they took no playing time.
        const double left = d > 0 ? wall * (toPlay - d) / d : 0.0;
        *options.progress << fmt::format(
                                 "\rplayers {}/{}  launches {}  {:.0f} launches/s  left {}   ",
                                 d + resumedPlayers, playersTotal, launches.load(), rate,
                                 d > 0 ? Clock(left) : std::string("?"))
                          << std::flush;
      }
      *options.progress << '\n' << std::flush;
    }
  }
  // Must come before the loop below, which dereferences every slot: after a failure some may still
  // be empty.
  if (error) std::rethrow_exception(error);
  for (std::size_t k = 0; k < mine.size(); ++k) result.shards.emplace(mine[k], std::move(*done[k]));
  result.launches = launches.load();
  result.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace app::sim
