// The concatenation menu loop; the whole menu is printed again after every task.
#include "concat/concat_menu.h"

#include "concat/concat_analyse_number.h"
#include "concat/concat_search_range.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "output/output.h"

int concat_menu_active = 0;
int concat_choice = 0;

int concat_menu() {
    concat_menu_active = 1;
    while (concat_menu_active == 1) {
        for (const MessageSlot slot : {M075, M076, M077, M078, M079, M080}) out::text(message(slot));
        set_prompt(message(M081));
        read_input(kind_concat_menu, prompt_buffer);
        concat_choice = input_choice;
        if (concat_choice == 1) concat_analyse_number();
        else if (concat_choice == 2 || concat_choice == 3) concat_search_range();
        else if (concat_choice == 0) concat_menu_active = 0;
    }
    return 1;
}
