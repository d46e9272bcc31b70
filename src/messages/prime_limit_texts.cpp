// What the program says when a command would need a prime at or above 2^63, beyond the
// largest prime the table can hold. The command is abandoned and the main menu follows.
#include "messages/catalogue.h"

const char* const prime_limit_texts[language_count] = {
    /* French */ " \n \n \t Cette commande nécessite un nombre premier supérieur à 9223372036854775783, le plus grand nombre premier inférieur à 2^63 : le calcul est abandonné. \n ",
    /* English */ " \n \n \t This command needs a prime beyond 9223372036854775783, the largest prime below 2^63: the computation is abandoned. \n ",
    /* Spanish */ " \n \n \t Este comando requiere un número primo mayor que 9223372036854775783, el mayor número primo inferior a 2^63: se cancela el cálculo. \n ",
    /* German */ " \n \n \t Dieser Befehl benötigt eine Primzahl größer als 9223372036854775783, die größte Primzahl unter 2^63: Die Berechnung wird abgebrochen. \n ",
    /* Portuguese */ " \n \n \t Este comando requer um número primo maior que 9223372036854775783, o maior número primo abaixo de 2^63: o cálculo é abandonado. \n ",
    /* Chinese */ " \n \n \t 此命令需要一个大于 2^63 以下最大素数 (9223372036854775783) 的素数：计算已中止。 \n ",
    /* Italian */ " \n \n \t Questo comando richiede un numero primo maggiore di 9223372036854775783, il più grande numero primo inferiore a 2^63: il calcolo viene abbandonato. \n ",
};
