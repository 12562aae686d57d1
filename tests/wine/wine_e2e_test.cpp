// The Windows programs under Wine, as a Windows user meets them: each window with its title and
// first frame, the keys, the close button, the ways out and what is printed (Windows ends lines
// with CR LF); F11 and Alt+Enter to the whole screen, between black bars, and back; a failed
// set-up; the write errors the Windows way, where a closed pipe is no signal; and the installer,
// with its files, Start menu entries and icon, a program started where it put it, and its
// uninstall, also while a program runs from there.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "expected.h"
#include "kippelfeld_view.h"
#include "program_facts.h"
#include "scaled_view.h"
#include "support/text.h"
#include "x_harness.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

std::string executable(const std::string& program) {
  return std::string(WINDOWS_BUILD) + "/" + program + ".exe";
}

// The command line that runs a Windows program in the tests' own Wine prefix.
std::vector<std::string> in_wine(const std::string& windows_program) {
  return {WINE_PREFIX, "run", windows_program};
}

// Wine draws a window's frame itself where no window manager does: the program's client area is
// the one X window inside the titled one.
std::optional<Window> client_area(Display* display, Window frame) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::optional<Window> client;
  if (XQueryTree(display, frame, &root, &parent, &children, &count) != 0 && count == 1) {
    client = children[0];
  }
  if (children != nullptr) {
    XFree(children);
  }
  return client;
}

// Every Wine program needs a display, those that show no window too: the first program of a Wine
// server makes the desktop that the later ones' windows open on, and without a display it makes
// one that can show none.
std::vector<std::string> on_display(const x_server& server, std::vector<std::string> environment) {
  environment.push_back("DISPLAY=" + server.name());
  return environment;
}

// A Windows program in an X server of its own, its client area found once it has drawn.
class wine_run {
  windowed_run run_;
  std::optional<Window> client_;

 public:
  wine_run(const std::string& windows_program, const std::string& title,
           const std::vector<std::string>& environment = {},
           const standard_streams& streams = usual_streams)
      : run_(WINE_RUN, title, in_wine(windows_program), 60s, environment, streams) {
    if (run_.ready()) {
      wait_until([&] { return (client_ = client_area(display(), run_.window())).has_value(); },
                 10s);
    }
  }

  [[nodiscard]] bool ready() const { return client_.has_value(); }
  [[nodiscard]] Display* display() const { return run_.display(); }
  [[nodiscard]] Window client() const { return *client_; }
  windowed_run& window() { return run_; }
  program& app() { return run_.app(); }

  [[nodiscard]] std::optional<image> shot() const { return capture(display(), client()); }
  [[nodiscard]] std::optional<image> frame_where(const std::function<bool(const image&)>& good,
                                                 clock::duration timeout) const {
    return first_frame_where([this] { return shot(); }, good, timeout);
  }
};

// The same text with Windows' line ends made Unix ones; none if a line ends in LF alone.
std::optional<std::string> unix_lines(const std::string& text) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;
    }
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
      return std::nullopt;
    }
    lines += text[i];
  }
  return lines;
}

// ballpair's balls as the first frames draw them: ball zero still at (500, 400), ball one on its
// row from (100, 500), both in the same colour.
bool pair_start(const image& shot) {
  const block zero = non_blue_in_rows(shot, 0, 499);
  const block one = non_blue_in_rows(shot, 500, 767);
  return zero.count == 400 && zero.left == 500 && zero.top == 400 && zero.uniform &&
         one.count > 0 && one.top == 500 && one.uniform && zero.colour == one.colour &&
         non_blue_in_rows(shot, 520, 767).count == 0;
}

// ballswarm's: squares in the drift colours on blue, one at least apart from the others.
bool swarm_start(const image& shot) {
  for (const rgb p : shot.pixels) {
    if (p != blue && !drift_colour(p)) {
      return false;
    }
  }
  return has_lone_square(shot);
}

