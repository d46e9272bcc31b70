// The concatenation menu loop; the whole menu is printed again after every task.
#include "concat/concat_menu.h"

#include "concat/concat_analyse_number.h"
#include "concat/concat_search_range.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "output/output.h"

void concat_menu(InputState& input, PrimeTable& table, ConcatWork& concat) {
    ConcatMenuValues& menu = concat.menu;
    // Set on every entry, since leaving through choice 0 stores 0 here; without it, a second visit
    // with the same ConcatWork would return without showing the menu.
    menu.concat_menu_active = 1;
    while (menu.concat_menu_active == 1) {
        for (const MessageSlot slot : {M075, M076, M077, M078, M079, M080}) out::text(message(slot));
        menu.concat_choice = read_input(input, kind_concat_menu, message(M081)).input_choice;
        // The chosen task runs to its end inside this pass, and the loop then prints the menu
        // again; only 0 clears the flag that the loop tests.
        if (menu.concat_choice == 1) concat_analyse_number(input, table, concat.analysis);
        else if (menu.concat_choice == 2 || menu.concat_choice == 3)
            concat_search_range(input, table, concat.search, menu.concat_choice);
        else if (menu.concat_choice == 0) menu.concat_menu_active = 0;
    }
}
