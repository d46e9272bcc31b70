#include "factor/factorisation.h"

int factorisation_dialogue() { return 1; }
