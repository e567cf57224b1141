// The package's commands, in the namespace fpga:: of a Tcl interpreter:
//
//   fpga::open FILE                       loads a design file, its name taken as UTF-8 and
//                                         relative to the current folder, as fpga-query
//                                         --design does; returns a handle ("fpga1"); a
//                                         file that cannot be loaded is an error carrying
//                                         the loader's message, with the error code
//                                         {FPGA DESIGN <file>}
//   fpga::sources HANDLE ?-long?          the data-source names; with -long a dict of each
//                                         name and its parameter keys
//   fpga::query HANDLE SOURCE ?-param KEY VALUE ...?
//                                         the data source's values as a list; a data source
//                                         that fails is an error carrying its message, with
//                                         the error code {FPGA SOURCE <name>}
//   fpga::close HANDLE                    closes the design
//
// Options may be abbreviated (-l for -long). Each interpreter has its own handles; they are
// freed by fpga::close or when the interpreter is deleted. A further command is one body in
// commands.cc and one row of its command table.
#pragma once

#include <tcl.h>

namespace tcl {

// Creates the commands in `interp` (again: on the same handles). Returns TCL_OK, or TCL_ERROR
// with the reason in the interpreter's result.
int CreateCommands(Tcl_Interp* interp);

}  // namespace tcl