// kippelfeld's: the walls, the paddle at rest centred at 384, and the ball in the field.
bool paddle_start(const image& shot) {
  const struct {
    int x, y;
    rgb colour;
  } probes[] = {{950, 0, white},    {950, 14, white},  {950, 15, blue},   {950, 752, blue},
                {950, 753, white},  {950, 767, white}, {1008, 400, blue}, {1009, 400, white},
                {1023, 400, white}, {17, 333, blue},   {10, 334, white},  {24, 433, white},
                {17, 434, blue}};
  for (const auto& p : probes) {
    if (shot.at(p.x, p.y) != p.colour) {
      return false;
    }
  }
  return paddle_top(shot) == 334 && ball_corner(shot).has_value();
}

struct subject {
  const program_facts::program& facts;
  bool (*first_frame)(const image&);
  // What it prints when all went well, with Unix line ends.
  bool (*output_right)(const std::string& out);
};

void PrintTo(const subject& s, std::ostream* os) {
  *os << s.facts.name;
}

const subject subjects[] = {
    {.facts = program_facts::ballswarm,
     .first_frame = swarm_start,
     .output_right = [](const std::string& out) { return usual_output("ballswarm", out); }},
    {.facts = program_facts::ballpair,
     .first_frame = pair_start,
     .output_right = [](const std::string& out) { return out == "0\n"; }},
    {.facts = program_facts::kippelfeld,
     .first_frame = paddle_start,
     .output_right = [](const std::string& out) { return out.empty(); }},
};

class WineProgram : public testing::TestWithParam<subject> {};

TEST_P(WineProgram, ShowsItsWindowAndFirstFrameAndEndsOnTheCloseButton) {
  const subject& who = GetParam();
  wine_run run(executable(who.facts.name), who.facts.title);
  ASSERT_TRUE(run.ready()) << run.app().err();
  EXPECT_EQ(window_geometry(run.display(), run.client()), standard_window);
  EXPECT_TRUE(run.frame_where(who.first_frame, 5s)) << "no first frame as it should be";
  const auto status = run.window().end_with_close_request(10s);
  ASSERT_TRUE(status) << "still running after the close request";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  const auto out = unix_lines(run.app().out());
  ASSERT_TRUE(out) << "a line without CR: " << run.app().out();
  EXPECT_TRUE(who.output_right(*out)) << *out;
  EXPECT_EQ(run.app().err(), "");
}

// SDL cannot start a driver that is not there: the program says so and exits with 1.
TEST_P(WineProgram, AFailedSetUpIsLoggedAndExitsWithOne) {
  const subject& who = GetParam();
  const x_server server;
  ASSERT_TRUE(server.running());
  program app(WINE_RUN, in_wine(executable(who.facts.name)),
              on_display(server, {"SDL_VIDEODRIVER=nosuchdriver"}));
  const auto status = app.wait(60s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 1);
  EXPECT_NE(
      app.err().find(std::string(who.facts.sdl_init_failure) + ": nosuchdriver not available"),
      std::string::npos)
      << app.err();
  EXPECT_EQ(count_lines(unix_lines(app.out()).value_or("0\n"), "0"), 0) << app.out();
}

INSTANTIATE_TEST_SUITE_P(Programs, WineProgram, testing::ValuesIn(subjects),
                         [](const testing::TestParamInfo<subject>& p) {
                           return std::string(p.param.facts.name);
                         });

