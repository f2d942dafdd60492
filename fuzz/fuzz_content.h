#pragma once
// Shared by the fuzz targets that feed one file of a content folder: the engine's and the game's
// component types registered, and a run of the content reader where a ContentError is the
// expected answer to bad data. Anything else escaping, or a sanitizer report, is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/launch/embedded_content.h"
#include "engine/content/content.h"
#include "engine/meta/registry.h"
#include "engine/register_engine.h"
#include "game/register_game.h"

namespace fuzz {

inline void RegisterComponents() {
  engine::RegisterEngineComponents(engine::Registry::Global());
  game::RegisterGameComponents(engine::Registry::Global());
}

// The embedded content's file at `path`, or an empty text.
inline std::string EmbeddedFile(const std::string& path) {
  static const engine::Content::Files embedded = app::EmbeddedContentFiles();
  const auto it = embedded.find(path);
  return it == embedded.end() ? std::string() : it->second;
}

// `files` with `path` set to the fuzzer's input, read as a content folder.
inline void ReadContent(engine::Content::Files files, const std::string& path,
                        const std::uint8_t* data, std::size_t size) {
  files[path] = std::string(reinterpret_cast<const char*>(data), size);
  try {
    engine::Content::FromFiles(std::move(files), "fuzz");
  } catch (const engine::ContentError&) {
  }
}

}  // namespace fuzz
