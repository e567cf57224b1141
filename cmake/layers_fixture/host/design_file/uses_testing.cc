// A shipped library using test data.
#include "testing/design_generator.h"