TEST(WineBallpair, HoldingDMovesBallZeroRightAndEscapeEndsIt) {
  wine_run run(executable("ballpair"), program_facts::ballpair.title);
  ASSERT_TRUE(run.ready()) << run.app().err();
  const auto left_of_ball_zero = [&] {
    const auto shot = run.shot();
    return shot ? non_blue_in_rows(*shot, 0, 499).left : -1;
  };
  ASSERT_TRUE(run.frame_where(pair_start, 5s));
  ASSERT_EQ(left_of_ball_zero(), 500);
  EXPECT_TRUE(run.window().hold_key_until(
      "d", [&] { return left_of_ball_zero() > 500; }, 10s))
      << "ball zero did not move";
  const auto status = run.window().end_with_escape(10s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(run.app().out(), "0\r\n");
}

TEST(WineKippelfeld, HoldingSRunsThePaddleToTheBottomWall) {
  wine_run run(executable("kippelfeld"), program_facts::kippelfeld.title);
  ASSERT_TRUE(run.ready()) << run.app().err();
  std::optional<image> shot;
  EXPECT_TRUE(run.window().hold_key_until(
      "s", [&] { return (shot = run.shot()) && paddle_top(*shot) == 703 - 50; }, 2s))
      << "the paddle did not reach the bottom wall";
}

// The ball, left alone, gets past the paddle 2.56 s after the start: the game ends by itself.
TEST(WineKippelfeld, LeftAloneEndsByItselfWithStatusZero) {
  const auto launched = clock::now();
  wine_run run(executable("kippelfeld"), program_facts::kippelfeld.title);
  ASSERT_TRUE(run.ready()) << run.app().err();
  const auto status = run.app().wait(15s);
  ASSERT_TRUE(status) << "the game did not end by itself";
  EXPECT_GE(clock::now() - launched, 2500ms);
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(run.app().out(), "");
}

// The keys that switch a window between its size and the whole screen on Windows: a key tapped
// while another is held, if any.
struct switch_keys {
  const char* name;
  std::optional<unsigned long> held;
  unsigned long tapped;
};

void PrintTo(const switch_keys& k, std::ostream* os) {
  *os << k.name;
}

const switch_keys windows_switches[] = {{"F11", std::nullopt, XK_F11},
                                        {"AltEnter", XK_Alt_L, XK_Return}};

void tap(Display* display, const switch_keys& keys) {
  if (keys.held) {
    key(display, *keys.held, true);
  }
  key(display, keys.tapped, true);
  key(display, keys.tapped, false);
  if (keys.held) {
    key(display, *keys.held, false);
  }
}

struct scaled_subject {
  const char* name;
  const char* title;
  bool (*scaled)(const image&, const picture&);
};

void PrintTo(const scaled_subject& s, std::ostream* os) {
  *os << s.name;
}

const scaled_subject scaled_subjects[] = {
    {program_facts::ballswarm.name, program_facts::ballswarm.title, swarm_scaled},
    {program_facts::ballpair.name, program_facts::ballpair.title, pair_scaled},
    {program_facts::kippelfeld.name, program_facts::kippelfeld.title, paddle_scaled}};

class WineFullscreen : public testing::TestWithParam<std::tuple<scaled_subject, switch_keys>> {};

// Wine, with no window manager, gives the window the whole screen itself.
TEST_P(WineFullscreen, TheKeysFillTheScreenWithThePictureScaledAndGiveTheWindowBack) {
  const scaled_subject& who = std::get<0>(GetParam());
  const switch_keys& keys = std::get<1>(GetParam());
  wine_run run(executable(who.name), who.title);
  ASSERT_TRUE(run.ready()) << run.app().err();
  ASSERT_EQ(window_geometry(run.display(), run.client()), standard_window);
  const auto where = [&] { return window_geometry(run.display(), run.client()); };
  const auto comes_to = [&](const geometry& wanted) {
    return wait_until([&] { return where() == wanted; }, 5s);
  };
  // The window has the keyboard while the pointer is over it.
  move_pointer_into(run.display(), run.client());

  tap(run.display(), keys);
  const int screen = DefaultScreen(run.display());
  const geometry whole{0, 0, DisplayWidth(run.display(), screen),
                       DisplayHeight(run.display(), screen)};
  ASSERT_TRUE(comes_to(whole)) << where() << ", not the screen's " << whole;
  const picture scaled = picture::in(whole.width, whole.height);
  const std::optional<image> full =
      run.frame_where([&](const image& shot) { return who.scaled(shot, scaled); }, 5s);
  EXPECT_TRUE(full) << "the picture is not scaled " << scaled.scale << " times, centred";
  if (full) {
    EXPECT_EQ(black_bars_fault(*full, scaled), "");
  }

  tap(run.display(), keys);
  EXPECT_TRUE(comes_to(standard_window)) << where() << ", not " << standard_window;
  // And stays there while its frames go on: a move made after the switch back comes within them.
  EXPECT_FALSE(wait_until([&] { return where() != standard_window; }, 500ms))
      << "moved on to " << where();
  // The window's picture has no bars.
  EXPECT_TRUE(run.frame_where(
      [&](const image& shot) {
        return who.scaled(shot, picture::in(1024, 768)) && shows_no_black(shot);
      },
      5s))
      << "not the usual picture after the switch back";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WineFullscreen,
    testing::Combine(testing::ValuesIn(scaled_subjects), testing::ValuesIn(windows_switches)),
    [](const testing::TestParamInfo<std::tuple<scaled_subject, switch_keys>>& p) {
      return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
    });

// A write that fails is reported when the program ends, the Windows C runtime's way: a full disk
// by its name; a pipe nobody reads ends nothing on Windows, and its error is "invalid argument".
TEST(WineStreams, AFailedWriteIsReportedAtTheEndWithStatusOne) {
  const struct {
    const char* program;
    stream output;
    const char* reason;
  } cases[] = {
      {"ballswarm", stream::full, "No space left on device"},
      {"ballpair", stream::full, "No space left on device"},
      {"ballswarm", stream::broken_pipe, "Invalid argument"},
      {"ballpair", stream::broken_pipe, "Invalid argument"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + ", " + c.reason);
    wine_run run(executable(c.program), program_facts::ballswarm.title, {},
                 {stream::usual, c.output, stream::usual});
    ASSERT_TRUE(run.ready()) << run.app().err();
    const auto status = run.window().end_with_close_request(10s);
    ASSERT_TRUE(status) << "still running after the close request";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 1);
    EXPECT_EQ(run.app().err(), std::string(c.program) + ": write error: " + c.reason + "\r\n");
  }
}

