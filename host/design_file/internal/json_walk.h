// The fast path of the design loader: simdjson's on-demand parser walks the text by the
// format's shape and hands its records to the design's sink (the hand-off to the builder) as the
// event reader does. It reads a design that loads; on anything else (a text
// that is not JSON, a string or number past the text limit, a fault of a field, a number
// anywhere but the version) it gives up, and the loader reads the text again by the stream
// path (stream_load.h), which places the first fault exactly.
#pragma once

#include <cstdint>

#include "host/design_file/internal/design_records.h"
#include "host/design_file/internal/padded_text.h"

namespace host::design_file {

// Walks `text`, handing every record to the sink of `records`; true when the whole text is a
// design of a version this program reads, that the sink took without fault, and no string or
// number has more than `maxTextSize` bytes. False when the walk gave up; `records` and its sink
// are then of no further use. The parser's buffers, about
// five bytes for each byte of the text, of which only the pages the walk uses are resident, and
// of the index of the text's tokens only the part not yet passed, are given back when it ends.
// The walk tells `text` what it has passed (CPaddedText::Passed), element by element.
bool WalkJson(CPaddedText& text, std::uint64_t maxTextSize, CDesignRecords& records);

}  // namespace host::design_file
