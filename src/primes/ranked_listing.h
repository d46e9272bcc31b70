// The ranked listing: primes with their ranks, computed on demand.
#pragma once

int ranked_listing_dialogue();
