// One line each, written to standard error after a refused answer on a terminal: what
// the question takes. Order: a menu, yes/no, digits, zero, beyond 2^63, too long, the
// listing's commands, an expression.
#include "messages/refusal_hints.h"

const char* const refusal_hint_texts[language_count][refusal_hint_count] = {
    {
        /* French */
        "Tapez l'un des numéros proposés.",
        "Tapez 1 pour oui ou 0 pour non.",
        "Tapez un nombre en chiffres seulement, comme 1000 (sans signe moins, séparateur ni zéro en tête).",
        "0 n'est pas accepté ici : tapez un nombre à partir de 1.",
        "Le nombre doit être inférieur à 2^63 = 9223372036854775808.",
        "223 chiffres au plus.",
        "Tapez K, =K, -K ou =-K, K étant un nombre en chiffres, ou * ou 0.",
        "Les expressions comme 2^127-1 se tapent sur la ligne de commande : voir primecalc --help.",
    },
    {
        /* English */
        "Type one of the numbers shown.",
        "Type 1 for yes or 0 for no.",
        "Type a number in digits only, such as 1000 (no minus sign, separator or leading zero).",
        "0 is not accepted here: type a number from 1 up.",
        "The number must be below 2^63 = 9223372036854775808.",
        "At most 223 digits.",
        "Type K, =K, -K or =-K with K a number in digits, or * or 0.",
        "Expressions such as 2^127-1 are read on the command line: see primecalc --help.",
    },
    {
        /* Spanish */
        "Escriba uno de los números indicados.",
        "Escriba 1 para sí o 0 para no.",
        "Escriba un número solo con cifras, como 1000 (sin signo menos, separadores ni ceros a la izquierda).",
        "Aquí no se acepta 0: escriba un número a partir de 1.",
        "El número debe ser menor que 2^63 = 9223372036854775808.",
        "Como máximo 223 cifras.",
        "Escriba K, =K, -K o =-K con K un número en cifras, o * o 0.",
        "Las expresiones como 2^127-1 se escriben en la línea de órdenes: vea primecalc --help.",
    },
    {
        /* German */
        "Geben Sie eine der angezeigten Zahlen ein.",
        "Geben Sie 1 für Ja oder 0 für Nein ein.",
        "Geben Sie eine Zahl nur aus Ziffern ein, etwa 1000 (ohne Minuszeichen, Trennzeichen oder führende Null).",
        "0 ist hier nicht zulässig: Geben Sie eine Zahl ab 1 ein.",
        "Die Zahl muss kleiner als 2^63 = 9223372036854775808 sein.",
        "Höchstens 223 Ziffern.",
        "Geben Sie K, =K, -K oder =-K ein (K eine Zahl aus Ziffern), oder * oder 0.",
        "Ausdrücke wie 2^127-1 nimmt die Befehlszeile an: siehe primecalc --help.",
    },
    {
        /* Portuguese */
        "Digite um dos números indicados.",
        "Digite 1 para sim ou 0 para não.",
        "Digite um número só com algarismos, como 1000 (sem sinal de menos, separadores nem zeros à esquerda).",
        "0 não é aceito aqui: digite um número a partir de 1.",
        "O número deve ser menor que 2^63 = 9223372036854775808.",
        "No máximo 223 algarismos.",
        "Digite K, =K, -K ou =-K com K um número em algarismos, ou * ou 0.",
        "Expressões como 2^127-1 são lidas na linha de comando: veja primecalc --help.",
    },
    {
        /* Chinese */
        "请输入所列的编号之一。",
        "请输入 1 表示是，0 表示否。",
        "请只用数字输入一个数，例如 1000（不带负号、分隔符或前导零）。",
        "此处不接受 0：请输入从 1 起的数。",
        "该数必须小于 2^63 = 9223372036854775808。",
        "最多 223 位数字。",
        "请输入 K、=K、-K 或 =-K（K 为数字写成的数），或 * 或 0。",
        "像 2^127-1 这样的表达式在命令行中使用：见 primecalc --help。",
    },
    {
        /* Italian */
        "Digitare uno dei numeri indicati.",
        "Digitare 1 per sì o 0 per no.",
        "Digitare un numero di sole cifre, come 1000 (senza segno meno, separatori o zeri iniziali).",
        "Qui 0 non è accettato: digitare un numero da 1 in su.",
        "Il numero deve essere minore di 2^63 = 9223372036854775808.",
        "Al massimo 223 cifre.",
        "Digitare K, =K, -K o =-K con K un numero in cifre, oppure * o 0.",
        "Le espressioni come 2^127-1 si scrivono sulla riga di comando: vedere primecalc --help.",
    },
};
