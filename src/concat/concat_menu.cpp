#include "concat/concat_menu.h"

int concat_menu() { return 1; }
