/*
 * Builds a session around a table of the requested engine, leaving the other members at their
 * defaults.
 */
#include "shell/session.h"

Session make_session(TableEngine engine, std::int64_t literal_capacity) {
    Session session;
    session.table = make_prime_table(engine, literal_capacity);
    return session;
}
