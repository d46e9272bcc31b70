// The words of the status line on standard error, one row per language, one word per kind
// of wait, in the order of progress::status_keys: what the program is doing while the user
// waits. Short: the line also carries the numbers, and on a narrow terminal keeps only the
// first words that fit; the last, for a factorisation, holds '#' for its number of digits.
#include "messages/catalogue.h"

const char* const status_texts[language_count][status_word_count] = {
    /* French */ {"liste des nombres premiers", "calcul des nombres premiers", "recherche", "division par",
                  "test de primalité", "comptage des nombres premiers", "différences", "calcul",
                  "preuve de primalité", "concaténations", "préparation du crible", "décomposition",
                  "décomposition d'un nombre de # chiffres"},
    /* English */ {"listing primes", "computing primes", "searching", "dividing by", "primality test",
                   "counting primes", "differences", "computing", "primality proof", "concatenations",
                   "preparing the sieve", "factoring", "factorising a #-digit number"},
    /* Spanish */ {"lista de primos", "cálculo de primos", "búsqueda", "división por", "test de primalidad",
                   "conteo de primos", "diferencias", "cálculo", "demostración de primalidad", "concatenaciones",
                   "preparación de la criba", "descomposición",
                   "descomposición de un número de # cifras"},
    /* German */ {"Primzahlliste", "Primzahlberechnung", "Suche", "Division durch", "Primzahltest",
                  "Primzahlzählung", "Differenzen", "Berechnung", "Primalitätsbeweis", "Verkettungen",
                  "Siebvorbereitung", "Primfaktorzerlegung",
                  "Zerlegung einer #-stelligen Zahl"},
    /* Portuguese */ {"lista de primos", "cálculo de primos", "pesquisa", "divisão por", "teste de primalidade",
                      "contagem de primos", "diferenças", "cálculo", "prova de primalidade", "concatenações",
                      "preparação do crivo", "decomposição",
                      "decomposição de um número de # algarismos"},
    /* Chinese */ {"列出素数", "计算素数", "搜索", "试除至", "素性测试", "素数计数", "差值", "计算中", "素性证明",
                   "拼接", "准备筛法", "素因数分解",
                   "分解一个#位数"},
    /* Italian */ {"elenco dei numeri primi", "calcolo dei numeri primi", "ricerca", "divisione per",
                   "test di primalità", "conteggio dei numeri primi", "differenze", "calcolo",
                   "dimostrazione di primalità", "concatenazioni", "preparazione del crivello", "scomposizione",
                   "scomposizione di un numero di # cifre"},
};

// How each language writes the status line's numbers: the decimal mark, and the percent
// sign with the space before it where the language puts one ("12,3 %", "1,0 s").
const char status_decimal_marks[language_count] = {
    /* French */ ',', /* English */ '.', /* Spanish */ ',', /* German */ ',',
    /* Portuguese */ ',', /* Chinese */ '.', /* Italian */ ','};
const char* const status_percent_signs[language_count] = {
    /* French */ " %", /* English */ "%", /* Spanish */ " %", /* German */ " %",
    /* Portuguese */ " %", /* Chinese */ "%", /* Italian */ " %"};
