#pragma once

namespace platform {

// What the ByteBrew stand-in was asked during one launch.
struct ByteBrewRecord {
  int initializeCalls = 0;
  double lastInitializeTime = -1.0;  // unscaled seconds since launch; -1 before the first call
};

// Stand-in for the ByteBrew analytics SDK: records each call in the launch's record and traces
// it as an analytics record of the "ByteBrew" service.
class ByteBrew {
 public:
  // The plain initialise call, without arguments.
  static void InitializeByteBrew();

  // This launch's record.
  static ByteBrewRecord& record();
};

}  // namespace platform
