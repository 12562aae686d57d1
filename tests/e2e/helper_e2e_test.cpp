// How the harness ends its helpers: an X server that ignores SIGTERM is killed with its process
// group within seconds, its lock and socket removed for it and the kill reported in one line; a
// real Xvfb ends on SIGTERM and goes unreported.
#include "helper.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "support/text.h"
#include "x_harness.h"

namespace {

using namespace e2e;

// What is written on std::cerr while it lives.
class captured_error {
  std::ostringstream text_;
  std::streambuf* saved_;

 public:
  captured_error() : saved_(std::cerr.rdbuf(text_.rdbuf())) {}
  captured_error(const captured_error&) = delete;
  captured_error& operator=(const captured_error&) = delete;
  ~captured_error() { std::cerr.rdbuf(saved_); }
  [[nodiscard]] std::string str() const { return text_.str(); }
};

bool exists(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

// Gone, or dead and left for init to reap.
bool dead(pid_t pid) {
  const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  const auto name_end = stat.rfind(") ");
  return stat.empty() || (name_end != std::string::npos && stat[name_end + 2] == 'Z');
}

// Where an X server on display `name` (":3") keeps its lock and its socket.
std::string lock_of(const std::string& name) {
  return "/tmp/.X" + name.substr(1) + "-lock";
}
std::string socket_of(const std::string& name) {
  return "/tmp/.X11-unix/X" + name.substr(1);
}

TEST(HelperEnd, AnXServerIgnoringSigtermIsKilledWithItsGroupItsFilesRemovedAndReported) {
  const std::string terms = temp_file("terms");
  const std::string child_file = temp_file("child");
  setenv("STUBBORN_LOG", terms.c_str(), 1);
  setenv("STUBBORN_CHILD", child_file.c_str(), 1);
  captured_error error;
  auto server = std::make_unique<x_server>(STUBBORN_SERVER);
  const std::string name = server->name();
  ASSERT_FALSE(name.empty()) << "the stand-in gave no display";
  ASSERT_TRUE(exists(lock_of(name)) && exists(socket_of(name)));
  const pid_t child = std::stoi(read_file(child_file));

  const auto start = clock::now();
  server.reset();
  const auto took = clock::now() - start;

  EXPECT_EQ(read_file(terms), "TERM\n") << "asked once with SIGTERM before the kill";
  EXPECT_EQ(error.str(), "Xvfb " + name + " needed SIGKILL: still running 5 s after SIGTERM\n");
  // Its grace first, then seconds, not the minutes of a test's timeout.
  EXPECT_GE(took, 5s);
  EXPECT_LT(took, 30s);
  EXPECT_FALSE(exists(lock_of(name)));
  EXPECT_FALSE(exists(socket_of(name)));
  EXPECT_TRUE(wait_until([&] { return dead(child); }, 5s)) << "its group's child lives on";
}

TEST(HelperEnd, AnXvfbEndsOnSigtermUnreported) {
  captured_error error;
  {
    const x_server server;
    ASSERT_TRUE(server.running());
  }
  EXPECT_EQ(error.str(), "");
}

}  // namespace
