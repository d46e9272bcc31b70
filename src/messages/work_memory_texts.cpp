// What the program says when a command's own work runs out of memory (its working
// tables, or the child process that factors a large number), as opposed to the table of
// prime numbers reaching its budget (table_full_texts.cpp). The command is abandoned and
// the main menu follows; the table keeps every prime.
#include "messages/catalogue.h"

const char* const work_memory_texts[language_count] = {
    /* French */ " \n \n \t Mémoire insuffisante pour ce calcul : le calcul est abandonné. \n ",
    /* English */ " \n \n \t Not enough memory for this computation: the computation is abandoned. \n ",
    /* Spanish */ " \n \n \t Memoria insuficiente para este cálculo: se cancela el cálculo. \n ",
    /* German */ " \n \n \t Nicht genug Speicher für diese Berechnung: Die Berechnung wird abgebrochen. \n ",
    /* Portuguese */ " \n \n \t Memória insuficiente para este cálculo: o cálculo é abandonado. \n ",
    /* Chinese */ " \n \n \t 内存不足，无法完成此计算：计算已中止。 \n ",
    /* Italian */ " \n \n \t Memoria insufficiente per questo calcolo: il calcolo viene abbandonato. \n ",
};

// Said on standard error, after the program's name and ": ", when memory runs out between
// two commands and the session ends.
const char* const session_memory_texts[language_count] = {
    /* French */ "mémoire insuffisante pour continuer",
    /* English */ "not enough memory to go on",
    /* Spanish */ "memoria insuficiente para continuar",
    /* German */ "nicht genug Speicher, um fortzufahren",
    /* Portuguese */ "memória insuficiente para continuar",
    /* Chinese */ "内存不足，无法继续",
    /* Italian */ "memoria insufficiente per continuare",
};
