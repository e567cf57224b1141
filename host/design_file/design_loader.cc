// The design loader: the file is read whole, in bounded form, into one padded buffer; simdjson's
// on-demand parser walks it by the format's shape (json_walk.h) and hands the records to the
// builder through the hand-off, and the pages of text the walk has passed go back to the
// system. A text that the walk gives up on is read again (from
// the file, when pages have gone) by the stream path (stream_load.h), which names its first
// fault.
#include "host/design_file/design_loader.h"

#include "host/db/fpga_database.h"
#include "host/design_file/internal/design_hand_off.h"
#include "host/design_file/internal/design_records.h"
#include "host/design_file/internal/json_walk_choice.h"
#include "host/design_file/internal/padded_text.h"
#include "host/design_file/internal/platform.h"
#include "host/design_file/internal/stream_load.h"

namespace host {

namespace {

// Loads `text` by the walk; when the walk gives up, by the stream path over `text`, or over
// what `again` gives when the walk has given back pages of `text`.
template <typename Again>
std::unique_ptr<db::CFpgaDatabase> Load(design_file::CPaddedText& text, const std::string& fileName,
                                        const CDesignLimits& limits, const Again& again) {
  const design_file::JsonWalkFunction walk =
      text.IsWholeGet() ? design_file::JsonWalkFor(text.TextGet().size()) : nullptr;
  if (walk != nullptr) {
    design_file::CDesignHandOff handOff;
    design_file::CDesignRecords records(handOff);
    if (walk(text, limits.maxTextSize, records)) {
      // The text is not needed to finish the design.
      text.Release();
      return handOff.Build();
    }
  }
  if (text.HasDroppedGet()) {
    text.Release();
    return again();
  }
  return design_file::LoadByStream(text.TextGet(), fileName, limits);
}

}  // namespace

std::unique_ptr<db::CFpgaDatabase> LoadDesignText(std::string_view text,
                                                  const std::string& fileName,
                                                  const CDesignLimits& limits) {
  const auto byStream = [&] { return design_file::LoadByStream(text, fileName, limits); };
  if (text.size() > limits.maxFileSize) return byStream();
  design_file::CPaddedText padded(text);
  return Load(padded, fileName, limits, byStream);
}

std::unique_ptr<db::CFpgaDatabase> LoadDesignFile(const std::string& path,
                                                  const CDesignLimits& limits) {
  // A regular file can be read again, so its text need not stay whole while it loads; a pipe's
  // or a device's must.
  const auto read = [&](bool mayDrop) {
    CReadableFile file(path);
    if (!file.IsOpen()) throw CDesignLoadError(path + ": cannot read: " + file.ErrorGet());
    return std::make_unique<design_file::CPaddedText>(
        file, path, limits.maxFileSize, mayDrop && file.SizeAtOpenGet() > 0);
  };
  const std::unique_ptr<design_file::CPaddedText> text = read(true);
  return Load(*text, path, limits, [&] {
    return design_file::LoadByStream(read(false)->TextGet(), path, limits);
  });
}

}  // namespace host
