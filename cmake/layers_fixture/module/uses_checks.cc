// The module using the rules that run over it.
#include "checks/rule_manager.h"
