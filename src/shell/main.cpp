// primecalc: an interactive console calculator for prime numbers.
#include "shell/main_menu.h"

int main() {
    start_session();
    run_main_menu();
}
