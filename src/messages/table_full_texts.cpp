// What the program says when a command needs more primes than the memory budget holds.
// The command is abandoned and the main menu follows; the table keeps every prime.
#include "messages/catalogue.h"

const char* const table_full_texts[language_count] = {
    /* French */ " \n \n \t Mémoire insuffisante pour étendre la table des nombres premiers : le calcul est abandonné. \n ",
    /* English */ " \n \n \t Not enough memory to extend the table of prime numbers: the computation is abandoned. \n ",
    /* Spanish */ " \n \n \t Memoria insuficiente para ampliar la tabla de números primos: se cancela el cálculo. \n ",
    /* German */ " \n \n \t Nicht genug Speicher, um die Primzahltabelle zu erweitern: Die Berechnung wird abgebrochen. \n ",
    /* Portuguese */ " \n \n \t Memória insuficiente para ampliar a tabela de números primos: o cálculo é abandonado. \n ",
    /* Chinese */ " \n \n \t 内存不足，无法扩展素数表：计算已中止。 \n ",
    /* Italian */ " \n \n \t Memoria insufficiente per estendere la tabella dei numeri primi: il calcolo viene abbandonato. \n ",
};
