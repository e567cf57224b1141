// The pin table using the output folder, a sibling of its rank.
#include "app/output/terminal_text.h"
