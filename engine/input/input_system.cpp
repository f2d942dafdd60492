/*
 * Turns raw touch, button, key and axis changes into the per-frame state that game code polls.
 * Setters such as TouchDown and SetKey record changes as they arrive, and queries read them until
 * BeginFrame drops finished touches and clears the down and up flags. BeginFrame must therefore
 * run once per frame, before that frame's changes are fed in. The first touch doubles as the
 * mouse, with its last position remembered for when no finger is down.
 */
#include "engine/input/input_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// With no current engine the clock reads 0, so touch durations measured that way are 0 as well.
double Now() {
  const Engine* e = Engine::CurrentOrNull();
  return e != nullptr ? e->time().unscaledTime : 0.0;
}

bool IsOver(TouchPhase p) {
  return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Returns false so that a caller can log and report failure in one statement.
bool Refuse(std::string text) {
  Debug::LogWarning("input: " + text);
  return false;
}

bool IsMouseKey(KeyCode key) {
  return key == KeyCode::Mouse0 || key == KeyCode::Mouse1 || key == KeyCode::Mouse2;
}

// Relies on the mouse key codes being consecutive: Mouse1 gives 1.
int MouseIndex(KeyCode key) {
  return static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
}

// Where `name` sits in the table (names keep the order they were added in).
template <class T>
std::optional<std::size_t> PlaceOf(const NameTable<T>& table, std::string_view name) {
  std::size_t index = 0;
  for (const auto& [key, value] : table) {
    if (key == name) return index;
    ++index;
  }
  return std::nullopt;
}

}  // namespace

void InputSystem::BeginFrame() {
  const double now = Now();
  // Saved before the erase, which would lose the lift position if this was the last touch.
  if (!touches_.empty() && IsOver(touches_.front().touch.phase)) {
    lastMousePosition_ = touches_.front().touch.position;
  }
  // Ended and canceled touches were kept until now so that queries could see their final phase for
  // the rest of the frame.
  std::erase_if(touches_, [](const TouchRecord& r) { return IsOver(r.touch.phase); });
  for (TouchRecord& r : touches_) {
    r.touch.phase = TouchPhase::Stationary;
    r.touch.deltaPosition = Vector2(0.0f);
    // lastChange is not advanced here, so the time grows while a finger rests: after a change at
    // 1.0, frames at 1.1 and 1.2 give 0.1 and 0.2.
    r.touch.deltaTime = static_cast<float>(now - r.lastChange);
  }
  // If the first finger was just removed, the mouse jumps to the next one still down.
  if (!touches_.empty()) lastMousePosition_ = touches_.front().touch.position;
  // Buttons keep no down or up flag from a frame in which none went down or up.
  if (std::exchange(buttonsEdged_, false)) {
    for (auto& [name, s] : buttons_) s.down = s.up = false;
    // Clearing the flags changes what button readers see, so it counts as a new version too.
    ++buttonsVersion_;
  }
  // Keys keep no down or up flag from a frame in which none was set.
  if (std::exchange(keysSet_, false)) {
    for (PressState& s : keys_) s.down = s.up = false;
  }
}

bool InputSystem::TouchDown(int fingerId, Vector2 position) {
  // A lifted finger also blocks its id until the next BeginFrame; this keeps at most one record
  // per finger.
  if (const TouchRecord* r = FindAny(fingerId)) {
    return Refuse(fmt::format("TouchDown for finger {}, which {}", fingerId,
                              IsOver(r->touch.phase) ? "lifted this frame (touch again next frame)"
                                                     : "is already touching"));
  }
  const double now = Now();
  TouchRecord r;
  r.touch.fingerId = fingerId;
  r.touch.position = position;
  r.touch.phase = TouchPhase::Began;
  r.touch.tapCount = 1;
  // The wait is measured from the lift of the last tap to this touch. If that tap had count 1 and
  // this touch is soon and near enough, it starts with count 2.
  if (lastTap_ && now - lastTap_->time <= kTapSeconds &&
      glm::distance(lastTap_->position, position) <= kTapDistance) {
    r.touch.tapCount = lastTap_->count + 1;
  }
  r.startPosition = position;
  r.startTime = now;
  r.lastChange = now;
  touches_.push_back(r);
  if (touches_.size() == 1) lastMousePosition_ = position;
  return true;
}

