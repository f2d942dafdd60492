#pragma once

namespace sdk {

// Flags around rewarded videos and the plug-ins' start, shared by the whole launch and never
// stored.
struct PluginsInitialization {
  bool isPluginInitialized = false;
  // Set by level selection when a rewarded video granted its reward; cleared by the watch-video
  // entry points right after they ask for a video.
  bool isRewarded = false;

  static PluginsInitialization& Current();
  // The plug-in initialised notification.
  static void OnPluginsInitialized();
};

}  // namespace sdk