// A Windows program run to its end in the tests' prefix, on a display of its own; none if it
// did not end in time.
std::unique_ptr<program> run_to_end(const x_server& server, const std::vector<std::string>& command,
                                    clock::duration timeout) {
  std::vector<std::string> arguments{WINE_PREFIX, "run"};
  arguments.insert(arguments.end(), command.begin(), command.end());
  auto app = std::make_unique<program>(WINE_RUN, arguments, on_display(server, {}));
  if (!app->wait(timeout)) {
    app.reset();
  }
  return app;
}

// What reg prints of a key and everything under it, with Unix line ends.
std::string registry(const x_server& server, const std::string& key) {
  const auto query = run_to_end(server, {"reg", "query", key, "/s"}, 60s);
  std::string out = query ? query->out() : "";
  std::erase(out, '\r');
  return out;
}

const fs::path drive = fs::path(WINE_PREFIX) / "drive_c";
const fs::path install_folder = drive / "Program Files" / "ballswarm";
const char* const products_key = R"(HKLM\Software\Classes\Installer\Products)";
const char* const apps_key = R"(HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall)";

// Where the Start menu's entries go: Windows puts those of a per-machine installer in every
// user's menu, Wine 8 in the installing user's, which Wine names after the account that runs it.
std::vector<fs::path> start_menus() {
  std::vector<fs::path> menus{drive / "ProgramData/Microsoft/Windows/Start Menu/Programs"};
  for (const fs::directory_entry& user : fs::directory_iterator(drive / "users")) {
    menus.push_back(user.path() / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs");
  }
  return menus;
}

// Every file and folder under the prefix's drive, for what an uninstall leaves behind.
std::vector<std::string> everything_on_the_drive() {
  std::vector<std::string> paths;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(drive)) {
    paths.push_back(e.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Wine makes its own folders as the first program starts: what is there before the install.
// Windows Installer's own folder, where it keeps what it needs to uninstall, is in every Windows;
// Wine makes it at the first install.
std::vector<std::string> drive_before_install(const x_server& server) {
  EXPECT_NE(run_to_end(server, {"cmd", "/c", "exit"}, 60s), nullptr);
  fs::create_directories(drive / "windows" / "Installer");
  return everything_on_the_drive();
}

void install_silently(const x_server& server, const char* installer) {
  const auto install = run_to_end(server, {"msiexec", "/i", installer, "/qn"}, 120s);
  ASSERT_NE(install, nullptr) << "still installing";
  ASSERT_EQ(install->wait(0s)->code, 0) << install->err();
}

// The product's uninstall, silent, its log written to `log` if one is named.
std::unique_ptr<program> uninstall_silently(const x_server& server, const char* installer,
                                            const std::string& log = "") {
  std::vector<std::string> command{"msiexec", "/x", installer, "/qn"};
  if (!log.empty()) {
    command.insert(command.end(), {"/l*", log});
  }
  return run_to_end(server, command, 120s);
}

// The product leaves nothing of its own on the drive (`before` is what was there before the
// install), and no registration.
void nothing_left(const x_server& server, const std::vector<std::string>& before) {
  std::vector<std::string> left;
  const auto after = everything_on_the_drive();
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(left));
  EXPECT_EQ(left, std::vector<std::string>{});
  EXPECT_EQ(registry(server, products_key).find("ballswarm"), std::string::npos);
  EXPECT_EQ(registry(server, apps_key).find("ballswarm"), std::string::npos);
}

void uninstall_leaving_nothing(const x_server& server, const char* installer,
                               const std::vector<std::string>& before) {
  const auto uninstall = uninstall_silently(server, installer);
  ASSERT_NE(uninstall, nullptr) << "still uninstalling";
  ASSERT_EQ(uninstall->wait(0s)->code, 0) << uninstall->err();
  nothing_left(server, before);
}

// Installed silently, the programs land in Program Files as they were built, with the README and
// the licence of the zip, each program with its entry in the Start menu, and the list of apps
// shows the product with ballswarm's icon; a program runs from there. Removed silently, it
// leaves nothing: no file, entry, folder or registration.
TEST(WineInstaller, InstallsTheProgramsWithTheirEntriesAndIconAndUninstallsCleanly) {
  const x_server server;
  ASSERT_TRUE(server.running());
  const auto before = drive_before_install(server);
  ASSERT_NO_FATAL_FAILURE(install_silently(server, INSTALLER));

  const struct {
    const char* program;
    const char* entry;
  } programs[] = {
      {"ballswarm", "Ball Swarm"}, {"ballpair", "Ball Pair"}, {"kippelfeld", "Kippelfeld"}};
  for (const auto& p : programs) {
    SCOPED_TRACE(p.program);
    const std::string file = std::string(p.program) + ".exe";
    EXPECT_EQ(read_file((install_folder / file).string()), read_file(executable(p.program)));
    // A shortcut names its target's path.
    std::string shortcut;
    for (const fs::path& menu : start_menus()) {
      shortcut += read_file((menu / (std::string(p.entry) + ".lnk")).string());
    }
    EXPECT_NE(shortcut.find("C:\\Program Files\\ballswarm\\" + file), std::string::npos)
        << "no entry, or one for something else";
  }
  for (const char* text : {"README.txt", "LICENSE.txt"}) {
    SCOPED_TRACE(text);
    const std::string shipped = read_file(std::string(DOWNLOAD_FOLDER) + "/" + text);
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(read_file((install_folder / text).string()), shipped);
  }
  // The list of apps takes the product's icon from where the installer registered it.
  const std::string product = registry(server, products_key);
  const std::string icon_value = "ProductIcon    REG_SZ    C:\\";
  const auto icon_at = product.find(icon_value);
  ASSERT_NE(icon_at, std::string::npos) << product;
  std::string icon = product.substr(icon_at + icon_value.size());
  icon = icon.substr(0, icon.find('\n'));
  std::replace(icon.begin(), icon.end(), '\\', '/');
  EXPECT_EQ(read_file((drive / icon).string()), read_file(BALLSWARM_ICON)) << icon;
  EXPECT_NE(registry(server, apps_key).find("DisplayName    REG_SZ    ballswarm "),
            std::string::npos);

  {
    wine_run run(R"(C:\Program Files\ballswarm\kippelfeld.exe)", program_facts::kippelfeld.title);
    ASSERT_TRUE(run.ready()) << run.app().err();
    EXPECT_TRUE(run.frame_where(paddle_start, 5s));
    const auto status = run.app().wait(15s);
    ASSERT_TRUE(status) << "the game did not end by itself";
    EXPECT_EQ(status->code, 0);
  }

  uninstall_leaving_nothing(server, INSTALLER, before);
}

// A rebuild of the installed version with other files (its README changed) installed over it
// replaces what is installed, as a newer version does: one product registered, the new file in
// place; removed, it leaves nothing.
TEST(WineInstaller, ARebuildOfTheSameVersionReplacesTheInstalledOne) {
  const x_server server;
  ASSERT_TRUE(server.running());
  const auto before = drive_before_install(server);
  const std::string rebuilt_readme = read_file(std::string(REBUILT_FOLDER) + "/README.txt");
  ASSERT_NE(rebuilt_readme, read_file(std::string(DOWNLOAD_FOLDER) + "/README.txt"));

  for (const char* installer : {INSTALLER, REBUILT_INSTALLER}) {
    SCOPED_TRACE(installer);
    ASSERT_NO_FATAL_FAILURE(install_silently(server, installer));
  }
  EXPECT_EQ(read_file((install_folder / "README.txt").string()), rebuilt_readme);
  const std::string apps = registry(server, apps_key);
  std::size_t registered = 0;
  for (auto at = apps.find("DisplayName    REG_SZ    ballswarm "); at != std::string::npos;
       at = apps.find("DisplayName    REG_SZ    ballswarm ", at + 1)) {
    ++registered;
  }
  EXPECT_EQ(registered, 1U) << apps;

  uninstall_leaving_nothing(server, REBUILT_INSTALLER, before);
}

// An uninstall while a program runs from the installed folder closes it as its close button
// does, and it ends as it always ends, before anything is removed: then nothing is left. One
// that cannot answer (stopped) stops the uninstall, which says why in its log and leaves the
// product whole, to be uninstalled once it has ended. A program run from elsewhere is not the
// installer's to close.
TEST(WineInstaller, AnUninstallClosesTheInstalledProgramsThatRunOrSaysWhyItCannot) {
  const x_server server;
  ASSERT_TRUE(server.running());
  const auto before = drive_before_install(server);
  ASSERT_NO_FATAL_FAILURE(install_silently(server, INSTALLER));
  const std::string installed = R"(C:\Program Files\ballswarm\ballpair.exe)";
  {
    wine_run stuck(installed, program_facts::ballpair.title);
    ASSERT_TRUE(stuck.ready()) << stuck.app().err();
    const std::string log = std::string(E2E_TEMP_DIR) + "/uninstall.log";
    stuck.app().signal(SIGSTOP);
    const auto refused = uninstall_silently(server, INSTALLER, "Z:" + log);
    stuck.app().signal(SIGCONT);
    ASSERT_NE(refused, nullptr) << "still uninstalling";
    // ERROR_INSTALL_FAILURE, as much of it as a Unix status holds.
    EXPECT_EQ(refused->wait(0s)->code, 1603 % 256);
    std::string said = read_file(log);
    // Windows Installer writes its log in UTF-16.
    std::erase(said, '\0');
    EXPECT_NE(said.find("A program of ballswarm is still running and did not close when asked. "
                        "Close it, then uninstall again."),
              std::string::npos)
        << said;
    EXPECT_EQ(read_file((install_folder / "ballpair.exe").string()),
              read_file(executable("ballpair")));
    const auto status = stuck.window().end_with_close_request(10s);
    ASSERT_TRUE(status) << "still running after the close request";
    EXPECT_EQ(status->code, 0);
  }

  wine_run run(installed, program_facts::ballpair.title);
  ASSERT_TRUE(run.ready()) << run.app().err();
  wine_run elsewhere(executable("ballswarm"), program_facts::ballswarm.title);
  ASSERT_TRUE(elsewhere.ready()) << elsewhere.app().err();
  const auto uninstall = uninstall_silently(server, INSTALLER);
  ASSERT_NE(uninstall, nullptr) << "still uninstalling";
  EXPECT_EQ(uninstall->wait(0s)->code, 0) << uninstall->err();
  const auto status = run.app().wait(0s);
  ASSERT_TRUE(status) << "still running after the uninstall";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(run.app().out(), "0\r\n");
  EXPECT_FALSE(elsewhere.app().wait(0s)) << "a program from elsewhere closed";
  EXPECT_TRUE(elsewhere.window().end_with_close_request(10s));
  nothing_left(server, before);
}

}  // namespace
