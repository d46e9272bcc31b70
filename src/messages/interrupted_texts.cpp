// What the program says when the user interrupts a running command with Ctrl-C.
// The command is abandoned and the main menu follows; every prime computed before is kept.
#include "messages/catalogue.h"

const char* const interrupted_texts[language_count] = {
    /* French */ " \n \n \t Interrompu : le calcul est abandonné. \n ",
    /* English */ " \n \n \t Interrupted: the computation is abandoned. \n ",
    /* Spanish */ " \n \n \t Interrumpido: se cancela el cálculo. \n ",
    /* German */ " \n \n \t Unterbrochen: Die Berechnung wird abgebrochen. \n ",
    /* Portuguese */ " \n \n \t Interrompido: o cálculo é abandonado. \n ",
    /* Chinese */ " \n \n \t 已中断：计算已中止。 \n ",
    /* Italian */ " \n \n \t Interrotto: il calcolo viene abbandonato. \n ",
};
