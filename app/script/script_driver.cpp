/*
 * Plays one launch's share of a script against the running engine. The constructor keeps the
 * matching actions and builds two queues of indexes into them, one ordered by time and one by
 * frame. Each Step moves what has fallen due from both queues into a shared list, puts that list
 * back into file order and hands each action to Perform, which turns it into input, an operation
 * call or a change to the engine or world. A target that can't be found costs a log line and that
 * action, not the run.
 */
#include "app/script/script_driver.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/stable_sort.h"
#include "engine/input/input_system.h"
#include "engine/meta/registry.h"
#include "platform/world/connectivity_schedule.h"
#include "platform/world/world_driver.h"

namespace app {

ScriptDriver::ScriptDriver(const Script& script, int launch) : file_(script.file()) {
  for (const ScriptAction& a : script.actions()) {
    if (!a.launch || *a.launch == launch) actions_.push_back(a);
  }
  // The queues hold positions in actions_, so actions_ must not be reordered or shortened after
  // this.
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    (actions_[i].byFrame ? byFrame_ : byTime_).push_back(i);
  }
  engine::StableSort(
      byTime_, [&](std::size_t x, std::size_t y) { return actions_[x].time < actions_[y].time; });
  engine::StableSort(byFrame_, [&](std::size_t x, std::size_t y) {
    return actions_[x].frame < actions_[y].frame;
  });
}

void ScriptDriver::Step(engine::Engine& engine, platform::WorldDriver& world) {
  if (finished()) return;
  const double now = engine.time().unscaledTime;
  const int64_t frame = engine.time().frameCount;
  due_.clear();
  // The tolerance lets an action run in a frame whose clock falls a rounding error short of its
  // time.
  while (nextByTime_ < byTime_.size() &&
         now + platform::ConnectivitySchedule::kTolerance >= actions_[byTime_[nextByTime_]].time) {
    due_.push_back(byTime_[nextByTime_++]);
  }
  while (nextByFrame_ < byFrame_.size() && frame >= actions_[byFrame_[nextByFrame_]].frame) {
    // The cursor moves on before the action runs, so an action that fails is not tried again.
    due_.push_back(byFrame_[nextByFrame_++]);
  }
  // Lines that fall due in the same frame run in file order.
  std::sort(due_.begin(), due_.end());
  // Indexes follow file order, so sorting them restores it. If line A is due at 1.0 s, B at frame
  // 3 and C at 0.5 s, and one frame reaches all three, the queues yield 2, 0, 1 and the run order
  // is A, B, C, although C was due before A.
  for (const std::size_t i : due_) {
    // Set before Perform, so an action that ends in a warning counts as well.
    lastActionTime_ = now;
    Perform(actions_[i], engine, world);
  }
}

std::string ScriptDriver::Where(const ScriptAction& a) const {
  return file_ + ":" + std::to_string(a.line) + ": ";
}

void ScriptDriver::Perform(const ScriptAction& a, engine::Engine& engine,
                           platform::WorldDriver& world) {
  using Kind = ScriptAction::Kind;
  engine::InputSystem& input = engine.State<engine::InputSystem>();
  switch (a.kind) {
    case Kind::Click: {
      // Paths are looked up when the action is due, so an object created earlier in the launch can
      // be a target.
      engine::GameObject* o = engine.FindByPath(a.target);
      if (o == nullptr) {
        engine.log().Write(engine::LogLevel::Warning,
                           Where(a) + "click: no object at \"" + a.target + "\"");
        return;
      }
      input.QueueClick(engine::Handle<engine::GameObject>(o));
      return;
    }
    case Kind::Call: {
      const std::string what = a.component + "." + a.operation;
      engine::GameObject* o = engine.FindByPath(a.target);
      if (o == nullptr) {
        engine.log().Write(engine::LogLevel::Warning,
                           Where(a) + "call " + what + ": no object at \"" + a.target + "\"");
        return;
      }
      engine::Component* c = o->GetComponent(a.component);
      if (c == nullptr) {
        engine.log().Write(engine::LogLevel::Warning, Where(a) + "call " + what + ": \"" +
                                                          a.target + "\" has no " + a.component);
        return;
      }
      const engine::OperationInfo* op = c->type().FindOperation(a.operation);
      if (op == nullptr) {
        engine.log().Write(engine::LogLevel::Warning, Where(a) + "call " + what + ": " +
                                                          a.component + " has no operation \"" +
                                                          a.operation + "\"");
        return;
      }
      // All arguments are resolved before the call: one missing object drops the whole call, and
      // the operation never runs with a partial list.
      std::vector<engine::Value> args;
      for (const ScriptArg& arg : a.args) {
        if (!arg.objectPath) {
          args.push_back(arg.value);
          continue;
        }
        engine::GameObject* target = engine.FindByPath(*arg.objectPath);
        if (target == nullptr) {
          engine.log().Write(
              engine::LogLevel::Warning,
              Where(a) + "call " + what + ": no object at \"" + *arg.objectPath + "\"");
          return;
        }
        args.emplace_back(engine::Handle<engine::GameObject>(target));
      }
      // An exception from the operation becomes an error log line, so the remaining due actions
      // still run.
      try {
        op->call(*c, args);
      } catch (const std::exception& ex) {
        engine.log().Write(engine::LogLevel::Error,
                           Where(a) + "call " + what + " failed: " + ex.what());
      }
      return;
    }
    case Kind::TouchDown:
      input.TouchDown(a.finger, {a.x, a.y});
      return;
    case Kind::TouchMove:
      input.TouchMove(a.finger, {a.x, a.y});
      return;
    case Kind::TouchUp:
      input.TouchUp(a.finger);
      return;
    case Kind::TouchCancel:
      input.TouchCancel(a.finger);
      return;
    case Kind::Axis:
      input.SetAxis(a.target, a.value);
      return;
    case Kind::Button:
      input.SetButton(a.target, a.on);
      return;
    case Kind::Key:
      input.SetKey(a.key, a.on);
      return;
    case Kind::Focus:
      engine.SetFocus(a.on);
      return;
    case Kind::Connectivity:
      world.ForceConnectivity(engine, a.on);
      return;
    case Kind::Quit:
      engine.Quit();
      return;
  }
}

}  // namespace app
