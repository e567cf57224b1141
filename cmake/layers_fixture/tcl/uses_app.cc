// The Tcl package using the program's output forms.
#include "app/output/call_output.h"
