// Whether a desktop can tell whose window it is: each program's window names the desktop entry it
// belongs to, as its class on X11 and its app id on Wayland, and shows that entry's icon as its
// own. The expected values come from the entries and the SVG icons in the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "programs.h"
#include "support/text.h"
#include "wayland_harness.h"
#include "x_harness.h"

namespace {

using namespace e2e;

// The program's desktop entry in the source tree.
std::string entry_of(const subject& s) {
  return std::string(s.folder) + "/org.example." + s.name + ".desktop";
}

std::string read_source(const std::string& relative) {
  return read_file(std::string(SOURCE_DIR) + "/" + relative);
}

// The keys of the entry's [Desktop Entry] group.
std::map<std::string, std::string> entry_keys(const subject& s) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(read_source(entry_of(s)));
  bool in_group = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with('[')) {
      in_group = line == "[Desktop Entry]";
    } else if (const auto equals = line.find('='); in_group && equals != std::string::npos) {
      keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  return keys;
}

// What a desktop matches the window with: the entry's StartupWMClass, or else its own name.
std::string expected_class(const subject& s) {
  const auto keys = entry_keys(s);
  if (const auto wm_class = keys.find("StartupWMClass"); wm_class != keys.end()) {
    return wm_class->second;
  }
  const std::string entry = entry_of(s);
  const std::string file = entry.substr(entry.rfind('/') + 1);
  return file.substr(0, file.size() - std::string(".desktop").size());
}

// The icon's SVG, a square of rectangles, some with rounded corners; later ones paint over
// earlier ones.
struct svg_rect {
  double x = 0, y = 0, width = 0, height = 0, rx = 0;
  std::uint32_t rgb = 0;
};
struct svg_picture {
  double size = 0;
  std::vector<svg_rect> rects;
};

// The value of attribute `name` in an element's text, 0 where it is not given.
double number(const std::string& element, const std::string& name) {
  const auto at = element.find(' ' + name + "=\"");
  return at == std::string::npos ? 0.0 : std::stod(element.substr(at + name.size() + 3));
}

svg_picture entry_icon(const subject& s) {
  const std::string svg = read_source(std::string(s.folder) + "/" + entry_keys(s)["Icon"] + ".svg");
  svg_picture picture;
  for (auto start = svg.find('<'); start != std::string::npos; start = svg.find('<', start + 1)) {
    const std::string element = svg.substr(start, svg.find('>', start) - start);
    if (element.starts_with("<svg ")) {
      picture.size = number(element, "width");
    } else if (element.starts_with("<rect ")) {
      const auto fill = element.find(" fill=\"#");
      const auto rgb =
          static_cast<std::uint32_t>(std::stoul(element.substr(fill + 8), nullptr, 16));
      picture.rects.push_back({number(element, "x"), number(element, "y"), number(element, "width"),
                               number(element, "height"), number(element, "rx"), rgb});
    }
  }
  return picture;
}

// How much of a square of the picture a rectangle covers.
enum class cover { none, part, whole };
struct square {
  double left, top, right, bottom;
};

cover covered(const svg_rect& r, const square& p) {
  const double right = r.x + r.width;
  const double bottom = r.y + r.height;
  if (p.right <= r.x || p.left >= right || p.bottom <= r.y || p.top >= bottom) {
    return cover::none;
  }
  cover result = p.left >= r.x && p.right <= right && p.top >= r.y && p.bottom <= bottom
                     ? cover::whole
                     : cover::part;
  // A rounded corner cuts away what lies beyond the circle of radius rx around (cx, cy); each
  // corner is given by the signs of its direction from the rectangle's centre.
  const int corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (const auto& [sx, sy] : corners) {
    const double cx = sx < 0 ? r.x + r.rx : right - r.rx;
    const double cy = sy < 0 ? r.y + r.rx : bottom - r.rx;
    const bool reaches_x = sx < 0 ? p.left < cx : p.right > cx;
    const bool reaches_y = sy < 0 ? p.top < cy : p.bottom > cy;
    if (r.rx <= 0 || !reaches_x || !reaches_y) {
      continue;
    }
    const double far_x = sx < 0 ? std::max(p.left, r.x) : std::min(p.right, right);
    const double far_y = sy < 0 ? std::max(p.top, r.y) : std::min(p.bottom, bottom);
    if (std::hypot(far_x - cx, far_y - cy) > r.rx && result == cover::whole) {
      result = cover::part;
    }
    const bool within =
        (sx < 0 ? p.right <= cx : p.left >= cx) && (sy < 0 ? p.bottom <= cy : p.top >= cy);
    const double near_x = sx < 0 ? p.right : p.left;
    const double near_y = sy < 0 ? p.bottom : p.top;
    if (within && std::hypot(near_x - cx, near_y - cy) >= r.rx) {
      return cover::none;
    }
  }
  return result;
}

