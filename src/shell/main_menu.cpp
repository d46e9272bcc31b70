/*
 * Opens a session and then drives it through a menu loop. The language answer comes first, because
 * it selects the catalogue behind the menu messages as well as the progress words, number style
 * and refusal hints. Each later choice runs one dialogue on the shared session, so the table one
 * dialogue has extended is there for the next. Failures and interruptions caught here end only the
 * dialogue, and the menu is shown again.
 */
#include "shell/main_menu.h"

#include "bounds/bounds_dialogue.h"
#include "concat/concat_menu.h"
#include "factor/factorisation.h"
#include "input/read_input.h"
#include "input/refusal_reason.h"
#include "messages/catalogue.h"
#include "messages/fixed_texts.h"
#include "messages/refusal_hints.h"
#include "primes/prime_table.h"
#include "primes/listing/ranked_listing.h"
#include "runtime/interrupt.h"
#include "runtime/isolated_call.h"
#include "runtime/progress.h"
#include "output/output.h"

#include <cstdlib>
#include <new>

const std::string_view language_menu_text =
    " \n \n \t Languages   :   French [1]  /  English [2]  /   Spanish [3] \n \n \t                 German [4]"
    "  /  Portuguese [5]  /   Chinese (Windows 11 only) [6] \n \n \t                 Italian [7] \n \n \n \t"
    "                 Your choice ? :    ";

#ifdef _WIN32
// Declared by hand, so that <windows.h> is not needed; the signature must match the system's.
extern "C" __declspec(dllimport) int __stdcall SetConsoleOutputCP(unsigned int code_page);
#endif

namespace {

void switch_console_to_utf8() {
#ifdef _WIN32
    constexpr unsigned int cp_utf8 = 65001;
    SetConsoleOutputCP(cp_utf8);  // the result does not matter: the bytes are UTF-8 anyway
#endif
}

void print_main_menu() {
    out::text(message(M000));
    out::text(rule_line);
    out::text(star_line);
    for (const MessageSlot slot : {M001, M002, M003, M004, M005, M006, M007, M008}) out::text(message(slot));
}

void end_line_and_flush() {
    out::text("\n");
    out::flush();
}

}  // namespace

void start_session(Session& session) {
    // Comes before the first prompt, so a Windows console already reads the output as UTF-8;
    // elsewhere it does nothing.
    switch_console_to_utf8();
    session.selected_language = read_input(session.input, kind_language, language_menu_text).input_choice;
    load_catalogue(session.selected_language);
    static_assert(status_word_count == progress::status_key_count);
    // Languages are numbered from 1 but the arrays from 0: answer 4, German, takes element 3.
    progress::use_words(status_texts[session.selected_language - 1]);
    progress::use_number_style({status_decimal_marks[session.selected_language - 1],
                                status_percent_signs[session.selected_language - 1]});
    // Stops the build when the hint table and the reasons or questions it is indexed by differ in
    // number.
    static_assert(refusal_hint_reason_count == refusal_reason_count &&
                  refusal_hint_question_count == question_count);
    session.input.refusal_hints = refusal_hint_texts[session.selected_language - 1];
}

void print_explanations() {
    for (const MessageSlot slot : {M010, M011, M012, M013, M014, M015, M016, M017, M018, M019, M020, M021, M022,
                                   M023, M024, M025, M026, M027, M028, M029, M030, M031, M032, M033})
        out::text(message(slot));
    end_line_and_flush();
    out::text(message(M034));
    end_line_and_flush();
    end_line_and_flush();
}

void run_main_menu(Session& session) {
    for (;;) {
        print_main_menu();
        // Read outside the try below: a bad_alloc here passes to the caller and ends the session,
        // while one inside a dialogue returns to the menu.
        session.menu_choice = read_input(session.input, kind_main_menu, message(M009)).input_choice;
        // The loop has no break or return, so 0 is the choice that ends the program, with status
        // 1.
        if (session.menu_choice == 0) out::exit_program(1);
        try {
            switch (session.menu_choice) {
                case 1: factorisation_dialogue(session.input, session.table, session.factors); break;
                case 2: ranked_listing_dialogue(session.input, session.table, session.listing); break;
                case 3: bounds_dialogue(session.input, session.table, session.bounds); break;
                case 4: concat_menu(session.input, session.table, session.concat); break;
                case 5: print_explanations(); break;
            }
        } catch (const PrimeTableFull&) {
            out::text(fixed_text(table_full_texts));
        } catch (const std::bad_alloc&) {
            out::text(fixed_text(work_memory_texts));
        } catch (const IsolatedWorkFailed&) {
            out::text(fixed_text(work_memory_texts));
        } catch (const PrimeLimitReached&) {
            out::text(fixed_text(prime_limit_texts));
        } catch (const CommandInterrupted&) {
            out::settle_interrupted_command();
            out::text(fixed_text(interrupted_texts));
        } catch (const TablePutBack& put_back) {
            // The exception carries the extent to restore: the table goes back to that last prime
            // and count before the next dialogue can use it.
            retreat_table_to(session.table, put_back.extent.last_prime, put_back.extent.prime_count);
            out::settle_interrupted_command();
            out::text(fixed_text(interrupted_texts));
        } catch (const DialogueAbandoned&) {
            // Ctrl-C at one of the dialogue's prompts: the menu follows at once.
        }
    }
}
