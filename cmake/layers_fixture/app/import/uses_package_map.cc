// The import using the drawing, a sibling of its rank.
#include "app/package_map/package_map.h"
