// The data provider using the part library, a folder of its own rank.
#include "host/lib/lib_manager.h"
