/*
 * Breaks one value at a time in the screens fixture and checks that reading or checking the
 * content then fails with an error naming the file, the place in its JSON and the problem. The
 * change is made on an in-memory copy of the files, so the fixture on disk stays as it is. A
 * second test passes the data through the same path unedited, which shows that the failures come
 * from the edits.
 */
#include "game/checks/content_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/content.h"
#include "game_fixture.h"

namespace gametest {
namespace {

using Json = nlohmann::json;

// The screens fixture with one file changed, read and checked as the runner does.
void Load(const std::string& file, const std::function<void(Json&)>& edit) {
  const std::string dir = FixtureDir("screens");
  engine::Content::Files files = engine::Content::ReadDirectory(dir);
  // at() throws for a file that is not in the fixture, so a mistyped name in a case cannot pass
  // for a content error.
  Json j = Json::parse(files.at(file));
  edit(j);
  files[file] = j.dump();
  // The folder goes along with the files because error messages begin with it; the expected texts
  // are built the same way.
  const auto content = engine::Content::FromFiles(std::move(files), dir);
  game::CheckGameContent(*content);
}

TEST(GameContentChecks, BadScreenDataIsAContentErrorNamingFileAndPlace) {
  // Scene files name component types and their operations, so the types are registered before any
  // scene is read.
  RegisterComponents();
  // Edits reach their target by position, so inserting or reordering objects in the fixture scenes
  // means updating both the edit and the path in its message.
  const struct {
    const char* name;
    std::string file;
    std::function<void(Json&)> edit;
    std::string message;  // after the fixture folder
  } cases[] = {
      {"a button bound to an operation that does not exist", "scenes/menu.json",
       [](Json& j) { j["objects"][1]["children"][0]["components"][0]["onClick"][0]["op"] = "Go"; },
       "/scenes/menu.json: objects[1].children[0].components[0].onClick: [0]: MainMenuController "
       "has no operation \"Go\""},
      {"a dialog screen entry with no object", "scenes/gameplay.json",
       [](Json& j) { j["objects"][2]["components"][0]["Screens"][3]["ScreenObject"] = nullptr; },
       "/scenes/gameplay.json: objects[2].components[0].Screens: [3]: \"ScreenObject\": a dialog "
       "screen needs its object"},
      {"a level strip shorter than the levels", "scenes/levels.json",
       [](Json& j) {
         // The underlying array is needed because Json itself has no resize. The cut is made in
         // the strip under objects[2], but the error points at objects[1], whose levels field is
         // the one compared with the three levels.
         j["objects"][2]["children"][0]["children"].get_ref<Json::array_t&>().resize(2);
       },
       "/scenes/levels.json: objects[1].components[0].levels: 2 level buttons for 3 levels (scene "
       "GamePlay, object Levels has 3 level objects)"},
      {"fewer button sprites than levels", "scenes/levels.json",
       [](Json& j) {
         j["objects"][1]["components"][0]["buttons_ui"].get_ref<Json::array_t&>().resize(1);
       },
       "/scenes/levels.json: objects[1].components[0].buttons_ui: 1 button sprite pairs for 3 "
       "levels (scene GamePlay, object Levels has 3 level objects)"},
      {"fewer objective texts than levels", "scenes/objective.json",
       [](Json& j) { j["objects"][1]["components"][0]["objective_text"] = Json::array({"only"}); },
       "/scenes/objective.json: objects[1].components[0].objective_text: 1 objective texts for 3 "
       "levels (scene GamePlay, object Levels has 3 level objects)"},
      {"a store page that is not a text", "text/store_pages.json",
       [](Json& j) { j["gamePage"] = 5; },
       "/text/store_pages.json: gamePage: expected an address (a non-empty text)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Load(c.file, c.edit);
      // Reached only when Load returns normally. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(std::string(e.what()), FixtureDir("screens") + c.message);
    }
  }
}

TEST(GameContentChecks, TheFixtureAsItStandsPasses) {
  RegisterComponents();
  // The file is still parsed and written out again, so this also shows that the round trip alone
  // causes no error.
  EXPECT_NO_THROW(Load("scenes/boot.json", [](Json&) {}));
}

}  // namespace
}  // namespace gametest
