/*
 * Prints a launch's events as lines of text on the stream it was given.
 */
#include "app/progress_view.h"

#include <fmt/format.h>

namespace app {

// Right-aligns the seconds in eight columns, so stamps line up for times up to 99999.99.
std::string ProgressView::Stamp(double time) {
  return fmt::format("[{:8.2f}s] ", time);
}

void ProgressView::OnLaunchStarted(int index, uint64_t seed) {
  out_ << "launch " << index << " (seed " << seed << ")\n";
}

void ProgressView::OnSceneActivated(double time, int buildIndex, const std::string& name) {
  out_ << Stamp(time) << "scene " << buildIndex << ' ' << name << '\n';
}

void ProgressView::OnLog(double time, engine::LogLevel level, const std::string& text) {
  out_ << Stamp(time) << engine::ToString(level) << ": " << text << '\n';
}

void ProgressView::OnLaunchStopped(const LaunchResult& result) {
  out_ << Stamp(result.seconds) << "stopped: " << result.description << '\n';
  // Flushed once per launch, so its lines are out before the next launch begins.
  out_.flush();
}

}  // namespace app
