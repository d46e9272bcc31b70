#include "bounds/bounds_dialogue.h"

int bounds_dialogue() { return 1; }
