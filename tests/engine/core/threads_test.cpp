/*
 * Runs the same scripted launch once alone and then on four threads, and compares the trace texts.
 * The launches share one constant content object, while each builds its own engine and output
 * stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "engine/engine_fixture.h"
#include "engine/launch/launch_from.h"

using namespace enginetest;

namespace {

// A launch of a small scene, its trace as text.
std::string RunLaunch(const std::shared_ptr<const engine::Content>& content) {
  engine::Engine e(engine::LaunchFrom(content), {});
  engine::Engine::Scope scope(e);
  std::ostringstream out;
  e.trace().SetOutput(&out);
  e.scenes().LoadSceneNow(0);
  for (int i = 0; i < 120; ++i) {
    // Must come before the load at 60, since that load removes A/B and the lookup is used without
    // a null check.
    if (i == 30) e.FindByPath("A/B")->SetActive(false);
    if (i == 60) e.scenes().LoadSceneAsync(1);
    if (i == 90) e.SetTimeScale(0.5f);
    e.RunFrame();
  }
  // The stream is destroyed before the engine, being declared later, so the trace must let go of
  // it first.
  e.trace().SetOutput(nullptr);
  return out.str();
}

TEST(EngineThreadsTest, LaunchesOnSeveralThreadsShareNothingAndTraceAlike) {
  RegisterTestComponents();
  auto content = engine::Content::FromFiles(
      SceneFiles({{"a", R"({"name": "A", "objects": [{"name": "A", "children": [
                     {"name": "B", "components": [{"type": "Probe"}]}]}]})"},
                  {"b", R"({"name": "B", "objects": [{"name": "C"}]})"}}),
      "t");
  const std::string alone = RunLaunch(content);
  EXPECT_NE(alone.find("\"kind\":\"active\""), std::string::npos);
  EXPECT_NE(alone.find("\"step\":\"activated\""), std::string::npos);
  std::vector<std::string> traces(4);
  std::vector<std::thread> threads;
  // Each thread writes its own element of a vector that is already full size, so no reference
  // moves before the joins.
  for (auto& t : traces) threads.emplace_back([&t, &content] { t = RunLaunch(content); });
  for (auto& th : threads) th.join();
  for (const auto& t : traces) EXPECT_EQ(t, alone);
}

}  // namespace
