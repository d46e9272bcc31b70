// The primes between two bounds, listed or only counted.
#pragma once

int bounds_dialogue();
