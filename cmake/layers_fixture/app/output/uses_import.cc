// The output forms using the import above them.
#include "app/import/csv_reader.h"
