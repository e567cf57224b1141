// The pieces of SVG markup that the package drawing is made of: numbers, attributes, texts and
// pin shapes, every text written by the one XML rule (app/output/xml_text.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/lib/lib_pin.h"

namespace app {

// Appends `value` with at most one decimal: "12", "12.5", "-0.3".
void AppendNumber(std::string& out, double value);

// Appends ` name="value"` with a number value.
void AppendAttribute(std::string& out, const char* name, double value);

// Appends ` name="value"` with a text value.
void AppendAttribute(std::string& out, const char* name, const std::string& value);

// Appends a text element of `className` at (x, y) holding `text`, anchored at `anchor`
// ("middle", "end") when one is given.
void AppendText(std::string& out, const char* className, double x, double y, double fontSize,
                const std::string& text, const char* anchor = nullptr);

// Appends the shape of a pin of `kind` centred on (x, y) in a cell of side `pitch`, filled
// with `fill`, of class `className`: I/O a circle, power a square, ground a triangle,
// configuration a diamond.
void AppendShape(std::string& out, lib::EPinKind kind, double x, double y, double pitch,
                 const std::string& fill, const char* className);

// The number of characters (UTF-8 code points) of `text`.
std::size_t CharCount(std::string_view text);

}  // namespace app
