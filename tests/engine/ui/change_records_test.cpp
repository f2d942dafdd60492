// The trace records of UI and audio changes: one per change, none for a value set again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

// Starts a small scene with a label, an image and a silent audio source, then collects the trace
// records that changes to them cause, as JSON text.
class ChangeRecordsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The scene names the AudioSource type, so the type is registered before Start builds the
    // objects.
    engine::RegisterAudioComponents(engine::Registry::Global());
    Start({{"s", R"({"name": "S", "objects": [{"name": "Canvas", "children": [
        {"name": "Label", "components": [{"type": "Text", "text": "a"}]},
        {"name": "Bar", "components": [{"type": "Image", "sprite": "full"}]},
        {"name": "Fx", "components": [{"type": "AudioSource", "clip": "Hum", "playOnAwake": false}]}]}]})"}},
          {{"assets.json", R"({"clips": {"Hum": {"length": 1.0}, "Ding": {"length": 0.5}},
                              "sprites": {"full": {}, "low": {}}})"}});
    // Listening begins only after Start, so records from building the scene do not get into the
    // list.
    engine().trace().SetListener([this](const engine::Trace::Fields& r) {
      // The record is const, so a copy is stripped of the two fields the tests leave out before it
      // is turned into text.
      engine::Trace::Fields f = r;
      f.erase("t");
      f.erase("frame");
      records_.push_back(f.dump());
    });
  }
  template <class T>
  T& Get(const char* path) {
    // Nothing is checked here: the path must exist and its object must hold a T, or a null pointer
    // is dereferenced.
    return *engine().FindByPath(path)->GetComponent<T>();
  }
  std::vector<std::string> records_;
};

TEST_F(ChangeRecordsTest, EachChangeIsOneRecordAndRepeatsAreNone) {
  auto& label = Get<engine::Text>("Canvas/Label");
  // The scene already gave the label this text, so the first record comes from "b".
  label.SetText("a");
  label.SetText("b");
  label.SetText("b");
  auto& bar = Get<engine::Image>("Canvas/Bar");
  bar.SetFillAmount(1.0f);  // already full
  // As a double, 0.3f is about 0.300000012, but the record must say 0.3; the volume and pitch
  // below are held to the same short form.
  bar.SetFillAmount(0.3f);
  bar.SetFillAmount(0.3f);
  bar.SetSprite(engine().content().SpriteAsset("low"));
  bar.SetSprite(engine().content().SpriteAsset("low"));
  // Removing the sprite is a change too and is recorded with null.
  bar.SetSprite(nullptr);
  auto& fx = Get<engine::AudioSource>("Canvas/Fx");
  fx.SetMute(true);
  fx.SetMute(true);
  fx.SetVolume(0.6f);
  fx.SetPitch(1.0f);  // unchanged
  fx.SetPitch(0.99f);
  fx.Play();
  // A one-shot names the clip it was given, Ding, while the other audio records name the source's
  // own clip, Hum.
  fx.PlayOneShot(engine().content().Clip("Ding"));
  fx.Stop();
  fx.Stop();  // silent already
  const std::vector<std::string> expected = {
      R"({"kind":"text","path":"Canvas/Label","text":"b"})",
      R"({"kind":"fill","path":"Canvas/Bar","value":0.3})",
      R"({"kind":"sprite","path":"Canvas/Bar","sprite":"low"})",
      R"({"kind":"sprite","path":"Canvas/Bar","sprite":null})",
      R"({"kind":"audio","path":"Canvas/Fx","clip":"Hum","change":"mute","value":true})",
      R"({"kind":"audio","path":"Canvas/Fx","clip":"Hum","change":"volume","value":0.6})",
      R"({"kind":"audio","path":"Canvas/Fx","clip":"Hum","change":"pitch","value":0.99})",
      R"({"kind":"audio","path":"Canvas/Fx","clip":"Hum","change":"play"})",
      R"({"kind":"audio","path":"Canvas/Fx","clip":"Ding","change":"oneshot"})",
      R"({"kind":"audio","path":"Canvas/Fx","clip":"Hum","change":"stop"})",
  };
  // Comparing whole lists checks the order of the records and also that the repeated calls added
  // none.
  EXPECT_EQ(records_, expected);
}

}  // namespace
}  // namespace enginetest
