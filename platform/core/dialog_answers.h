#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Where a person at the screen answers the outside services' own dialogs (the consent form):
// while a person is present (platform::AdAnswers::personPresent), a stand-in that shows one
// adds it here instead of answering after the World's delay, and the person's choice is its
// answer. Nobody at the screen: the World answers, and nothing is added.
class DialogAnswers {
 public:
  struct Dialog {
    uint64_t id = 0;
    std::string title;
    std::string text;
    std::vector<std::string> choices;
    std::function<void(std::size_t choice)> answer;  // set by the stand-in
  };

  void Add(Dialog dialog);
  const std::vector<Dialog>& open() const { return open_; }
  // The person picks a choice: the dialog closes and the stand-in answers. False for an unknown
  // id or choice.
  bool Answer(uint64_t id, std::size_t choice);

 private:
  uint64_t nextId_ = 1;
  std::vector<Dialog> open_;
};

}  // namespace platform
