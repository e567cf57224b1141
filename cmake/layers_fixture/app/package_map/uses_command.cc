// The drawing using a command of the program.
#include "app/check_command.h"
