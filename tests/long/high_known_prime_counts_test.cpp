// The known prime counts above 10^18: several minutes each on two cores.
#include "slow/high_known_prime_count.h"

#include <limits>

namespace {

INSTANTIATE_TEST_SUITE_P(Long, HighKnownPrimeCount,
                         testing::ValuesIn(checkpoints_between(ten_to_18, std::numeric_limits<std::int64_t>::max())),
                         checkpoint_name);

}  // namespace
