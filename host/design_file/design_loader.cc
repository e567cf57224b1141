// The design loader: the file is read whole, in bounded form, into one padded buffer; simdjson's
// on-demand parser walks it (json_walk.h), the event reader checks the events against the
// format and hands the records to the builder through the hand-off. A text that the walk gives
// up on is read again by the stream path (stream_load.h), which names its first fault.
#include "host/design_file/design_loader.h"

#include "host/db/fpga_database.h"
#include "host/design_file/internal/design_event_reader.h"
#include "host/design_file/internal/design_hand_off.h"
#include "host/design_file/internal/json_walk.h"
#include "host/design_file/internal/padded_text.h"
#include "host/design_file/internal/platform.h"
#include "host/design_file/internal/stream_load.h"

namespace host {

namespace {

std::unique_ptr<db::CFpgaDatabase> Load(design_file::CPaddedText& text, const std::string& fileName,
                                        const CDesignLimits& limits) {
  if (text.IsWholeGet()) {
    design_file::CDesignHandOff handOff;
    design_file::CDesignEventReader reader(fileName, handOff);
    if (design_file::WalkJson(text, limits.maxTextSize, reader)) {
      reader.Finish();
      // The text is not needed to finish the design.
      text.Release();
      return handOff.Build();
    }
  }
  return design_file::LoadByStream(text.TextGet(), fileName, limits);
}

}  // namespace

std::unique_ptr<db::CFpgaDatabase> LoadDesignText(std::string_view text,
                                                  const std::string& fileName,
                                                  const CDesignLimits& limits) {
  if (text.size() > limits.maxFileSize) {
    return design_file::LoadByStream(text, fileName, limits);
  }
  design_file::CPaddedText padded(text);
  return Load(padded, fileName, limits);
}

std::unique_ptr<db::CFpgaDatabase> LoadDesignFile(const std::string& path,
                                                  const CDesignLimits& limits) {
  CReadableFile file(path);
  if (!file.IsOpen()) throw CDesignLoadError(path + ": cannot read: " + file.ErrorGet());
  design_file::CPaddedText text(file, path, limits.maxFileSize);
  return Load(text, path, limits);
}

}  // namespace host
