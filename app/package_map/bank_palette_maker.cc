// make_bank_palette: writes the bank palette (bank_palette.h) as the entries of a C++ array of
// texts, one "#rrggbb" a line, for bank_palette.cc to build in. The palette is made once, at
// build time, so that the program does not carry the maths library for it.
//   make_bank_palette > bank_palette_table.inc
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

using Lab = std::array<double, 3>;

// How many colours the palette has before it repeats (bank_palette.h).
constexpr std::size_t kPaletteSize = 256;

// sRGB (D65) to CIELAB.
Lab LabOf(int red, int green, int blue) {
  auto linear = [](int value) {
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double r = linear(red);
  const double g = linear(green);
  const double b = linear(blue);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const Lab& a, const Lab& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

struct CCandidate {
  int red, green, blue;
  Lab lab;
  double nearest;  // the distance to the nearest colour chosen or avoided
};

}  // namespace

int main() {
  std::vector<CCandidate> candidates;
  for (int r = 0; r <= 255; r += 15) {
    for (int g = 0; g <= 255; g += 15) {
      for (int b = 0; b <= 255; b += 15) {
        const Lab lab = LabOf(r, g, b);
        const double chroma = std::hypot(lab[1], lab[2]);
        if (lab[0] < 50 || lab[0] > 88 || chroma < 20 || chroma > 70) continue;
        candidates.push_back({r, g, b, lab, std::numeric_limits<double>::infinity()});
      }
    }
  }
  const Lab avoided[] = {LabOf(200, 200, 200), LabOf(255, 255, 255), LabOf(208, 0, 0)};
  for (CCandidate& candidate : candidates) {
    for (const Lab& lab : avoided) {
      candidate.nearest = std::min(candidate.nearest, Distance(candidate.lab, lab));
    }
  }
  // The first colour, a soft red; then each the farthest from all before it.
  const CCandidate* chosen = &*std::find_if(
      candidates.begin(), candidates.end(),
      [](const CCandidate& c) { return c.red == 225 && c.green == 105 && c.blue == 105; });
  for (std::size_t made = 0; made < kPaletteSize; ++made) {
    std::printf("\"#%02x%02x%02x\",\n", static_cast<unsigned>(chosen->red),
                static_cast<unsigned>(chosen->green), static_cast<unsigned>(chosen->blue));
    const Lab last = chosen->lab;
    const CCandidate* next = nullptr;
    for (CCandidate& candidate : candidates) {
      candidate.nearest = std::min(candidate.nearest, Distance(candidate.lab, last));
      if (std::fabs(candidate.lab[0] - last[0]) < 15) continue;
      if (next == nullptr || candidate.nearest > next->nearest) next = &candidate;
    }
    chosen = next;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
