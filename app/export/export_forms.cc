/*
 * Keeps the export forms in one table, built on first use and searched by exact name, so pointers
 * to its rows stay valid while the program runs.
 */
#include "app/export/export_forms.h"

namespace app {

const std::vector<CExportForm>& ExportFormsGet() {
  static const std::vector<CExportForm> forms = {
      {"pcf", "the iCE40 placement file that nextpnr-ice40 --pcf reads", WritePcf},
      {"verilog", "a top-level Verilog module with the planned ports", WriteVerilog},
  };
  return forms;
}

const CExportForm* ExportFormFind(const std::string& name) {
  for (const CExportForm& form : ExportFormsGet()) {
    if (name == form.name) return &form;
  }
  return nullptr;
}

}  // namespace app
