// The session using the Tcl package.
#include "tcl/commands.h"
