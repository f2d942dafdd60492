/*
 * Reads the JSON plan into step lists keyed by scene name and hands out the list of one scene.
 * Content loading goes through Parse with the build's scene names, so an unknown key, bad value or
 * misspelt scene fails while the plan is read, not in the middle of a run. Content without the
 * file and a scene without steps both give an empty result, not an error.
 */
#include "app/autopilot/autopilot_plan.h"

#include <algorithm>
#include <limits>

#include "engine/content/content.h"
#include "platform/core/json_reader.h"

namespace app {

AutopilotPlan AutopilotPlan::Parse(std::string_view text, const std::string& fileName,
                                   const std::vector<std::string>* sceneNames) {
  using platform::JsonReader;
  const JsonReader r(fileName);
  const JsonReader::Json j = r.Parse(text);
  r.ExpectObject(j, "", {"description", "idleSeconds", "scenes"});
  AutopilotPlan plan;
  if (j.contains("description")) r.Text(j["description"], "description");
  if (j.contains("idleSeconds")) {
    plan.idleSeconds = r.Number(j["idleSeconds"], "idleSeconds", 0.0, 24.0 * 3600.0);
  }
  if (!j.contains("scenes")) return plan;
  r.ExpectMap(j["scenes"], "scenes");
  for (const auto& [scene, list] : j["scenes"].items()) {
    const std::string place = JsonReader::Key("scenes", scene);
    // A name that matches no scene would just never get its steps played, so with a build list it
    // fails here and the message lists the names that exist.
    if (sceneNames != nullptr &&
        std::find(sceneNames->begin(), sceneNames->end(), scene) == sceneNames->end()) {
      std::string known;
      for (const std::string& n : *sceneNames) known += (known.empty() ? "" : ", ") + n;
      r.Fail(place, "no scene named " + JsonReader::Shown(scene) +
                        " in the build (scenes: " + known + ")");
    }
    r.ExpectArray(list, place);
    std::vector<AutopilotStep> steps;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string p = JsonReader::Index(place, i);
      r.ExpectObject(list[i], p, {"click", "after", "when"});
      if (!list[i].contains("click")) r.Fail(p, "a step needs \"click\" (an object path)");
      AutopilotStep s;
      s.click = r.Text(list[i]["click"], JsonReader::Key(p, "click"));
      if (s.click.empty()) r.Fail(JsonReader::Key(p, "click"), "expected an object path");
      // Left out, the delay stays 0 and only `when` can hold the step back; there is no upper
      // limit.
      if (list[i].contains("after")) {
        s.after = r.Number(list[i]["after"], JsonReader::Key(p, "after"), 0.0,
                           std::numeric_limits<double>::infinity());
      }
      if (list[i].contains("when")) {
        s.when = r.Text(list[i]["when"], JsonReader::Key(p, "when"));
        // Leaving `when` out means no condition; an empty string does not mean the same and fails.
        if (s.when->empty()) r.Fail(JsonReader::Key(p, "when"), "expected an object path");
      }
      steps.push_back(std::move(s));
    }
    plan.scenes[scene] = std::move(steps);
  }
  return plan;
}

AutopilotPlan AutopilotPlan::FromContent(const engine::Content& content) {
  const std::optional<std::string> text = content.File(kFile);
  if (!text) return AutopilotPlan{};
  std::vector<std::string> names;
  for (std::size_t i = 0; i < content.sceneCount(); ++i) names.push_back(content.scene(i).name);
  return Parse(*text, content.origin() + "/" + kFile, &names);
}

const std::vector<AutopilotStep>& AutopilotPlan::StepsFor(std::string_view scene) const {
  // Static, so the reference returned for a scene without steps outlives the call.
  static const std::vector<AutopilotStep> none;
  auto it = scenes.find(scene);
  return it == scenes.end() ? none : it->second;
}

}  // namespace app
