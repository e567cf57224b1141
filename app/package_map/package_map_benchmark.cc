// Drawing a 2,000-pin package (its 1,600 I/O pins' signals placed) into SVG text, against a
// floor that writes the same pin, shape, label (its lines too) and pair elements with the same
// attributes and texts, each element one formatted write (snprintf) from values prepared
// beforehand (the labels' taken from the drawing itself).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/package_map/package_drawing.h"
#include "app/package_map/package_map.h"
#include "testing/map_test_design.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"

namespace {

void Draw(benchmark::State& state, const db::CFpgaDatabase* design) {
  for (auto _ : state) {
    std::string svg;
    app::AppendPackageSvg(svg, app::PackageMapGet(*design, {}, "map.json"));
    benchmark::DoNotOptimize(svg.data());
  }
}

// A label's line: its text, and its attributes after x as they stand in the drawing.
struct CFloorLine {
  std::string attributes, text;
};

// What the floor writes for one pin, ready to format.
struct CFloorPin {
  std::string number, name, bank, kind, signals, details, fill;
  double x, y, pitch;
  long partner;
  std::string labelAttributes;    // after x, as in the drawing
  std::string label;              // a one-line label's text
  std::vector<CFloorLine> lines;  // a two-line label's lines
};

// The labels of `svg` into `pins`, in order.
void TakeLabels(const std::string& svg, std::vector<CFloorPin>& pins) {
  const std::regex label(R"re(<text class="label" x="[^"]*"([^>]*)>(.*?)</text>)re");
  const std::regex line(R"re(<tspan x="[^"]*"([^>]*)>([^<]*)</tspan>)re");
  std::size_t i = 0;
  for (std::sregex_iterator it(svg.begin(), svg.end(), label), end; it != end; ++it, ++i) {
    CFloorPin& pin = pins.at(i);
    pin.labelAttributes = (*it)[1];
    const std::string inside = (*it)[2];
    pin.label.clear();
    if (inside.find("<tspan") == std::string::npos) {
      pin.label = inside;
      continue;
    }
    for (std::sregex_iterator l(inside.begin(), inside.end(), line); l != end; ++l) {
      pin.lines.push_back({(*l)[1], (*l)[2]});
    }
  }
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("&#10;") : std::string(1, c);
  return out;
}

std::vector<CFloorPin> FloorPins(const app::CPackageMap& map) {
  std::vector<CFloorPin> pins;
  const double pitch = 40;
  for (std::size_t i = 0; i < map.pins.size(); ++i) {
    const app::CMapPin& pin = map.pins[i];
    const app::CPinCell cell = map.layout.cells[i];
    std::string signals;
    for (const std::string& signal : pin.signals) signals += signal;
    pins.push_back({pin.number,
                    pin.name,
                    pin.bank,
                    "io",
                    signals,
                    Escaped(pin.details),
                    map.banks[pin.bankIndex].colour,
                    52 + static_cast<double>(cell.column) * pitch,
                    76 + static_cast<double>(cell.row) * pitch,
                    pitch,
                    pin.partner == app::kNoIndex ? -1 : static_cast<long>(pin.partner),
                    {},
                    {},
                    {}});
  }
  std::string svg;
  app::AppendPackageSvg(svg, map);
  TakeLabels(svg, pins);
  return pins;
}

void WriteFloor(benchmark::State& state, const std::vector<CFloorPin>* pins) {
  for (auto _ : state) {
    std::string svg;
    char buffer[4096];
    auto write = [&](int length) {
      svg.append(buffer, static_cast<std::size_t>(std::min<int>(length, sizeof buffer - 1)));
    };
    for (std::size_t i = 0; i < pins->size(); ++i) {
      const CFloorPin& p = (*pins)[i];
      if (p.partner > static_cast<long>(i)) {
        const CFloorPin& q = (*pins)[static_cast<std::size_t>(p.partner)];
        write(std::snprintf(
            buffer, sizeof buffer,
            "<line class=\"pair\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>",
            p.x + p.pitch / 2, p.y + 0.38 * p.pitch, q.x + q.pitch / 2, q.y + 0.38 * q.pitch));
      }
    }
    for (const CFloorPin& p : *pins) {
      write(std::snprintf(buffer, sizeof buffer,
                          "<g class=\"pin\" data-number=\"%s\" data-name=\"%s\" data-bank=\"%s\" "
                          "data-kind=\"%s\" data-signals=\"%s\">",
                          p.number.c_str(), p.name.c_str(), p.bank.c_str(), p.kind.c_str(),
                          p.signals.c_str()));
      write(std::snprintf(buffer, sizeof buffer, "<title>%s</title>", p.details.c_str()));
      write(
          std::snprintf(buffer, sizeof buffer,
                        "<circle class=\"shape\" cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\"/>",
                        p.x + p.pitch / 2, p.y + 0.38 * p.pitch, 0.28 * p.pitch, p.fill.c_str()));
      write(std::snprintf(
          buffer, sizeof buffer,
          "<text class=\"label\" x=\"%.1f\" y=\"%.1f\" font-size=\"%.1f\">%s</text></g>",
          p.x + p.pitch / 2, p.y + 0.9 * p.pitch, 0.2 * p.pitch, p.label.c_str()));
    }
    benchmark::DoNotOptimize(svg.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Kept for the whole run: the benchmarks refer to them.
  const db::CFpgaDatabase* design =
      host::LoadDesignText(app::testing::MapTestDesignText(2000, 1600), "map.json").release();
  const auto* pins = new std::vector<CFloorPin>(FloorPins(app::PackageMapGet(*design, {}, "")));
  benchmark::RegisterBenchmark("map/2000/subject", Draw, design)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("map/2000/floor", WriteFloor, pins)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
