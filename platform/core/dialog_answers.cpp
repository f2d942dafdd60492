/*
 * Gives each dialog a fresh id and closes it on a valid choice.
 */
#include "platform/core/dialog_answers.h"

#include <algorithm>

namespace platform {

void DialogAnswers::Add(Dialog dialog) {
  dialog.id = nextId_++;
  open_.push_back(std::move(dialog));
}

bool DialogAnswers::Answer(uint64_t id, std::size_t choice) {
  const auto it =
      std::find_if(open_.begin(), open_.end(), [id](const Dialog& d) { return d.id == id; });
  if (it == open_.end() || choice >= it->choices.size()) return false;
  // Taken out before the call, since the answer may add a dialog and invalidate `it`.
  Dialog d = std::move(*it);
  open_.erase(it);
  if (d.answer) d.answer(choice);
  return true;
}

}  // namespace platform
