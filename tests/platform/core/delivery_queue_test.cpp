/*
 * Checks the queue that holds answers until they fall due, first alone and then through the
 * services' step inside an engine. Post stores a callback with a due time, a slot and an optional
 * target; Drain runs what is due, off-main-thread answers first and then by time and posting
 * order. Answers posted during a drain wait for the next one, and AnyDue has to stay right as
 * answers come and go.
 */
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
  // Drain takes this flag by reference and clears it while off-main-thread answers run, so each
  // callback records which side it ran on.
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
  // Only off@3 is left, since it is due after 2.0.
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
  // The inner answer is already due, yet it must wait; running it in the same drain would let an
  // answer that reposts itself loop forever.
  EXPECT_EQ(calls, 1);
  q.Drain(1.0, onMain);
  EXPECT_EQ(calls, 2);
}

TEST(DeliveryQueue, KnowsWhenTheNextAnswerFallsDueAsAnswersComeAndGo) {
  DeliveryQueue q;
  bool onMain = true;
  std::vector<std::string> order;
  auto add = [&](double due, DeliverySlot slot, std::string name) {
    q.Post(due, slot, {}, [&, name] { order.push_back(name); });
  };
  EXPECT_FALSE(q.AnyDue(100.0)) << "an empty queue has nothing due";
  add(5.0, DeliverySlot::MainThread, "main@5");
  // The due time is inclusive: 4.9 is too early for an answer due at 5.0, while asking at exactly
  // the due time returns true.
  EXPECT_FALSE(q.AnyDue(4.9));
  // An earlier answer, in the other slot, posted after a later one.
  add(1.0, DeliverySlot::OffMainThread, "off@1");
  EXPECT_TRUE(q.AnyDue(1.0));
  q.Drain(1.0, onMain);
  EXPECT_EQ(order, std::vector<std::string>{"off@1"});
  // The next due time moves on to what is left, and back when an earlier answer comes.
  EXPECT_FALSE(q.AnyDue(4.9));
  add(3.0, DeliverySlot::MainThread, "main@3");
  EXPECT_FALSE(q.AnyDue(2.9));
  EXPECT_TRUE(q.AnyDue(3.0));
  q.Drain(3.0, onMain);
  EXPECT_EQ(order, (std::vector<std::string>{"off@1", "main@3"}));
  EXPECT_FALSE(q.AnyDue(4.9));
  // An answer posted while draining, due earlier than those waiting, is due at the next drain.
  q.Post(5.0, DeliverySlot::MainThread, {}, [&] {
    order.push_back("main@5b");
    add(4.0, DeliverySlot::MainThread, "main@4");
  });
  add(9.0, DeliverySlot::MainThread, "main@9");
  q.Drain(5.0, onMain);
  EXPECT_TRUE(q.AnyDue(5.0));
  q.Drain(5.0, onMain);
  // main@5 and main@5b share a due time and run in posting order. main@4 comes last despite its
  // earlier time, because it was posted during that drain.
  EXPECT_EQ(order, (std::vector<std::string>{"off@1", "main@3", "main@5", "main@5b", "main@4"}));
  EXPECT_FALSE(q.AnyDue(8.9));
  EXPECT_TRUE(q.AnyDue(9.0));
}

TEST(DeliveryQueue, AFailingAnswerIsReportedAndTheOthersStillArrive) {
  DeliveryQueue q;
  bool onMain = true;
  std::vector<std::string> seen;
  q.Post(0.0, DeliverySlot::MainThread, {}, [] { throw std::runtime_error("target gone"); });
  q.Post(0.0, DeliverySlot::MainThread, {}, [&] { seen.push_back("second"); });
  // The handler receives the exception's text in place of the failed answer, and the drain then
  // carries on with the next one.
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
  // The target goes away after posting but before the answer falls due, so the check has to happen
  // at delivery.
  e.Destroy(gone);
  for (int i = 0; i < 12; ++i) e.RunFrame();
  EXPECT_EQ(delivered, std::vector<std::string>{"alive"});
  // The dropped answer must leave the queue as well, not stay pending.
  EXPECT_EQ(services.pending(), 0u);
}

TEST(DeliveryQueue, ThePlatformStepDeliversEachAnswerInTheFrameItFallsDue) {
  auto content = engine::Content::FromFiles(
      {{"build.json", R"({"scenes": ["empty"]})"}, {"scenes/empty.json", R"({"name": "E"})"}},
      "test");
  engine::EngineConfig config;
  // A step of 0.1 s makes the frame number equal to the time in tenths, so due times can be read
  // as frames.
  config.frameTime = 0.1;
  engine::Engine e(engine::LaunchFrom(content), config);
  engine::Engine::Scope scope(e);
  e.scenes().LoadSceneNow(0);
  platform::Services& services = platform::Services::Of(e);
  std::vector<int> frames;  // the frame each answer arrived in, in arrival order
  auto post = [&](double delay) {
    services.Post(delay, {}, [&] { frames.push_back(static_cast<int>(e.time().frameCount)); });
  };
  e.SetPlatformStep([&] { services.Step(e); });
  // Frame n runs at n / 10 s.
  post(0.9);
  post(0.2);  // earlier than the one already waiting
  for (int i = 0; i < 4; ++i) e.RunFrame();
  post(0.1);  // at 0.4 s: earlier again than the one still waiting
  for (int i = 0; i < 6; ++i) e.RunFrame();
  // 0.2 s arrives in frame 2, the one posted at 0.4 s with a delay of 0.1 in frame 5, and 0.9 s in
  // frame 9. An answer that came a frame late would shift its number.
  EXPECT_EQ(frames, (std::vector<int>{2, 5, 9}));
  EXPECT_EQ(services.pending(), 0u);
}

}  // namespace
