/*
 * Supplies the ranked listing's dialogue entry point, which just returns 1.
 */
#include "primes/ranked_listing.h"

int ranked_listing_dialogue() { return 1; }