// What pixel (x, y) of an icon `pixels` wide must be, as 0xAARRGGBB: the colour of the topmost
// rectangle that covers it whole, or transparent where none touches it. Nothing where its edge is
// smoothed.
std::optional<std::uint32_t> expected_pixel(const svg_picture& picture, int pixels, int x, int y) {
  const double scale = picture.size / pixels;
  const square p{x * scale, y * scale, (x + 1) * scale, (y + 1) * scale};
  // Each rectangle paints over those before it.
  std::optional<std::uint32_t> pixel = 0U;
  for (const svg_rect& r : picture.rects) {
    const cover c = covered(r, p);
    if (c == cover::whole) {
      pixel = 0xff000000U | r.rgb;
    } else if (c == cover::part) {
      pixel.reset();
    }
  }
  return pixel;
}

class Identity : public testing::TestWithParam<subject> {};

// Stopped once it shows its window, so that kippelfeld's game cannot end and take the window.
TEST_P(Identity, OnX11TheWindowsClassNamesItsEntryAndItShowsTheEntrysIcon) {
  const subject& s = GetParam();
  windowed_run run(s.path, s.title);
  ASSERT_TRUE(run.ready()) << run.report();
  run.app().signal(SIGSTOP);

  const auto hint = window_class(run.display(), run.window());
  ASSERT_TRUE(hint) << "no WM_CLASS";
  EXPECT_EQ(hint->name, expected_class(s));
  EXPECT_EQ(hint->class_name, expected_class(s));

  const auto shown = window_icon(run.display(), run.window());
  ASSERT_TRUE(shown) << "no _NET_WM_ICON";
  const svg_picture picture = entry_icon(s);
  ASSERT_GT(picture.size, 0) << "no size in the SVG";
  ASSERT_EQ(shown->width, shown->height) << "the SVG is square";
  int checked = 0;
  for (int y = 0; y < shown->height; ++y) {
    for (int x = 0; x < shown->width; ++x) {
      const auto want = expected_pixel(picture, shown->width, x, y);
      if (!want) {
        continue;
      }
      const std::uint32_t got =
          shown->argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(shown->width) +
                      static_cast<std::size_t>(x)];
      // Where it is transparent, its colour does not show.
      const bool same = *want == 0 ? (got >> 24U) == 0 : got == *want;
      ASSERT_TRUE(same) << "pixel (" << x << ", " << y << ") is " << std::hex << got << ", not "
                        << *want;
      ++checked;
    }
  }
  EXPECT_GT(checked, shown->width * shown->height / 2) << "too little of the icon is certain";
}

TEST_P(Identity, OnWaylandTheAppIdNamesItsEntry) {
  const subject& s = GetParam();
  wayland_run run(s.path, s.title);
  ASSERT_TRUE(run.ready()) << run.report();
  run.app().signal(SIGSTOP);
  EXPECT_TRUE(run.window().native) << "not on SDL's Wayland driver";
  EXPECT_EQ(run.app_id(), expected_class(s));
}

INSTANTIATE_TEST_SUITE_P(Programs, Identity, testing::ValuesIn(programs),
                         program_name<testing::TestParamInfo<subject>>);

TEST(Identity, AClassTheUserChoseWins) {
  windowed_run run(BALLSWARM_PATH, "Ersted Fenster", {}, 30s,
                   {"SDL_VIDEO_X11_WMCLASS=chosen.by.the.user"});
  ASSERT_TRUE(run.ready()) << run.report();
  const auto hint = window_class(run.display(), run.window());
  ASSERT_TRUE(hint) << "no WM_CLASS";
  EXPECT_EQ(hint->name, "chosen.by.the.user");
  EXPECT_EQ(hint->class_name, "chosen.by.the.user");
}

}  // namespace
