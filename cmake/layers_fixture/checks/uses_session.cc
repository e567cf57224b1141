// The rules using the session above them.
#include "session/check_run.h"
