// What the programs show and print when all is well, whichever display server they run on.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>

#include "x_harness.h"

namespace e2e {

// Red for a ball not updated yet; afterwards red 254 with green and blue summing to 255.
inline bool drift_colour(rgb p) {
  return p == rgb{255, 0, 0} || (p.r == 254 && p.g >= 1 && p.b >= 1 && p.g + p.b == 255);
}

// A 20 x 20 square of one colour with blue all round it: a ball that overlaps no other.
inline bool has_lone_square(const image& shot) {
  for (int y = 1; y + 21 < shot.height; ++y) {
    for (int x = 1; x + 21 < shot.width; ++x) {
      const rgb c = shot.at(x, y);
      if (c == blue || shot.at(x - 1, y) != blue || shot.at(x, y - 1) != blue) {
        continue;
      }
      bool square = true;
      for (int dy = -1; dy <= 20 && square; ++dy) {
        for (int dx = -1; dx <= 20 && square; ++dx) {
          const bool ring = dx == -1 || dy == -1 || dx == 20 || dy == 20;
          square = shot.at(x + dx, y + dy) == (ring ? blue : c);
        }
      }
      if (square) {
        return true;
      }
    }
  }
  return false;
}

// The non-blue pixels in a band of rows; their colour, leftmost x and count.
struct block {
  int count = 0;
  int left = 1 << 30;
  int top = 1 << 30;
  rgb colour{};
  bool uniform = true;
};

inline block non_blue_in_rows(const image& shot, int first_row, int last_row) {
  block b;
  for (int y = first_row; y <= last_row; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const rgb p = shot.at(x, y);
      if (p == blue) {
        continue;
      }
      if (b.count == 0) {
        b.colour = p;
      }
      b.uniform = b.uniform && p == b.colour;
      b.left = std::min(b.left, x);
      b.top = std::min(b.top, y);
      ++b.count;
    }
  }
  return b;
}

inline const std::string ball_message = "Ball gelöscht";

// What a run that loses nothing writes: nothing for kippelfeld; "0" for ballpair; for ballswarm
// a line for every ball value built, "0", then one for every ball left and the frame's two member
// balls, two more than were built.
inline bool usual_output(const std::string& program, const std::string& out) {
  if (program == "kippelfeld") {
    return out.empty();
  }
  if (program == "ballpair") {
    return out == "0\n";
  }
  std::istringstream lines(out);
  int before = 0;
  int after = 0;
  bool zero_seen = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "0" && !zero_seen) {
      zero_seen = true;
    } else if (line == ball_message) {
      ++(zero_seen ? after : before);
    } else {
      return false;
    }
  }
  return zero_seen && before >= 10 && after == before + 2;
}

}  // namespace e2e
