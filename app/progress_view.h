#pragma once

#include <ostream>
#include <string>

#include "app/launch_observer.h"

namespace app {

// The readable view of a run on the terminal: a line per launch, scene activation and
// warning or error log line, each with the launch's simulated time:
//   [   8.02s] scene 1 MainMenu
//   [  12.50s] warning: click on "Canvas/Play" refused: inactive
class ProgressView : public LaunchObserver {
 public:
  explicit ProgressView(std::ostream& out) : out_(out) {}

  void OnLaunchStarted(int index, uint64_t seed) override;
  void OnSceneActivated(double time, int buildIndex, const std::string& name) override;
  void OnLog(double time, engine::LogLevel level, const std::string& text) override;
  void OnLaunchStopped(const LaunchResult& result) override;

  // "[   8.02s] "
  static std::string Stamp(double time);

 private:
  std::ostream& out_;  // the runner's stdout, which outlives the view
};

}  // namespace app
