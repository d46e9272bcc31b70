// primecalc: an interactive console calculator for prime numbers. The same entry point
// builds primecalc-literal, the reference that uses trial division everywhere.
#include "primes/prime_table.h"
#include "shell/main_menu.h"

int main() {
#ifdef PRIMECALC_LITERAL
    literal_algorithms = true;
#endif
    start_session();
    run_main_menu();
}
