// The programs started with a standard stream closed or full, as a launcher or a script may
// leave them: they still show their window, end on the close request and report what they lost.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "expected.h"
#include "programs.h"
#include "x_harness.h"

namespace {

using namespace e2e;

struct stream_case {
  const char* name;
  standard_streams streams;
  int status;
  bool output_read;  // standard output is the file the test reads
  bool write_error;  // the one line on standard error
};

void run_and_close(const subject& who, const stream_case& c) {
  windowed_run run(who.path, who.title, {}, 30s, {}, c.streams);
  ASSERT_TRUE(run.ready()) << run.report();
  send_close_request(run.display(), run.window());
  const auto status = run.app().wait(10s);
  ASSERT_TRUE(status) << "still running after the close request";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, c.status);
  if (c.output_read) {
    EXPECT_TRUE(usual_output(who.name, run.app().out())) << run.app().out();
  }
  if (c.write_error) {
    EXPECT_EQ(run.app().err(), std::string(who.name) + ": write error: No space left on device\n");
  } else {
    EXPECT_EQ(run.app().err(), "");
  }
}

TEST(Streams, ClosedOrFullStandardStreamsChangeNothingButTheReportedLoss) {
  const stream_case cases[] = {
      {"input closed", {stream::closed, stream::usual, stream::usual}, 0, true, false},
      {"output closed", {stream::usual, stream::closed, stream::usual}, 0, false, false},
      {"error closed", {stream::usual, stream::usual, stream::closed}, 0, true, false},
      {"output full", {stream::usual, stream::full, stream::usual}, 1, false, true},
  };
  for (const subject& who : programs) {
    for (stream_case c : cases) {
      SCOPED_TRACE(std::string(who.name) + ", " + c.name);
      // kippelfeld writes nothing, so a full standard output loses nothing.
      if (!who.shared_frame && c.write_error) {
        c.status = 0;
        c.write_error = false;
      }
      run_and_close(who, c);
    }
  }
}

// A pipe nobody reads ends a program on its first write, as it ends any Unix tool: ballswarm at
// once (the start balls' temporaries write before the window opens), ballpair when its loop ends
// and it writes its "0".
TEST(Streams, OnAPipeNobodyReadsTheFirstWriteEndsTheProgramBySigpipe) {
  const struct {
    subject who;
    bool opens_window = false;
  } cases[] = {{ballswarm, false}, {ballpair, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who.name);
    windowed_run run(c.who.path, c.who.title, {}, 30s, {},
                     {stream::usual, stream::broken_pipe, stream::usual});
    ASSERT_TRUE(run.app().started());
    EXPECT_EQ(run.ready(), c.opens_window) << run.app().err();
    if (run.ready()) {
      send_close_request(run.display(), run.window());
    }
    const auto status = run.app().wait(10s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_FALSE(status->exited) << "exit code " << status->code << ", " << run.app().err();
    EXPECT_EQ(status->code, SIGPIPE);
  }
}

}  // namespace
