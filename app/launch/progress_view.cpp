/*
 * Prints a launch's callbacks to a stream as short lines. A log line first passes the LogLines
 * choice and then the fold, which holds back repeats until Flush tells them. A level result and
 * the launch's end both call Flush before writing their own line, so the repeats appear above it.
 * Trace records go to the SDK story, which may answer with several lines or none.
 */
#include "app/launch/progress_view.h"

#include <fmt/format.h>

namespace app {

std::string ProgressView::Stamp(double time) {
  return fmt::format("[{:8.2f}s] ", time);
}

// The fold and the story carry state from one callback to the next, so both start anew here; a
// second launch would otherwise inherit the first one's repeats and told-once flags.
void ProgressView::OnLaunchStarted(int index, uint64_t seed) {
  fold_ = LogFold();
  sdk_ = SdkStory();
  out_ << "launch " << index << " (seed " << seed << ")\n";
}

void ProgressView::OnSceneActivated(double time, int buildIndex, const std::string& name) {
  out_ << Stamp(time) << "scene " << buildIndex << ' ' << name << '\n';
}

void ProgressView::OnLog(double time, engine::LogLevel level, const std::string& text) {
  const bool info = level == engine::LogLevel::Info;
  switch (lines_) {
    case LogLines::None:
      return;
    // This choice bypasses the fold, so repeats are printed in full.
    case LogLines::All:
      out_ << Stamp(time) << engine::ToString(level) << ": " << text << '\n';
      return;
    case LogLines::Warnings:
      if (info) return;
      break;
    case LogLines::Game:
      if (info || IsSdkLine(text)) return;
      break;
    case LogLines::Sdk:
      if (!IsSdkLine(text)) return;
      break;
  }
  if (fold_.Add(time, level, text)) {
    out_ << Stamp(time) << engine::ToString(level) << ": " << text << '\n';
  }
}

void ProgressView::Flush(double time) {
  for (const LogFold::Folded& f : fold_.Flush()) {
    out_ << Stamp(time) << LogFold::Describe(f) << '\n';
  }
}

void ProgressView::OnLevelEnded(double time, const std::string& result) {
  Flush(time);
  out_ << Stamp(time) << result << '\n';
}

void ProgressView::OnRecord(const nlohmann::ordered_json& record) {
  std::vector<std::string> lines = sdk_.Read(record);
  if (lines.empty()) return;
  auto t = record.find("t");
  const double time = t != record.end() && t->is_number() ? t->get<double>() : 0.0;
  for (const std::string& line : lines) out_ << Stamp(time) << "sdk: " << line << '\n';
}

void ProgressView::OnLaunchStopped(const LaunchResult& result) {
  Flush(result.seconds);
  out_ << Stamp(result.seconds) << "stopped: " << result.description << '\n';
  out_.flush();
}

}  // namespace app
