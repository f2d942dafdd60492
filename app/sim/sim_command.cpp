/*
 * Carries out a sim command from options to exit code, the same code running on every rank. RunSim
 * builds the setup from the options or from the folder's run.json, lets the root rank check and
 * claim the folder, plays the shards on all ranks and gathers them on the root, which alone writes
 * the results and prints. Identity ties it together: it is stored in run.json and compared
 * whenever a folder is used again, so rows of different inputs do not mix.
 */
#include "app/sim/sim_command.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/launch/embedded_content.h"
#include "app/launch/input_error.h"
#include "app/launch/registration.h"
#include "app/sim/ranks.h"
#include "app/sim/report.h"
#include "app/sim/results_store.h"
#include "app/sim/scheduler.h"
#include "app/sim/summary.h"
#include "app/sim/tables.h"
#include "engine/content/content.h"
#include "platform/core/data_error.h"

namespace app::sim {

namespace fs = std::filesystem;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitBadInput = 2;
constexpr const char* kRunFile = "run.json";
constexpr int kRunFormat = 1;

// The inputs that decide a run's results, in the form kept in OUT/run.json.
nlohmann::json Identity(const SimSetup& s) {
  // Holds the variants' texts, not their file paths, so a moved file with the same text is still
  // the same run. Array order counts in the comparison, as it must, because a variant's position
  // decides its shard numbers.
  nlohmann::json variants = nlohmann::json::array();
  for (const Variant& v : s.variants) {
    variants.push_back({{"name", v.name}, {"text", v.text}});
  }
  return {{"format", kRunFormat}, {"population", s.population.text()},
          {"variants", variants}, {"players", s.players},
          {"days", s.days},       {"seed", std::to_string(s.seed)}};
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as empty text, which StoredRun treats as no run.
  if (!in) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The run a folder holds (its run.json), or none.
std::optional<nlohmann::json> StoredRun(const fs::path& dir) {
  const std::string text = ReadText(dir / kRunFile);
  if (text.empty()) return std::nullopt;
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    // A missing format counts as 0 and so does not match. A format of the wrong type throws and
    // ends in the handler below, with the same result.
    if (!j.is_object() || j.value("format", 0) != kRunFormat) return std::nullopt;
    return j;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// What a run writes into its folder; anything else means the folder is not (only) a run.
bool OurEntry(const std::string& name) {
  return name == kRunFile || name == "results.db" || name == "results.db.part" || name == "csv" ||
         name == "report.html" || name == "shards" || name == "report.html.part";
}

// Refuses an output folder that holds anything but a run of these inputs.
void CheckOut(const fs::path& out, const nlohmann::json& identity) {
  // A missing or empty folder passes. Otherwise foreign entries are looked for first, then a
  // readable run.json, then equal inputs, so the message names the most basic obstacle. A folder
  // holding a run of the same inputs passes too and is written over.
  std::error_code ec;
  if (!fs::exists(out, ec)) return;
  if (!fs::is_directory(out, ec)) {
    throw InputError("--out " + out.string() + ": exists and is not a folder");
  }
  bool empty = true;
  std::string stranger;
  for (const auto& e : fs::directory_iterator(out)) {
    empty = false;
    if (!OurEntry(e.path().filename().string()) && stranger.empty()) {
      stranger = e.path().filename().string();
    }
  }
  if (empty) return;
  if (!stranger.empty()) {
    throw InputError("--out " + out.string() + ": the folder holds " + stranger +
                     ", which is not part of a run; refusing to write into it (give an empty or "
                     "new folder)");
  }
  const auto stored = StoredRun(out);
  if (!stored) {
    throw InputError("--out " + out.string() +
                     ": the folder holds a run without a readable run.json; refusing to overwrite "
                     "it");
  }
  if (*stored != identity) {
    throw InputError("--out " + out.string() +
                     ": the folder holds a run of other inputs (population, variants, players, "
                     "days or seed); refusing to overwrite it");
  }
}

// Replaces run.json by a rename, so an interrupted write cannot leave half a file under the name
// StoredRun reads.
void WriteRunFile(const fs::path& out, const nlohmann::json& identity) {
  fs::create_directories(out);
  const fs::path part = out / "run.json.part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    f << identity.dump(2) << '\n';
    if (!f) throw std::runtime_error((out / kRunFile).string() + ": cannot write");
  }
  fs::rename(part, out / kRunFile);
}

// "shards" of this rank, framed: count, then (index, size, bytes) each.
std::string Frame(const std::map<int, std::string>& shards) {
  // The sizes come first because the encoded bytes may themselves contain newlines. One shard with
  // index 7 and bytes abc gives "1\n7 3\nabc".
  std::string s = std::to_string(shards.size()) + "\n";
  for (const auto& [index, bytes] : shards) {
    s += std::to_string(index) + " " + std::to_string(bytes.size()) + "\n";
    s += bytes;
  }
  return s;
}

// Reverses Frame and adds the shards to into, so it can be called once per rank on the same map.
// An index already present keeps its first bytes; the ranks' shares do not overlap, so this does
// not arise between them.
void Unframe(const std::string& frame, std::map<int, std::string>& into) {
  std::size_t pos = 0;
  auto line = [&] {
    const auto nl = frame.find('\n', pos);
    if (nl == std::string::npos) throw std::runtime_error("a rank's rows end early");
    std::string l = frame.substr(pos, nl - pos);
    pos = nl + 1;
    return l;
  };
  const long n = std::stol(line());
  for (long i = 0; i < n; ++i) {
    std::istringstream head(line());
    int index = 0;
    std::size_t size = 0;
    head >> index >> size;
    // pos never passes the end of the frame, so the subtraction cannot wrap around, and the check
    // holds even for a huge size.
    if (size > frame.size() - pos) throw std::runtime_error("a rank's rows end early");
    into.emplace(index, frame.substr(pos, size));
    pos += size;
  }
}

SimSetup MakeSetup(const SimOptions& o, const std::optional<nlohmann::json>& stored) {
  SimSetup s;
  if (stored) {
    // A resumed run reads its inputs from its folder.
    s.population = Population::Parse((*stored)["population"].get<std::string>(),
                                     (*o.resume / kRunFile).string() + " (population)");
    for (const auto& v : (*stored)["variants"]) {
      const std::string name = v["name"].get<std::string>();
      // An entry stored with empty text comes back as the default variant, whatever its name.
      if (v["text"].get<std::string>().empty()) {
        s.variants.push_back(Variant::Default());
      } else {
        s.variants.push_back(
            Variant::Parse(name, (*o.resume / kRunFile).string() + " (variant " + name + ")",
                           v["text"].get<std::string>()));
      }
    }
    s.players = (*stored)["players"].get<int>();
    s.days = (*stored)["days"].get<int>();
    s.seed = std::stoull((*stored)["seed"].get<std::string>());
  } else {
    s.population = o.population ? Population::Load(*o.population) : Population::Default();
    for (const std::string& v : o.variants) s.variants.push_back(Variant::FromOption(v));
    // Names must be unique because the results tables are joined on them: two variants of one name
    // would match each other's players and multiply the rows.
    for (std::size_t i = 0; i < s.variants.size(); ++i) {
      for (std::size_t k = 0; k < i; ++k) {
        if (s.variants[k].name == s.variants[i].name) {
          throw InputError("--variant: the name " + s.variants[i].name + " is given twice");
        }
      }
    }
    // Runs without --variant still need one variant, since PlanShards makes no shards for an empty
    // list.
    if (s.variants.empty()) s.variants.push_back(Variant::Default());
    // The population has to be loaded before this point, as it supplies the counts that were not
    // given.
    s.players = o.players.value_or(s.population.players);
    s.days = o.days.value_or(s.population.days);
    s.seed = o.seed.value_or(1);
  }
  return s;
}

}  // namespace

int RunSim(const SimOptions& o, std::ostream& out, std::ostream& err) {
  Ranks ranks;
  const bool root = ranks.root();
  // Every rank gets the same exit code, but only the root prints, so the message appears once.
  auto refuse = [&](const std::string& message) {
    if (root) err << "onslaught: " << message << '\n';
    return kExitBadInput;
  };
  try {
    if (o.summary) {
      if (!root) return kExitOk;
      out << FormatSummary(*o.summary);
      return kExitOk;
    }
    // Comparing canonical forms lets run and ./run count as the same folder, and the weak form
    // also accepts a path that does not exist yet.
    if (o.resume && o.out && fs::weakly_canonical(*o.resume) != fs::weakly_canonical(*o.out)) {
      return refuse("--resume and --out name different folders");
    }
    if (!o.resume && !o.out)
      return refuse("sim: give --out DIR (or --resume DIR or --summary DIR)");
    const fs::path dir = o.resume ? *o.resume : *o.out;
    std::optional<nlohmann::json> stored;
    if (o.resume) {
      stored = StoredRun(dir);
      if (!stored) {
        return refuse("--resume " + dir.string() + ": no run here (no readable run.json)");
      }
    }
    SimSetup setup = MakeSetup(o, stored);
    const nlohmann::json identity = Identity(setup);
    if (o.resume) {
      // Inputs given along with --resume must be the run's own.
      SimOptions given = o;
      given.resume.reset();
      // Jobs and quiet are not among these, since they do not change the rows; a run may be
      // resumed with another thread count.
      const bool anyGiven = o.population || o.players || o.days || o.seed || !o.variants.empty();
      if (anyGiven) {
        // Inputs left out take their defaults here, not the stored values, so the comparison
        // covers the whole set of inputs and not just the ones typed.
        SimSetup other = MakeSetup(given, std::nullopt);
        if (Identity(other) != identity) {
          return refuse("--resume " + dir.string() +
                        ": the folder holds a run of other inputs than those given");
        }
      }
    }
    // Everything is read and checked; the folder is checked by the first rank, and every rank
    // stops when it refuses.
    int verdict = 0;
    std::string message;
    if (root) {
      try {
        if (!o.resume) CheckOut(dir, identity);
        // A fresh run plays everything again. Clearing the old shards means a later --resume finds
        // only those finished since this start. It happens before the broadcast, while the other
        // ranks have not begun to write shards.
        if (!o.resume && fs::exists(dir / "shards")) fs::remove_all(dir / "shards");
        WriteRunFile(dir, identity);
      } catch (const InputError& e) {
        verdict = 1;
        message = e.what();
      }
    }
    // All ranks must reach this call. It also holds the others back until the root has prepared
    // the folder.
    if (ranks.Broadcast(verdict) != 0) return root ? refuse(message) : kExitBadInput;

    RegisterComponents();  // once, before any thread starts
    // These are the last writes to setup; the worker threads read it without a lock.
    setup.content = EmbeddedContent();
    setup.world = platform::World::Default();
    ScheduleOptions so;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    so.jobs = o.jobs.value_or(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    so.rank = ranks.rank();
    so.ranks = ranks.size();
    // Ranks share one folder without clashing because files are named by the run-wide shard index.
    // For the same reason a run can be resumed with a different number of ranks, and resuming a
    // finished one plays nothing again and only rebuilds the outputs.
    so.shardDir = dir / "shards";
    so.resume = o.resume.has_value();
    // The progress line is redrawn with '\r', which suits a terminal but would clutter a log file.
    if (root && !o.quiet && isatty(STDERR_FILENO)) so.progress = &err;
    const ScheduleResult result = RunShards(setup, so);
    // Gather needs every rank, so the others may leave only after it.
    const std::vector<std::string> frames = ranks.Gather(Frame(result.shards));
    if (!root) return kExitOk;
    std::map<int, std::string> shards;
    // The map puts the ranks' interleaved shards back in index order, which WriteResults relies on
    // for the row order.
    for (const std::string& f : frames) Unframe(f, shards);
    // WriteReport and FormatSummary receive only the folder, so the results must be written first.
    WriteResults(dir, setup, shards);
    WriteReport(dir);
    if (!o.quiet) {
      // Launches, time and resumed shards are the root rank's own figures, not totals over the
      // ranks.
      out << fmt::format(
          "{} players x {} variant{} over {} days: {} launches here in {:.1f} s{}\n", setup.players,
          setup.variants.size(), setup.variants.size() == 1 ? "" : "s", setup.days, result.launches,
          result.wallSeconds,
          result.resumed > 0 ? fmt::format(" ({} shards resumed)", result.resumed) : std::string());
      out << "results: " << (dir / "results.db").string() << ", " << (dir / "csv").string() << "/, "
          << (dir / "report.html").string() << '\n';
      out << FormatSummary(dir);
    }
    return kExitOk;
  } catch (const InputError& e) {
    return refuse(e.what());
  } catch (const engine::ContentError& e) {
    return refuse(e.what());
  } catch (const platform::DataError& e) {
    return refuse(e.what());
  } catch (const std::exception& e) {
    err << "onslaught: internal error: " << e.what() << '\n';
    return kExitFailure;
  }
}

}  // namespace app::sim
