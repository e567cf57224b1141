// The design loader: the input hands the file's bytes to the JSON parser piece by piece, the
// event reader checks the parser's events against the format and hands the records to the
// builder through the hand-off, as they stream past.
#include "host/design_file/design_loader.h"

#include <istream>
#include <nlohmann/json.hpp>

#include "host/db/fpga_database.h"
#include "host/design_file/internal/design_event_reader.h"
#include "host/design_file/internal/design_hand_off.h"
#include "host/design_file/internal/design_input.h"
#include "host/design_file/internal/platform.h"

namespace host {

namespace {

std::unique_ptr<db::CFpgaDatabase> Load(design_file::CDesignInput& input,
                                        const std::string& fileName) {
  design_file::CDesignHandOff handOff;
  design_file::CDesignEventReader reader(input, fileName, handOff);
  std::istream stream(&input);
  const bool parsed = nlohmann::json::sax_parse(stream, &reader);
  reader.Finish(parsed);
  return handOff.Build();
}

}  // namespace

std::unique_ptr<db::CFpgaDatabase> LoadDesignText(std::string_view text,
                                                  const std::string& fileName,
                                                  const CDesignLimits& limits) {
  design_file::CDesignInput input(text, fileName, limits);
  return Load(input, fileName);
}

std::unique_ptr<db::CFpgaDatabase> LoadDesignFile(const std::string& path,
                                                  const CDesignLimits& limits) {
  CReadableFile file(path);
  if (!file.IsOpen()) throw CDesignLoadError(path + ": cannot read: " + file.ErrorGet());
  design_file::CDesignInput input(file, path, limits);
  return Load(input, path);
}

}  // namespace host
