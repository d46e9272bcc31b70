// What the program says when a command would need a prime at or above 2^63, beyond the
// largest prime the table can hold. The command is abandoned and the main menu follows.
#include "messages/catalogue.h"

const char* const prime_limit_texts[language_count] = {
    /* French */ " \n \n \t Cette commande nécessite un nombre premier supérieur au plus grand nombre premier inférieur à 2^63 (9223372036854775783) : le calcul est abandonné. \n ",
    /* English */ " \n \n \t This command needs a prime beyond the largest prime below 2^63 (9223372036854775783): the computation is abandoned. \n ",
    /* Spanish */ " \n \n \t Este comando requiere un número primo mayor que el mayor número primo inferior a 2^63 (9223372036854775783): se cancela el cálculo. \n ",
    /* German */ " \n \n \t Dieser Befehl benötigt eine Primzahl, die größer ist als die größte Primzahl unter 2^63 (9223372036854775783): Die Berechnung wird abgebrochen. \n ",
    /* Portuguese */ " \n \n \t Este comando requer um número primo maior do que o maior número primo abaixo de 2^63 (9223372036854775783): o cálculo foi abandonado. \n ",
    /* Chinese */ " \n \n \t 此命令需要一个大于 2^63 以下最大素数 (9223372036854775783) 的素数：计算已中止。 \n ",
    /* Italian */ " \n \n \t Questo comando richiede un numero primo maggiore del più grande numero primo inferiore a 2^63 (9223372036854775783): il calcolo viene abbandonato. \n ",
};
