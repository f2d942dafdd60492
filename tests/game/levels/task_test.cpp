/*
 * Checks how an object's name is mapped to a task kind, that the kinds carry their member names as
 * text and take four bytes, and how a level derives its properties from its task list and the slot
 * it is at.
 */
#include "game/levels/task.h"

#include <gtest/gtest.h>

#include "game/levels/level.h"

namespace gametest {
namespace {

using game::Task;

TEST(TaskFromObjectName, TakesTheFirstKindWhoseNameOccurs) {
  struct Case {
    const char* name;
    Task expected;
  };
  // Where two kinds occur in a name, their place in the text does not matter:
  // GameCompleteTask_PickUpTask gives PickUpTask although that comes second. An unknown or empty
  // name gives none.
  const Case cases[] = {
      {"CameraViewTask_Intro", Task::CameraViewTask},
      {"GoToDestination_Horse", Task::GoToDestination},
      {"ShootingTask_Guards", Task::ShootingTask},
      {"FreeApesTask_Jail", Task::FreeApesTask},
      {"PickUpTask_Key", Task::PickUpTask},
      {"GameCompleteTask", Task::GameCompleteTask},
      {"Guard", Task::none},
      {"shootingtask", Task::none},                           // case-sensitive
      {"ShootingTask_GameCompleteTask", Task::ShootingTask},  // two fragments: the lower value
      {"GameCompleteTask_PickUpTask", Task::PickUpTask},
      {"nonePickUpTask", Task::none},  // "none" is tried first
      {"PickUpTask_none", Task::none},
      {"My_FreeApesTask2", Task::FreeApesTask},
      {"", Task::none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::TaskFromObjectName(c.name), c.expected) << c.name;
  }
}

TEST(TaskNames, AreTheMemberNames) {
  EXPECT_EQ(game::TaskName(Task::none), "none");
  EXPECT_EQ(game::TaskName(Task::GoToDestination), "GoToDestination");
  EXPECT_EQ(engine::EnumNames<Task>::names[6], "GameCompleteTask");
  EXPECT_EQ(sizeof(Task), 4u);
}

TEST(Level, DerivedPropertiesFollowTheCurrentSlot) {
  game::Level level;
  EXPECT_FALSE(level.isACharacter());
  EXPECT_FALSE(level.areAllTasksComplete());
  level.m_Tasks = {Task::CameraViewTask, Task::none, Task::ShootingTask, Task::none};
  struct Case {
    int slot;
    bool character;
    bool complete;
  };
  // A none entry counts as a character in slot 1, but in slot 3, the last one, it means completion
  // instead. Slots -1 and 4 lie outside the four entries and must give false for both.
  const Case cases[] = {{-1, false, false}, {0, false, false}, {1, true, false},
                        {2, false, false},  {3, false, true},  {4, false, false}};
  for (const Case& c : cases) {
    level.currentTaskNo = c.slot;
    EXPECT_EQ(level.isACharacter(), c.character) << c.slot;
    EXPECT_EQ(level.areAllTasksComplete(), c.complete) << c.slot;
  }
  // The loop leaves the level at slot 4, so the reset is visible.
  level.InitializeLevel();
  EXPECT_EQ(level.currentTaskNo, -1);
}

}  // namespace
}  // namespace gametest
