// Factorisation of a positive integer of any size into prime powers.
#pragma once

int factorisation_dialogue();
