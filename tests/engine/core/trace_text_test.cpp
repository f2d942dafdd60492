#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/trace.h"

namespace {

// Game text is not always UTF-8; the trace writes it with replacement characters instead of
// failing the run.
TEST(TraceText, TextThatIsNotUtf8IsWrittenWithReplacements) {
  engine::Trace trace;
  std::ostringstream out;
  trace.SetOutput(&out);
  engine::Trace::Fields fields;
  fields["text"] = std::string("bad \xFF\xC3 end");
  EXPECT_NO_THROW(trace.Record("log", fields));
  EXPECT_EQ(
      out.str(),
      "{\"t\":0.0,\"frame\":0,\"kind\":\"log\",\"text\":\"bad \xEF\xBF\xBD\xEF\xBF\xBD end\"}\n");
}

}  // namespace
