// PARI, opened on first use like FLINT, for the factorisations where its quadratic sieve
// beats FLINT's: cofactors of up to about 50 digits, where FLINT's sieve spends most of its
// time preparing (a file, its threads). PARI is an accelerator only: when it cannot be
// opened, or fails, FLINT answers. Its calls run in a child process alone: PARI reserves
// its stack at start and ends the process on an error.
#pragma once

#include <string>

struct PariCalls {
    // Three entry points, with the types of their C prototypes; a PARI object is a pointer
    // to machine words, never read here (its text is).
    void (*pari_init_opts)(unsigned long stack_bytes, unsigned long prime_limit, unsigned long options);
    long* (*gp_read_str)(const char* expression);
    char* (*GENtostr)(long* object);
    // Where PARI looks for what to do after an error it reports: unset, it calls exit(),
    // which would run the session's exit handlers in the child.
    void (**cb_pari_err_recover)(long error);
};

// The entry points, opening the library on the first call; null when it cannot be opened.
const PariCalls* pari();

// The program primecalc-pari-factor (primes/pari_program/main.cpp): beside the running
// program (the build folder), else where the install puts it from the running program's
// folder (../libexec/primecalc); null when neither holds it. Looked for once.
const std::string* pari_program();
