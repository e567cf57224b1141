// The part library reaching up into the design database.
#include "host/db/fpga_database.h"
