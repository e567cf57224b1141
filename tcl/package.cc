// The entry point of the Tcl package fpgaquery: `package require fpgaquery` loads this shared
// object and calls Fpgaquery_Init in the interpreter.
#include <tcl.h>

#include "tcl/commands.h"

// Initialises the package in `interp`: the Tcl stubs, the fpga:: commands, and the package's
// version (the project's). Returns TCL_OK, or TCL_ERROR with the reason in the result.
extern "C" __attribute__((visibility("default"))) int Fpgaquery_Init(Tcl_Interp* interp) {
  if (Tcl_InitStubs(interp, "8.6", 0) == nullptr) return TCL_ERROR;
  if (tcl::CreateCommands(interp) != TCL_OK) return TCL_ERROR;
  return Tcl_PkgProvide(interp, "fpgaquery", FQ_VERSION);
}
