// What the program says after an answer whose trial division would pass the largest prime
// below 2^63: the answer stands, and the prime table was left as it was. The factorisation's
// next question, or the concatenation analysis's closing text, follows on a new line.
#include "messages/catalogue.h"

const char* const table_kept_texts[language_count] = {
    /* French */ " \n \n \t La table des nombres premiers n'a pas été étendue : la division par essais de ce nombre dépasserait le plus grand nombre premier inférieur à 2^63 (9223372036854775783). ",
    /* English */ " \n \n \t The prime table was not extended: the trial division of this number would pass the largest prime below 2^63 (9223372036854775783). ",
    /* Spanish */ " \n \n \t La tabla de números primos no se ha ampliado: la división por tanteo de este número superaría el mayor número primo inferior a 2^63 (9223372036854775783). ",
    /* German */ " \n \n \t Die Primzahltabelle wurde nicht erweitert: Die Probedivision dieser Zahl würde die größte Primzahl unter 2^63 (9223372036854775783) überschreiten. ",
    /* Portuguese */ " \n \n \t A tabela de números primos não foi ampliada: a divisão por tentativa deste número ultrapassaria o maior número primo abaixo de 2^63 (9223372036854775783). ",
    /* Chinese */ " \n \n \t 素数表未扩展：此数的试除将超过 2^63 以下最大素数 (9223372036854775783)。 ",
    /* Italian */ " \n \n \t La tabella dei numeri primi non è stata estesa: la divisione per tentativi di questo numero supererebbe il più grande numero primo inferiore a 2^63 (9223372036854775783). ",
};
