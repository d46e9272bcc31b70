// Where the figures come from: π(10^k) from OEIS A006880, π(2^k) from OEIS A007053 (see
// also the tables of π(x) by T. Oliveira e Silva and those of primecount); π(2^63) is the
// rank of 9223372036854775783, since no prime lies between it and 2^63. Every value up to
// 10^15 is checked against libprimecount in known_prime_counts_test.cpp; the higher ones
// were checked against it once, when they were entered (minutes each).
#include "primes/known_prime_counts.h"

#include "primes/prime_table.h"

#include <array>

namespace {

constexpr std::int64_t power_of_2(int k) { return std::int64_t{1} << k; }

constexpr std::array known = {
    KnownPrimeCount{power_of_2(21), 155611},
    KnownPrimeCount{power_of_2(22), 295947},
    KnownPrimeCount{power_of_2(23), 564163},
    KnownPrimeCount{10'000'000, 664579},
    KnownPrimeCount{power_of_2(24), 1077871},
    KnownPrimeCount{power_of_2(25), 2063689},
    KnownPrimeCount{power_of_2(26), 3957809},
    KnownPrimeCount{100'000'000, 5761455},
    KnownPrimeCount{power_of_2(27), 7603553},
    KnownPrimeCount{power_of_2(28), 14630843},
    KnownPrimeCount{power_of_2(29), 28192750},
    KnownPrimeCount{1'000'000'000, 50847534},
    KnownPrimeCount{power_of_2(30), 54400028},
    KnownPrimeCount{power_of_2(31), 105097565},
    KnownPrimeCount{power_of_2(32), 203280221},
    KnownPrimeCount{power_of_2(33), 393615806},
    KnownPrimeCount{10'000'000'000, 455052511},
    KnownPrimeCount{power_of_2(34), 762939111},
    KnownPrimeCount{power_of_2(35), 1480206279},
    KnownPrimeCount{power_of_2(36), 2874398515},
    KnownPrimeCount{100'000'000'000, 4118054813},
    KnownPrimeCount{power_of_2(37), 5586502348},
    KnownPrimeCount{power_of_2(38), 10866266172},
    KnownPrimeCount{power_of_2(39), 21151907950},
    KnownPrimeCount{1'000'000'000'000, 37607912018},
    KnownPrimeCount{power_of_2(40), 41203088796},
    KnownPrimeCount{power_of_2(41), 80316571436},
    KnownPrimeCount{power_of_2(42), 156661034233},
    KnownPrimeCount{power_of_2(43), 305761713237},
    KnownPrimeCount{10'000'000'000'000, 346065536839},
    KnownPrimeCount{power_of_2(44), 597116381732},
    KnownPrimeCount{power_of_2(45), 1166746786182},
    KnownPrimeCount{power_of_2(46), 2280998753949},
    KnownPrimeCount{100'000'000'000'000, 3204941750802},
    KnownPrimeCount{power_of_2(47), 4461632979717},
    KnownPrimeCount{power_of_2(48), 8731188863470},
    KnownPrimeCount{power_of_2(49), 17094432576778},
    KnownPrimeCount{1'000'000'000'000'000, 29844570422669},
    KnownPrimeCount{power_of_2(50), 33483379603407},
    KnownPrimeCount{power_of_2(51), 65612899915304},
    KnownPrimeCount{power_of_2(52), 128625503610475},
    KnownPrimeCount{power_of_2(53), 252252704148404},
    KnownPrimeCount{10'000'000'000'000'000, 279238341033925},
    KnownPrimeCount{power_of_2(54), 494890204904784},
    KnownPrimeCount{power_of_2(55), 971269945245201},
    KnownPrimeCount{power_of_2(56), 1906879381028850},
    KnownPrimeCount{100'000'000'000'000'000, 2623557157654233},
    KnownPrimeCount{power_of_2(57), 3745011184713964},
    KnownPrimeCount{power_of_2(58), 7357400267843990},
    KnownPrimeCount{power_of_2(59), 14458792895301660},
    KnownPrimeCount{1'000'000'000'000'000'000, 24739954287740860},
    KnownPrimeCount{power_of_2(60), 28423094496953330},
    KnownPrimeCount{power_of_2(61), 55890484045084135},
    KnownPrimeCount{power_of_2(62), 109932807585469973},
    KnownPrimeCount{largest_table_prime, largest_table_rank},
};

}  // namespace

std::span<const KnownPrimeCount> known_prime_counts() { return known; }
