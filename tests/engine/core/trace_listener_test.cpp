#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/trace.h"

namespace {

// A listener that takes a few kinds gets only those, and writers asking about another kind are
// told nobody listens, so they build nothing; a trace file takes every kind whatever the listener
// takes.
TEST(TraceListener, AListenerTakesOnlyTheKindsItNames) {
  engine::Trace trace;
  std::vector<std::string> heard;
  trace.SetListener([&](const engine::Trace::Fields& r) { heard.push_back(r["kind"]); },
                    {"ad", "log"});
  EXPECT_TRUE(trace.enabled("ad"));
  EXPECT_FALSE(trace.enabled("transform"));
  for (const char* kind : {"ad", "transform", "log", "text"}) trace.Record(kind, {});
  EXPECT_EQ(heard, (std::vector<std::string>{"ad", "log"}));

  std::ostringstream out;
  trace.SetOutput(&out);
  EXPECT_TRUE(trace.enabled("transform"));
  trace.Record("transform", {});
  EXPECT_NE(out.str().find("\"kind\":\"transform\""), std::string::npos);
  EXPECT_EQ(heard.size(), 2u);  // still not the listener's

  trace.SetOutput(nullptr);
  trace.SetListener([&](const engine::Trace::Fields& r) { heard.push_back(r["kind"]); });
  EXPECT_TRUE(trace.enabled("transform"));  // no kinds named: every kind
  trace.Record("transform", {});
  EXPECT_EQ(heard.back(), "transform");
}

}  // namespace
