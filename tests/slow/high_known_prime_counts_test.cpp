// The known prime counts above 10^15 up to 10^18: about a minute each.
#include "slow/high_known_prime_count.h"

namespace {

INSTANTIATE_TEST_SUITE_P(Slow, HighKnownPrimeCount, testing::ValuesIn(checkpoints_between(ten_to_15, ten_to_18)),
                         checkpoint_name);

}  // namespace
