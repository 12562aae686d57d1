// What the programs show when their 1024 x 768 picture is scaled to a window of another size, as
// the whole screen makes it: where the picture lies, and each program's first frames there.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "kippelfeld_view.h"
#include "x_harness.h"

namespace e2e {

// Where the 1024 x 768 picture lies in a window of the given size: scaled as far as it fits
// whole, and centred, the rest of the window bars beside or above and below it.
struct picture {
  double scale;
  double left;
  double top;

  static picture in(int width, int height) {
    const double scale = std::min(width / 1024.0, height / 768.0);
    return {scale, (width - 1024 * scale) / 2, (height - 768 * scale) / 2};
  }
  // The window's pixel column or row where the picture's column or row `at` begins.
  [[nodiscard]] int x(double at) const { return static_cast<int>(std::lround(left + at * scale)); }
  [[nodiscard]] int y(double at) const { return static_cast<int>(std::lround(top + at * scale)); }
  [[nodiscard]] int size(double length) const {
    return static_cast<int>(std::lround(length * scale));
  }
};

// Rounding at the scaled edges may take a pixel either way.
inline bool within_a_pixel(int seen, int expected) {
  return std::abs(seen - expected) <= 1;
}

struct bounds {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;  // the last column and row, included
  int bottom = -1;
};

// The box around the pixels of the given colour in a band of rows.
inline bounds box_of(const image& shot, int first_row, int last_row, rgb colour) {
  bounds b;
  for (int y = std::max(first_row, 0); y <= std::min(last_row, shot.height - 1); ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (shot.at(x, y) == colour) {
        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
      }
    }
  }
  return b;
}

inline constexpr rgb black{0, 0, 0};

// What is wrong with the bars around the picture, if anything: every pixel off the picture black,
// and none on it, so that its edge shows (no program draws black). A pixel of rounding either way
// is left out at each edge.
inline std::string black_bars_fault(const image& shot, const picture& p) {
  const int left = p.x(0);
  const int top = p.y(0);
  const int right = p.x(1024);  // one past the picture
  const int bottom = p.y(768);
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const bool off = x < left - 1 || x > right || y < top - 1 || y > bottom;
      const bool on = x > left && x < right - 1 && y > top && y < bottom - 1;
      const rgb seen = shot.at(x, y);
      if ((off && seen != black) || (on && seen == black)) {
        std::ostringstream fault;
        fault << (off ? "the bar" : "the picture") << " at (" << x << ", " << y << ") shows "
              << int{seen.r} << ", " << int{seen.g} << ", " << int{seen.b};
        return fault.str();
      }
    }
  }
  return "";
}

// A window's picture has no bars: nothing in it is black.
inline bool shows_no_black(const image& shot) {
  return std::find(shot.pixels.begin(), shot.pixels.end(), black) == shot.pixels.end();
}

// ballpair: ball zero still at (500, 400), 20 x 20, the only ball above row 500 (ball one runs
// on that row).
inline bool pair_scaled(const image& shot, const picture& p) {
  const rgb colour = shot.at(p.x(510), p.y(410));
  if (colour == blue) {
    return false;
  }
  const bounds zero = box_of(shot, 0, p.y(500) - 2, colour);
  return within_a_pixel(zero.left, p.x(500)) && within_a_pixel(zero.top, p.y(400)) &&
         within_a_pixel(zero.right - zero.left + 1, p.size(20)) &&
         within_a_pixel(zero.bottom - zero.top + 1, p.size(20));
}

// ballswarm: a ball that overlaps no other, a square of 20 x 20 scaled, blue all round it.
inline bool swarm_scaled(const image& shot, const picture& p) {
  const int side = p.size(20);
  for (int y = 1; y + side + 1 < shot.height; ++y) {
    for (int x = 1; x + side + 1 < shot.width; ++x) {
      const rgb c = shot.at(x, y);
      if (c == blue || shot.at(x - 1, y) != blue || shot.at(x, y - 1) != blue) {
        continue;
      }
      bool square = true;
      for (int d = 0; d <= side && square; ++d) {
        // Its edges in its colour, and blue just outside them.
        square = (d == side ||
                  (shot.at(x + d, y) == c && shot.at(x, y + d) == c &&
                   shot.at(x + d, y + side - 1) == c && shot.at(x + side - 1, y + d) == c)) &&
                 shot.at(x + d, y + side) == blue && shot.at(x + side, y + d) == blue;
      }
      if (square) {
        return true;
      }
    }
  }
  return false;
}

// The stretches of white pixels along a column (or a row) of the shot, each from its first
// pixel to the one after its last.
struct stretch {
  int begin;
  int end;
};

inline std::vector<stretch> white_stretches(const image& shot, int column, int row) {
  const bool down = column >= 0;
  const int length = down ? shot.height : shot.width;
  std::vector<stretch> found;
  for (int i = 0; i < length; ++i) {
    const bool lit = (down ? shot.at(column, i) : shot.at(i, row)) == white;
    if (lit && (found.empty() || found.back().end != i)) {
      found.push_back({i, i + 1});
    } else if (lit) {
      found.back().end = i + 1;
    }
  }
  return found;
}

inline bool within_a_pixel(const stretch& seen, int begin, int end) {
  return within_a_pixel(seen.begin, begin) && within_a_pixel(seen.end, end);
}

// kippelfeld: the walls, 15 px thick, at the picture's edges. Down a column far right of the ball
// and the paddle, the top and the bottom wall alone; along a row of the field,
// the right wall last, up to the picture's edge.
inline bool paddle_scaled(const image& shot, const picture& p) {
  const std::vector<stretch> down = white_stretches(shot, p.x(950), -1);
  const std::vector<stretch> across = white_stretches(shot, -1, p.y(600));
  return down.size() == 2 && within_a_pixel(down[0], p.y(0), p.y(15)) &&
         within_a_pixel(down[1], p.y(753), p.y(768)) && !across.empty() &&
         within_a_pixel(across.back(), p.x(1009), p.x(1024));
}

// The top row of kippelfeld's paddle, in its column between the walls; -1 if none is drawn.
inline int scaled_paddle_top(const image& shot, const picture& p) {
  for (int y = p.y(15) + 1; y < p.y(753) - 1; ++y) {
    if (shot.at(p.x(17), y) == white) {
      return y;
    }
  }
  return -1;
}

}  // namespace e2e
