#include "platform/core/delivery_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/launch/launch_from.h"
#include "platform/core/services.h"

namespace {

using platform::DeliveryQueue;
using platform::DeliverySlot;

TEST(DeliveryQueue, DeliversByTimeThenPostingOrderOffMainThreadSlotFirst) {
  DeliveryQueue q;
  std::vector<std::string> order;
  std::vector<bool> mainThread;
  bool onMain = true;
  auto add = [&](double due, DeliverySlot slot, std::string name) {
    q.Post(due, slot, {}, [&, name] {
      order.push_back(name);
      mainThread.push_back(onMain);
    });
  };
  add(2.0, DeliverySlot::MainThread, "main@2");
  add(1.0, DeliverySlot::MainThread, "main@1a");
  add(1.0, DeliverySlot::MainThread, "main@1b");
  add(1.5, DeliverySlot::OffMainThread, "off@1.5");
  add(3.0, DeliverySlot::OffMainThread, "off@3");

  q.Drain(0.5, onMain);
  EXPECT_TRUE(order.empty());
  q.Drain(2.0, onMain);
  EXPECT_EQ(order, (std::vector<std::string>{"off@1.5", "main@1a", "main@1b", "main@2"}));
  EXPECT_EQ(mainThread, (std::vector<bool>{false, true, true, true}));
  EXPECT_TRUE(onMain) << "the main thread is back after the drain";
  EXPECT_EQ(q.size(), 1u);
}

TEST(DeliveryQueue, AnswerPostedWhileDrainingWaitsForTheNextDrain) {
  DeliveryQueue q;
  bool onMain = true;
  int calls = 0;
  q.Post(0.0, DeliverySlot::MainThread, {}, [&] {
    ++calls;
    q.Post(0.0, DeliverySlot::MainThread, {}, [&] { ++calls; });
  });
  q.Drain(1.0, onMain);
  EXPECT_EQ(calls, 1);
  q.Drain(1.0, onMain);
  EXPECT_EQ(calls, 2);
}

TEST(DeliveryQueue, AFailingAnswerIsReportedAndTheOthersStillArrive) {
  DeliveryQueue q;
  bool onMain = true;
  std::vector<std::string> seen;
  q.Post(0.0, DeliverySlot::MainThread, {}, [] { throw std::runtime_error("target gone"); });
  q.Post(0.0, DeliverySlot::MainThread, {}, [&] { seen.push_back("second"); });
  q.Drain(1.0, onMain, [&](const std::string& what) { seen.push_back("failed: " + what); });
  EXPECT_EQ(seen, (std::vector<std::string>{"failed: target gone", "second"}));
}

TEST(DeliveryQueue, DropsAnswersForADestroyedTarget) {
  auto content = engine::Content::FromFiles(
      {{"build.json", R"({"scenes": ["empty"]})"}, {"scenes/empty.json", R"({"name": "E"})"}},
      "test");
  engine::Engine e(engine::LaunchFrom(content), engine::EngineConfig{});
  engine::Engine::Scope scope(e);
  e.scenes().LoadSceneNow(0);
  engine::GameObject& alive = e.CreateObject("Alive");
  engine::GameObject& gone = e.CreateObject("Gone");
  std::vector<std::string> delivered;
  platform::Services& services = platform::Services::Of(e);
  services.Post(0.1, alive.handleId(), [&] { delivered.push_back("alive"); });
  services.Post(0.1, gone.handleId(), [&] { delivered.push_back("gone"); });
  e.SetPlatformStep([&] { services.Step(e); });
  e.Destroy(gone);
  for (int i = 0; i < 12; ++i) e.RunFrame();
  EXPECT_EQ(delivered, std::vector<std::string>{"alive"});
  EXPECT_EQ(services.pending(), 0u);
}

}  // namespace
