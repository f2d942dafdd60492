/*
 * Builds the content from the files compiled into the program and shares one copy across the
 * process.
 */
#include "app/launch/embedded_content.h"

#include <mutex>

#include "app/launch/embedded_files.h"
#include "app/launch/registration.h"

namespace app {

engine::Content::Files EmbeddedContentFiles() {
  engine::Content::Files files;
  for (const EmbeddedFile& f : EmbeddedFiles()) files.emplace(f.path, f.text);
  return files;
}

std::shared_ptr<const engine::Content> EmbeddedContent() {
  RegisterComponents();
  static std::mutex mutex;
  static std::shared_ptr<const engine::Content> content;
  std::lock_guard lock(mutex);
  // If building throws, `content` stays null and the next call tries again.
  if (!content) content = engine::Content::FromFiles(EmbeddedContentFiles(), "embedded:content");
  return content;
}

}  // namespace app
