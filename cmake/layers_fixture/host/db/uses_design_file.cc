// The design database reading design files, a layer above it.
#include "host/design_file/design_loader.h"