bool InputSystem::TouchMove(int fingerId, Vector2 position) {
  TouchRecord* r = FindLive(fingerId);
  if (r == nullptr)
    return Refuse(fmt::format("TouchMove for finger {}, which is not touching", fingerId));
  Touch& t = r->touch;
  // A move to the same place leaves the phase as it is, so a resting finger stays Stationary.
  if (position == t.position) return true;
  if (t.phase == TouchPhase::Began) {
    // startPosition is left alone, so this movement still counts against the tap distance.
    t.position = position;  // still beginning: no movement to report yet
  } else {
    // Only the first move in a frame sets the time; a later one would measure from that first move
    // instead of from the change before it.
    if (t.phase != TouchPhase::Moved) {
      const double now = Now();
      t.deltaTime = static_cast<float>(now - r->lastChange);
      r->lastChange = now;
      t.phase = TouchPhase::Moved;
    }
    // Moves within a frame add up: from (0,0) to (3,0) to (5,0) reports a delta of (5,0).
    t.deltaPosition += position - t.position;
    t.position = position;
  }
  if (r == &touches_.front()) lastMousePosition_ = position;
  return true;
}

bool InputSystem::TouchUp(int fingerId) {
  return EndTouch(fingerId, TouchPhase::Ended, "TouchUp");
}

bool InputSystem::TouchCancel(int fingerId) {
  return EndTouch(fingerId, TouchPhase::Canceled, "TouchCancel");
}

// Changes only the phase and times; the record stays in the list until BeginFrame removes it.
bool InputSystem::EndTouch(int fingerId, TouchPhase phase, const char* operation) {
  TouchRecord* r = FindLive(fingerId);
  if (r == nullptr) {
    return Refuse(fmt::format("{} for finger {}, which is not touching", operation, fingerId));
  }
  const double now = Now();
  Touch& t = r->touch;
  // A move this frame has already set deltaTime and advanced lastChange, so its value is kept.
  if (t.phase != TouchPhase::Moved) t.deltaTime = static_cast<float>(now - r->lastChange);
  r->lastChange = now;
  t.phase = phase;
  // Only a short touch that ends near its start is a tap. Canceled, long or dragged touches leave
  // the previous lastTap_ in place.
  if (phase == TouchPhase::Ended && now - r->startTime <= kTapSeconds &&
      glm::distance(r->startPosition, t.position) <= kTapDistance) {
    lastTap_ = Tap{t.position, now, t.tapCount};
  }
  return true;
}

void InputSystem::SetAxis(std::string_view name, float value) {
  axes_.FindOrAdd(name) = value;
}

// The flags record edges, not the current state: a press and release within one frame leaves held
// false with both down and up true, so the press is not lost.
void InputSystem::Press(PressState& s, bool held) {
  if (held == s.held) return;
  s.held = held;
  if (held) {
    s.down = true;
  } else {
    s.up = true;
  }
}

void InputSystem::SetButton(std::string_view name, bool held) {
  PressState& s = buttons_.FindOrAdd(name);
  // Repeating the current state makes no edge and no new version, though the name has been added
  // to the table by now.
  if (held == s.held) return;
  Press(s, held);
  buttonsEdged_ = true;
  ++buttonsVersion_;
}

void InputSystem::SetKey(KeyCode key, bool held) {
  if (key == KeyCode::None) return;
  // Set even when the key's state does not change; the cost is one pass over the keys in the next
  // BeginFrame.
  keysSet_ = true;
  Press(keys_[static_cast<std::size_t>(key)], held);
}

std::vector<Handle<GameObject>> InputSystem::TakeClicks() {
  std::vector<Handle<GameObject>> out;
  // The swap empties clicks_, so a click is handed out once.
  out.swap(clicks_);
  return out;
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    throw std::out_of_range(
        fmt::format("Input.GetTouch({}): index out of range, {} touch(es)", index, touchCount()));
  }
  return touches_[static_cast<std::size_t>(index)].touch;
}

std::vector<Touch> InputSystem::touches() const {
  // Bounded by touchCount(), as GetTouch is, so both accept the same indexes.
  const auto n = static_cast<std::size_t>(touchCount());
  std::vector<Touch> out;
  if (n == 0) return out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(touches_[i].touch);
  return out;
}

// Also finds a finger that lifted or was canceled this frame, with its final phase.
std::optional<Touch> InputSystem::FindTouch(int fingerId) const {
  const TouchRecord* r = FindAny(fingerId);
  if (r == nullptr) return std::nullopt;
  return r->touch;
}

