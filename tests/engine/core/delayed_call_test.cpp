// Delayed calls: fire order, cancelling on every path (by name, from a call in the same pass,
// with the component) and the calls scheduled before the first frame.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

using namespace enginetest;
using engine::Handle;
using Lines = std::vector<std::string>;

namespace {

class Caller : public engine::Component {
 public:
  Handle<Caller> victim;
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void Ping() { Note("Ping"); }
  void Pong() { Note("Pong"); }
  void CancelVictim() {
    Note("CancelVictim");
    victim->CancelInvoke();
  }
  void Note(const std::string& what) {
    journal().Add(name() + "." + what + "@" + std::to_string(engine().time().frameCount));
  }
};

class DelayedCallTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Registry::Global()
        .Register<Caller>("Caller")
        .Op("Ping", &Caller::Ping)
        .Op("Pong", &Caller::Pong)
        .Op("CancelVictim", &Caller::CancelVictim);
    StartEmpty();
  }
  Caller& Make(const std::string& name) {
    return engine().CreateObject(name).AddComponent<Caller>();
  }
  // Runs until `frame` has run, keeping only the delayed calls' lines.
  Lines CallsUntil(int64_t frame) {
    while (engine().time().frameCount <= frame) engine().RunFrame();
    Lines out;
    for (const std::string& l : TakeLines()) {
      if (l.find(".Start@") == std::string::npos && l.find(".Update@") == std::string::npos) {
        out.push_back(l);
      }
    }
    return out;
  }
};

TEST_F(DelayedCallTest, EarliestDueFiresFirstThenSchedulingOrderAndCancelledNeverFire) {
  Caller& a = Make("A");
  Caller& b = Make("B");
  Caller& c = Make("C");
  a.Invoke("Ping", 0.2f);
  b.Invoke("Ping", 0.1f);
  c.Invoke("Ping", 0.1f);
  a.Invoke("Pong", 0.1f);
  b.Invoke("Pong", 0.2f);
  c.Invoke("Pong", 0.1f);
  c.CancelInvoke("Pong");
  c.Invoke("Pong", 0.2f);  // scheduled again later: fires once, at its new time
  EXPECT_EQ(CallsUntil(20),
            (Lines{"B.Ping@6", "C.Ping@6", "A.Pong@6", "A.Ping@12", "B.Pong@12", "C.Pong@12"}));
  EXPECT_FALSE(a.IsInvoking());
  EXPECT_EQ(engine().invoker().count(), 0u);
}

TEST_F(DelayedCallTest, CancellingByNameFromACallOrByDestructionReachesOnlyItsCalls) {
  Caller& keep = Make("Keep");
  keep.InvokeRepeating("Ping", 0.0f, 0.1f);
  keep.Invoke("Pong", 0.1f);
  keep.CancelInvoke("Ping");
  EXPECT_FALSE(keep.IsInvoking("Ping"));
  EXPECT_TRUE(keep.IsInvoking("Pong"));

  // A call cancels another one due in the same pass.
  Caller& killer = Make("Killer");
  Caller& victim = Make("Victim");
  killer.victim = Handle<Caller>(victim);
  killer.Invoke("CancelVictim", 0.1f);
  victim.Invoke("Ping", 0.1f);
  victim.InvokeRepeating("Pong", 0.1f, 0.1f);

  // Destroying one component of an object leaves its sibling's calls.
  engine::GameObject& pair = engine().CreateObject("Pair");
  Caller& doomed = pair.AddComponent<Caller>();
  Caller& sibling = pair.AddComponent<Caller>();
  doomed.Invoke("Ping", 0.1f);
  sibling.Invoke("Pong", 0.1f);
  engine().Destroy(doomed);

  EXPECT_EQ(CallsUntil(20), (Lines{"Keep.Pong@6", "Killer.CancelVictim@6", "Pair.Pong@6"}));
  EXPECT_FALSE(victim.IsInvoking());
  EXPECT_EQ(engine().invoker().count(), 0u);
}

TEST_F(DelayedCallTest, CallsScheduledBeforeTheFirstFrameFireAfterStartsBeforeUpdate) {
  Caller& p = Make("P");
  p.Invoke("Ping", 0.0f);
  p.InvokeRepeating("Pong", 0.0f, 1e-7f);  // due again at once, but fires once per frame
  RunFrames(1);
  EXPECT_EQ(TakeLines(), (Lines{"P.Start@0", "P.Ping@0", "P.Pong@0", "P.Update@0"}));
  // Later, a zero delay scheduled between frames fires in the frame's call pass, after Update.
  p.CancelInvoke();
  p.Invoke("Ping", 0.0f);
  RunFrames(1);
  EXPECT_EQ(TakeLines(), (Lines{"P.Update@1", "P.Ping@1"}));
}

}  // namespace
