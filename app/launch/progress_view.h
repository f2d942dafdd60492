#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/launch/launch_observer.h"
#include "app/launch/log_fold.h"
#include "app/launch/log_lines.h"
#include "app/launch/sdk_story.h"

namespace app {

// The readable view of a run on the terminal, a view of the launch's trace: a line per launch,
// scene activation, level result, step of the SDK's story and log line chosen by LogLines, each
// with the launch's simulated time:
//   [   8.02s] scene 1 MainMenu
//   [   7.92s] sdk: ad shown: appOpen from AdMob, placement Default, 0.002100 USD
//   [  49.70s] warning: pointer touch count:0
//   [  60.10s] warning: pointer touch count:0 (repeated 620 times, 49.72 s to 60.08 s)
//   [  60.10s] level 1 completed, 25 s left at completion (the best-time value), 3 stars earned
// A line repeated from one place is shown at its first occurrence; its repeats are told as one
// line at the next level result and at the launch's end.
class ProgressView : public LaunchObserver {
 public:
  explicit ProgressView(std::ostream& out, LogLines lines = LogLines::Warnings)
      : out_(out), lines_(lines) {}

  void OnLaunchStarted(int index, uint64_t seed) override;
  void OnSceneActivated(double time, int buildIndex, const std::string& name) override;
  void OnLog(double time, engine::LogLevel level, const std::string& text) override;
  void OnLevelEnded(double time, const std::string& result) override;
  bool WantsRecords() const override { return true; }
  // What the SDK's story is told from.
  std::vector<std::string> RecordKinds() const override {
    return {"consent", "remote_config", "ad", "toast", "log"};
  }
  void OnRecord(const nlohmann::ordered_json& record) override;
  void OnLaunchStopped(const LaunchResult& result) override;

  // "[   8.02s] "
  static std::string Stamp(double time);

 private:
  void Flush(double time);

  std::ostream& out_;  // the runner's stdout, which outlives the view
  LogLines lines_;
  LogFold fold_;
  SdkStory sdk_;
};

}  // namespace app
