/*
 * Drives a roaming scene through patrol, chase, death and respawn, then feeds damaged copies of
 * that scene to the content checks. The fixture loads the scene for each RoamTest, and the tests
 * steer it by moving the player's body, dealing damage and running game time. What they look at is
 * shared state: the route's current walker, the respawner's pending count and the trace records.
 * The content tests need no running scene; they edit the scene's JSON in memory and compare the
 * whole error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/content.h"
#include "game/checks/content_checks.h"
#include "game/kits/fps/character_damage.h"
#include "game/kits/fps/fps_player.h"
#include "game/kits/fps/simple_enemy.h"
#include "game/roam/patrol_route.h"
#include "game/roam/player_spawn_points.h"
#include "game/roam/respawner.h"
#include "game_fixture.h"

namespace gametest {
namespace {

using Json = nlohmann::json;

// Distance on the ground plane, so a difference in height does not count: (0, 5, 0) and (3, 0, 4)
// are 5 apart.
float Flat(engine::Vector3 a, engine::Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// A square field with a walker on a two-point patrol (Patrols/Slot), its respawner with a
// spot near the player and one far away, and two spawn points for the player.
class RoamTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Start(FixtureDir("roam"));
    RunFrames(2);
  }
  game::PatrolRoute& Route() { return *Object("Patrols/Slot").GetComponent<game::PatrolRoute>(); }
  // Asks the route anew on each call, because a respawn gives the route another walker. A
  // reference kept from before a death must not be used once the body is destroyed. Throwing turns
  // a missing walker into a failed test instead of a null dereference.
  game::SimpleEnemy& Walker() {
    game::SimpleEnemy* w = Route().walker();
    if (w == nullptr) throw std::runtime_error("no walker on the route");
    return *w;
  }
  engine::GameObject& Body() { return Object("Player/Body"); }
  // Runs until `done` holds or `seconds` of game time have passed; whether it held.
  bool RunUntilTrue(double seconds, const std::function<bool()>& done) {
    // The limit is on the game clock, not a number of frames, and counts from the moment of the
    // call.
    const double end = engine().time().time + seconds;
    while (engine().time().time < end) {
      // Tested before a frame is run, so a condition that already holds costs no game time.
      if (done()) return true;
      RunFrames(1);
    }
    // The last frame may both pass the limit and fulfil the condition, so it gets one more look.
    return done();
  }
};

// P2 is awaited before P1, so the walker has to travel between the points; standing near one of
// them cannot satisfy both waits.
TEST_F(RoamTest, APatrolWalksItsPointsInTurnAndComesBackToThemAfterAChase) {
  auto near = [&](const char* point) {
    return Flat(Walker().transform().position(), Object(point).transform().position()) < 2.5f;
  };
  ASSERT_TRUE(RunUntilTrue(15.0, [&] { return near("Route/P2"); }));
  ASSERT_TRUE(RunUntilTrue(15.0, [&] { return near("Route/P1"); }));
  EXPECT_FALSE(Walker().noticed);

  // The player comes close: the walker turns on it and leaves the route.
  Body().transform().SetPosition({-10.0f, 0.0f, 6.0f});
  // Noticing is awaited first and must happen, as the approach checked next would otherwise prove
  // nothing about a chase.
  ASSERT_TRUE(RunUntilTrue(3.0, [&] { return Walker().noticed; }));
  EXPECT_TRUE(RunUntilTrue(5.0, [&] {
    return Flat(Walker().transform().position(), Body().transform().position()) < 2.5f;
  }));

  // The player gets far away: the walker forgets it and walks its route again.
  Body().transform().SetPosition({45.0f, 0.0f, 45.0f});
  // The walker must forget the player before its return is judged. Either point will do then,
  // since the test does not fix where the patrol resumes.
  ASSERT_TRUE(RunUntilTrue(2.0, [&] { return !Walker().noticed; }));
  EXPECT_TRUE(RunUntilTrue(20.0, [&] { return near("Route/P1") || near("Route/P2"); }));
}

TEST_F(RoamTest, ADeadWalkerComesBackAtAHiddenSpotAndWalksTheSameRoute) {
  game::SimpleEnemy& first = Walker();
  // The handle tests false once its object is destroyed, which a plain reference could not tell.
  const engine::Handle<engine::GameObject> dead(first.gameObject());
  first.GetComponent<game::CharacterDamage>()->ApplyDamage(100.0f, "test");
  auto& respawner = *Object("Patrols").GetComponent<game::Respawner>();
  RunUntil(engine().time().time + 1.2);  // the death is reported a second after it
  EXPECT_EQ(respawner.pending(), 1u);
  EXPECT_TRUE(dead);  // the body lies until its copy comes

  // This ends about 3.3 seconds after the hit (1.2 + 2.1), by when the copy must have replaced the
  // body.
  RunUntil(engine().time().time + 2.1);
  EXPECT_EQ(respawner.pending(), 0u);
  EXPECT_FALSE(dead);
  // Fetched again: `first` belonged to the body that is now gone.
  game::SimpleEnemy& back = Walker();
  EXPECT_FALSE(back.GetComponent<game::CharacterDamage>()->dead);
  // Spots/Near stands beside the player: the far spot is the one used.
  EXPECT_LT(Flat(back.transform().position(), Object("Spots/Far").transform().position()), 4.0f);
  // The copy takes over the path of the original, so both records carry the same one. The "by" of
  // the kill record is the second argument given to ApplyDamage.
  EXPECT_EQ(CountRecords("respawn", "path", "Patrols/Slot/Walker"), 1);
  EXPECT_EQ(CountRecords("kill", "path", "Patrols/Slot/Walker"), 1);
  EXPECT_EQ(CountRecords("kill", "by", "test"), 1);
}

// A respawn with no hidden spot is held back, not dropped: it stays pending and goes through once
// the player leaves.
TEST_F(RoamTest, WhileEverySpotIsInSightNothingComesBack) {
  auto& respawner = *Object("Patrols").GetComponent<game::Respawner>();
  // The second and third points differ by two units in z only, which pins the limit of sight
  // between z = 64 and z = 66.
  const struct {
    engine::Vector3 point;
    bool hidden;
  } cases[] = {
      {{35, 0, 35}, false}, {{40, 0, 64}, false}, {{40, 0, 66}, true}, {{-45, 0, -45}, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(respawner.Hidden(c.point), c.hidden) << c.point.x << " " << c.point.z;
  }
  Body().transform().SetPosition({-40.0f, 0.0f, -40.0f});  // beside the far spot
  Walker().GetComponent<game::CharacterDamage>()->ApplyDamage(100.0f, "test");
  // Puts the near spot 5 units from the player, at x -35 against -40, so that neither spot is
  // hidden.
  Object("Spots/Near").transform().SetPosition({-35.0f, 0.0f, -40.0f});
  // Well past the 3.3 seconds within which the test above sees a copy, so an empty record here
  // means the respawner is waiting.
  RunUntil(engine().time().time + 6.0);
  EXPECT_EQ(respawner.pending(), 1u);
  EXPECT_EQ(CountRecords("respawn", "path", "Patrols/Slot/Walker"), 0);
  // More than 100 units from both spots now, so the waiting respawn must find a place within the
  // next 1.5 seconds.
  Body().transform().SetPosition({40.0f, 0.0f, 40.0f});
  RunUntil(engine().time().time + 1.5);
  EXPECT_EQ(respawner.pending(), 0u);
  EXPECT_EQ(CountRecords("respawn", "path", "Patrols/Slot/Walker"), 1);
}

TEST_F(RoamTest, ABeatenPlayerRestartsAtTheNearestSpawnPointWithFullHealth) {
  auto& player = *Body().GetComponent<game::FPSPlayer>();
  player.ApplyDamage(99.0f, "test");
  // The hit that lowers the health need not be the one that shows the offer, so either sign of low
  // health is accepted.
  EXPECT_TRUE(player.healthOfferShown || player.hitPoints <= player.healthOfferPoints);
  // Set by hand, so that the restart has a death to undo as well as lost health.
  player.dead = true;
  // Must come before the restart, which picks the spawn point by where the body stands at that
  // moment.
  Body().transform().SetPosition({-20.0f, 0.0f, -25.0f});
  Object("Homes").GetComponent<game::PlayerSpawnPoints>()->RestartAtNearest();
  EXPECT_LT(Flat(Body().transform().position(), Object("Homes/B").transform().position()), 0.01f)
      << Body().transform().position().x << " " << Body().transform().position().z;
  EXPECT_EQ(player.hitPoints, player.maxHitPoints);
  EXPECT_FALSE(player.dead);
  EXPECT_FALSE(player.healthOfferShown);
  EXPECT_EQ(CountRecords("respawn", "from", "spawn point"), 1);
}

// The fixture with its scene changed, read and checked as the runner does.
void LoadRoam(const std::function<void(Json&)>& edit) {
  const std::string dir = FixtureDir("roam");
  // The files are held in memory, so an edit leaves the fixture on disk as it was for the other
  // tests.
  engine::Content::Files files = engine::Content::ReadDirectory(dir);
  Json j = Json::parse(files.at("scenes/roam.json"));
  edit(j);
  files["scenes/roam.json"] = j.dump();
  // `files` is moved from here, so the edited scene has to be stored before this call. Passing
  // `dir` gives the error messages the folder they begin with.
  game::CheckGameContent(*engine::Content::FromFiles(std::move(files), dir));
}

TEST(RoamContentChecks, BadRoamingDataIsAContentErrorNamingFileAndPlace) {
  // A plain TEST does not run the fixture's SetUp, so the component types are registered here
  // before a scene is read.
  RegisterComponents();
  const struct {
    const char* name;
    std::function<void(Json&)> edit;
    std::string message;  // after the fixture folder
  } cases[] = {
      {"a patrol route naming a missing object",
       [](Json& j) {
         j["objects"][6]["children"][0]["components"][1]["waypoints"][1] = "Route/P9";
       },
       "/scenes/roam.json: objects[6].children[0].components[1].waypoints: [1]: no object at path "
       "\"Route/P9\""},
      {"a patrol route with a null waypoint",
       [](Json& j) { j["objects"][6]["children"][0]["components"][1]["waypoints"][0] = nullptr; },
       "/scenes/roam.json: objects[6].children[0].components[1].waypoints: [0]: names no object"},
      {"a patrol route with no waypoints",
       [](Json& j) {
         // An empty list has no entry to blame, so the message names the field without an index,
         // unlike the two cases above.
         j["objects"][6]["children"][0]["components"][1]["waypoints"] = Json::array();
       },
       "/scenes/roam.json: objects[6].children[0].components[1].waypoints: PatrolRoute needs at "
       "least one point"},
      {"a spawn point off the navigation mesh",
       [](Json& j) {
         // The edit is in objects[5] but the error points at objects[6], the respawner that lists
         // the spot; [1] is the place in its list.
         j["objects"][5]["children"][1]["position"] = {-70, 0, -45};
       },
       "/scenes/roam.json: objects[6].components[0].spawnPoints: [1]: \"Spots/Far\" stands off the "
       "navigation mesh (at -70, 0, -45)"},
      {"a spawn point above the mesh",
       [](Json& j) {
         // Height counts as well: a point 5 units up is refused as being off the mesh.
         j["objects"][7]["children"][0]["position"] = {30, 5, 30};
       },
       "/scenes/roam.json: objects[7].components[0].points: [0]: \"Homes/A\" stands off the "
       "navigation mesh (at 30, 5, 30)"},
      {"a respawner with no template",
       [](Json& j) { j["objects"][6]["components"][0]["prefab"] = nullptr; },
       "/scenes/roam.json: objects[6].components[0].prefab: a respawner needs the template of what "
       "it brings back"},
      {"a respawner without the template field",
       [](Json& j) { j["objects"][6]["components"][0].erase("prefab"); },
       "/scenes/roam.json: objects[6].components[0]: missing field \"prefab\" of Respawner"},
  };
  for (const auto& c : cases) {
    try {
      LoadRoam(c.edit);
      // Reached only when the check let the bad scene through; a ContentError jumps past it.
      ADD_FAILURE() << "no error for " << c.name;
    } catch (const engine::ContentError& e) {
      // The whole text is compared, so a changed object order in the scene or a changed wording
      // fails here.
      EXPECT_EQ(std::string(e.what()), FixtureDir("roam") + c.message) << c.name;
    }
  }
  // The unedited scene must pass, which shows that the errors above come from the edits.
  EXPECT_NO_THROW(LoadRoam([](Json&) {}));
}

}  // namespace
}  // namespace gametest