std::optional<Vector2> InputSystem::TouchStartPosition(int fingerId) const {
  const TouchRecord* r = FindAny(fingerId);
  if (r == nullptr) return std::nullopt;
  return r->startPosition;
}

// Skips finished touches, so a finger that has lifted can be neither moved nor ended a second
// time.
InputSystem::TouchRecord* InputSystem::FindLive(int fingerId) {
  for (TouchRecord& r : touches_) {
    if (r.touch.fingerId == fingerId && !IsOver(r.touch.phase)) return &r;
  }
  return nullptr;
}

const InputSystem::TouchRecord* InputSystem::FindAny(int fingerId) const {
  for (const TouchRecord& r : touches_) {
    if (r.touch.fingerId == fingerId) return &r;
  }
  return nullptr;
}

// Empty until the name has first been set, so a caller that finds nothing has to ask again later.
std::optional<AxisSlot> InputSystem::FindAxis(std::string_view name) const {
  const std::optional<std::size_t> place = PlaceOf(axes_, name);
  if (!place) return std::nullopt;
  return AxisSlot{*place};
}

std::optional<ButtonSlot> InputSystem::FindButton(std::string_view name) const {
  const std::optional<std::size_t> place = PlaceOf(buttons_, name);
  if (!place) return std::nullopt;
  return ButtonSlot{*place};
}

const InputSystem::PressState& InputSystem::KeyState(KeyCode key) const {
  return keys_[static_cast<std::size_t>(key)];
}

bool InputSystem::GetKey(KeyCode key) const {
  // Mouse keys go through the mouse query so that the first touch counts for Mouse0.
  return IsMouseKey(key) ? GetMouseButton(MouseIndex(key)) : KeyState(key).held;
}

bool InputSystem::GetKeyDown(KeyCode key) const {
  return IsMouseKey(key) ? GetMouseButtonDown(MouseIndex(key)) : KeyState(key).down;
}

bool InputSystem::GetKeyUp(KeyCode key) const {
  return IsMouseKey(key) ? GetMouseButtonUp(MouseIndex(key)) : KeyState(key).up;
}

Vector3 InputSystem::mousePosition() const {
  // A first touch that ended this frame still gives the position, so it matches the frame's
  // button-up.
  const Vector2 p = touches_.empty() ? lastMousePosition_ : touches_.front().touch.position;
  return Vector3(p, 0.0f);
}

bool InputSystem::GetMouseButton(int button) const {
  if (button < 0 || button > 2) return false;
  if (button == 0 && !touches_.empty() && !IsOver(touches_.front().touch.phase)) return true;
  // Reads KeyState directly, since GetKey would send mouse keys back here. A button set through
  // SetKey thus works alongside touch.
  return KeyState(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)).held;
}

bool InputSystem::GetMouseButtonDown(int button) const {
  if (button < 0 || button > 2) return false;
  if (button == 0 && !touches_.empty() && touches_.front().touch.phase == TouchPhase::Began) {
    return true;
  }
  return KeyState(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)).down;
}

bool InputSystem::GetMouseButtonUp(int button) const {
  if (button < 0 || button > 2) return false;
  // True for a canceled touch as well as a lifted one.
  if (button == 0 && !touches_.empty() && IsOver(touches_.front().touch.phase)) return true;
  return KeyState(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)).up;
}

bool InputSystem::anyKey() const {
  if (std::any_of(keys_.begin(), keys_.end(), [](const PressState& s) { return s.held; })) {
    return true;
  }
  for (const auto& [name, s] : buttons_) {
    if (s.held) return true;
  }
  // Any live touch counts here, not just the first one that stands in for the mouse.
  return std::any_of(touches_.begin(), touches_.end(),
                     [](const TouchRecord& r) { return !IsOver(r.touch.phase); });
}

bool InputSystem::anyKeyDown() const {
  if (std::any_of(keys_.begin(), keys_.end(), [](const PressState& s) { return s.down; })) {
    return true;
  }
  for (const auto& [name, s] : buttons_) {
    if (s.down) return true;
  }
  return std::any_of(touches_.begin(), touches_.end(),
                     [](const TouchRecord& r) { return r.touch.phase == TouchPhase::Began; });
}

// Ignores which frame point it is given: each call starts a new input frame.
void InputSystem::OnFramePoint(FramePoint, Engine&) {
  BeginFrame();
}

}  // namespace engine
