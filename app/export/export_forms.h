// The forms `fpga-query export` writes, one row of a table each: a form's name, what it is,
// and its writer (one file a form: pcf_form.cc, verilog_form.cc). A further form (another
// tool's placement syntax) is one more writer file and one more row.
//
//   const app::CExportForm* form = app::ExportFormFind("pcf");
//   std::string text;
//   form->write(app::ExportPlanGet(*design), text);
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "app/export/export_plan.h"

namespace app {

// A signal name or pin that a form cannot carry: what() names the signal and the reason.
class CExportRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Appends the text of `plan` in one form to `out`; throws CExportRefused for a name the form
// cannot carry.
using ExportWriter = void (*)(const CExportPlan& plan, std::string& out);

struct CExportForm {
  const char* name;         // as --format names it: "pcf"
  const char* description;  // for --help
  ExportWriter write;
};

// Every form, in the order --help lists them.
const std::vector<CExportForm>& ExportFormsGet();

// The form named `name`; null for none.
const CExportForm* ExportFormFind(const std::string& name);

// The writers of the forms.
void WritePcf(const CExportPlan& plan, std::string& out);
void WriteVerilog(const CExportPlan& plan, std::string& out);

}  // namespace app
