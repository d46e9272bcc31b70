// What the program says after an answer (a factorisation, the analysis of one number, a
// search between two values) that trial division could only reach with divisors beyond the
// largest prime below 2^63: the answer stands, and the prime table was left as it was. The
// factorisation's next question, or the analysis's or the search's closing text, follows on
// a new line.
#include "messages/catalogue.h"

const char* const table_kept_texts[language_count] = {
    /* French */ " \n \n \t La table des nombres premiers n'a pas été étendue : trouver cette réponse par division par essais exigerait des diviseurs au-delà de 9223372036854775783, le plus grand nombre premier inférieur à 2^63. ",
    /* English */ " \n \n \t The table of prime numbers was not extended: finding this answer by trial division would need divisors beyond 9223372036854775783, the largest prime below 2^63. ",
    /* Spanish */ " \n \n \t La tabla de números primos no se ha ampliado: hallar esta respuesta por división por tentativa requeriría divisores más allá de 9223372036854775783, el mayor número primo inferior a 2^63. ",
    /* German */ " \n \n \t Die Primzahltabelle wurde nicht erweitert: Diese Antwort durch Probedivision zu finden, würde Teiler jenseits von 9223372036854775783, der größten Primzahl unter 2^63, erfordern. ",
    /* Portuguese */ " \n \n \t A tabela de números primos não foi ampliada: encontrar esta resposta por divisão por tentativa exigiria divisores além de 9223372036854775783, o maior número primo abaixo de 2^63. ",
    /* Chinese */ " \n \n \t 素数表未扩展：用试除法得出此结果需要大于 2^63 以下最大素数 (9223372036854775783) 的除数。 ",
    /* Italian */ " \n \n \t La tabella dei numeri primi non è stata estesa: trovare questa risposta per divisione per tentativi richiederebbe divisori oltre 9223372036854775783, il più grande numero primo inferiore a 2^63. ",
};
