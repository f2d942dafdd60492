/*
 * Lets the program run alone or as several MPI processes behind the same calls. The constructor
 * settles rank_ and size_; when size_ stays 1, Gather, AllMin and Broadcast hand back their own
 * input without touching MPI, so callers need no second path. With more ranks, every rank has to
 * make the same calls in the same order, because MPI matches them up across processes.
 */
#include "app/sim/ranks.h"

#include <cstdlib>
#include <stdexcept>

#ifdef ONSLAUGHT_MPI
#include <mpi.h>
#endif

namespace app::sim {

namespace {

#ifdef ONSLAUGHT_MPI
// Under mpirun (Open MPI or another launcher that sets PMI variables).
bool UnderLauncher() {
  for (const char* v : {"OMPI_COMM_WORLD_SIZE", "PMIX_RANK", "PMI_RANK"}) {
    if (std::getenv(v) != nullptr) return true;
  }
  return false;
}
#endif

}  // namespace

bool Ranks::Available() {
#ifdef ONSLAUGHT_MPI
  return true;
#else
  return false;
#endif
}

Ranks::Ranks() {
#ifdef ONSLAUGHT_MPI
  // Without a launcher, rank_ and size_ keep 0 and 1 and MPI is not started.
  if (!UnderLauncher()) return;
  int already = 0;
  MPI_Initialized(&already);
  if (!already) {
    int provided = 0;
    // The worker threads never call MPI; only the main thread does.
    MPI_Init_thread(nullptr, nullptr, MPI_THREAD_FUNNELED, &provided);
    // Set only when this object did the initialising, so the destructor leaves alone an MPI that
    // was already running.
    started_ = true;
  }
  MPI_Comm_rank(MPI_COMM_WORLD, &rank_);
  MPI_Comm_size(MPI_COMM_WORLD, &size_);
#endif
}

Ranks::~Ranks() {
#ifdef ONSLAUGHT_MPI
  if (started_) MPI_Finalize();
#endif
}

std::vector<std::string> Ranks::Gather(const std::string& bytes) const {
  if (size_ == 1) return {bytes};
#ifdef ONSLAUGHT_MPI
  // Sizes first, then the bytes in pieces that an int count can hold.
  const auto mine = static_cast<unsigned long long>(bytes.size());
  std::vector<unsigned long long> sizes(static_cast<std::size_t>(size_));
  MPI_Gather(&mine, 1, MPI_UNSIGNED_LONG_LONG, sizes.data(), 1, MPI_UNSIGNED_LONG_LONG, 0,
             MPI_COMM_WORLD);
  constexpr std::size_t kPiece = 1u << 30;
  std::vector<std::string> all;
  if (rank_ == 0) {
    all.resize(static_cast<std::size_t>(size_));
    all[0] = bytes;
    for (int r = 1; r < size_; ++r) {
      std::string& s = all[static_cast<std::size_t>(r)];
      s.resize(sizes[static_cast<std::size_t>(r)]);
      // Sender and receiver cut by the same kPiece, so each send has its receive: 2.5 GiB travels
      // as 1, 1 and 0.5 GiB. An empty string sends no message, and its entry stays empty.
      for (std::size_t at = 0; at < s.size(); at += kPiece) {
        const auto n = static_cast<int>(std::min(kPiece, s.size() - at));
        MPI_Recv(s.data() + at, n, MPI_CHAR, r, 7, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
      }
    }
  } else {
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
      const auto n = static_cast<int>(std::min(kPiece, bytes.size() - at));
      MPI_Send(bytes.data() + at, n, MPI_CHAR, 0, 7, MPI_COMM_WORLD);
    }
  }
  return all;
#else
  throw std::logic_error("several ranks without MPI");
#endif
}

int Ranks::AllMin(int value) const {
  if (size_ == 1) return value;
#ifdef ONSLAUGHT_MPI
  int out = value;
  MPI_Allreduce(&value, &out, 1, MPI_INT, MPI_MIN, MPI_COMM_WORLD);
  return out;
#else
  return value;
#endif
}

int Ranks::Broadcast(int value) const {
  if (size_ == 1) return value;
#ifdef ONSLAUGHT_MPI
  MPI_Bcast(&value, 1, MPI_INT, 0, MPI_COMM_WORLD);
#endif
  return value;
}

}  // namespace app::sim
