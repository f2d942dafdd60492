#pragma once

#include <string>
#include <vector>

namespace app::sim {

// The processes of one run: this process alone, or the ranks `mpirun` started when the build
// has Open MPI (ONSLAUGHT_MPI) and the process runs under it. MPI starts with the first Ranks
// and ends when it is destroyed; nothing else in the program touches MPI.
class Ranks {
 public:
  Ranks();
  ~Ranks();
  Ranks(const Ranks&) = delete;
  Ranks& operator=(const Ranks&) = delete;

  int rank() const { return rank_; }
  int size() const { return size_; }
  bool root() const { return rank_ == 0; }

  // Rank 0 gets every rank's bytes, by rank (its own first); the other ranks get nothing.
  std::vector<std::string> Gather(const std::string& bytes) const;
  // The smallest of every rank's value, on every rank (agreeing that all succeeded).
  int AllMin(int value) const;
  // Rank 0's value, on every rank.
  int Broadcast(int value) const;

  // Whether this build can run on several ranks.
  static bool Available();

 private:
  int rank_ = 0;
  int size_ = 1;
  bool started_ = false;
};

}  // namespace app::sim
