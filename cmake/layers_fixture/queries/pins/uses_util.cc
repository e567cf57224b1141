// A handler that reaches into the utility library, which the layers forbid.
#include "util/text/string_edit.h"
