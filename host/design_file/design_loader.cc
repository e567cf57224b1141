// The design loader: the event reader checks the file's JSON events against the format and
// hands the records to the builder through the hand-off, as they stream past.
#include "host/design_file/design_loader.h"

#include <nlohmann/json.hpp>

#include "host/db/fpga_database.h"
#include "host/design_file/internal/design_event_reader.h"
#include "host/design_file/internal/design_hand_off.h"
#include "host/design_file/internal/platform.h"

namespace host {

std::unique_ptr<db::CFpgaDatabase> LoadDesignText(std::string_view text,
                                                  const std::string& fileName) {
  design_file::CDesignHandOff handOff;
  design_file::CDesignEventReader reader(text, fileName, handOff);
  const bool parsed = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &reader);
  reader.Finish(parsed);
  return handOff.Build();
}

std::unique_ptr<db::CFpgaDatabase> LoadDesignFile(const std::string& path) {
  std::string text;
  std::string error;
  if (!ReadWholeFile(path, text, error)) throw CDesignLoadError(path + ": cannot read: " + error);
  return LoadDesignText(text, path);
}

}  // namespace host
