// The words of the status line on standard error, one row per language, one word per kind
// of wait, in the order of progress::status_keys: what the program is doing while the user
// waits. Short: the line also carries the numbers and must fit a narrow terminal.
#include "messages/catalogue.h"

const char* const status_texts[language_count][status_word_count] = {
    /* French */ {"liste des premiers", "calcul des premiers", "recherche", "division par", "test de primalité",
                  "comptage des premiers", "écarts", "calcul", "preuve de primalité", "décompositions",
                  "préparation du crible", "factorisation"},
    /* English */ {"listing primes", "computing primes", "searching", "dividing by", "primality test",
                   "counting primes", "gaps", "computing", "primality proof", "decompositions",
                   "preparing the sieve", "factorising"},
    /* Spanish */ {"lista de primos", "cálculo de primos", "búsqueda", "dividiendo por", "test de primalidad",
                   "conteo de primos", "intervalos", "cálculo", "prueba de primalidad", "descomposiciones",
                   "preparando la criba", "factorizando"},
    /* German */ {"Primzahlliste", "Primzahlberechnung", "Suche", "Division durch", "Primzahltest",
                  "Primzahlzählung", "Lücken", "Berechnung", "Primzahlbeweis", "Zerlegungen",
                  "Sieb wird vorbereitet", "Faktorisierung"},
    /* Portuguese */ {"lista de primos", "cálculo de primos", "pesquisa", "dividindo por", "teste de primalidade",
                      "contagem de primos", "intervalos", "cálculo", "prova de primalidade", "decomposições",
                      "preparando o crivo", "fatorando"},
    /* Chinese */ {"列出素数", "计算素数", "搜索", "试除至", "素性测试", "素数计数", "间隔", "计算中", "素性证明",
                   "分解", "准备筛法", "分解质因数"},
    /* Italian */ {"elenco dei primi", "calcolo dei primi", "ricerca", "divisione per", "test di primalità",
                   "conteggio dei primi", "intervalli", "calcolo", "prova di primalità", "decomposizioni",
                   "preparazione del crivello", "fattorizzazione"},
};

// How each language writes the status line's numbers: the decimal mark, and the percent
// sign with the space before it where the language puts one ("12,3 %", "1,0 s").
const char status_decimal_marks[language_count] = {
    /* French */ ',', /* English */ '.', /* Spanish */ ',', /* German */ ',',
    /* Portuguese */ ',', /* Chinese */ '.', /* Italian */ ','};
const char* const status_percent_signs[language_count] = {
    /* French */ " %", /* English */ "%", /* Spanish */ " %", /* German */ " %",
    /* Portuguese */ " %", /* Chinese */ "%", /* Italian */ " %"};
