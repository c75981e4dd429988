/*
 * Computes how much of a customer's debt is overdue and offers the sum to SQL. agingTotal reads
 * the customer's rows with a nested query on the calling connection, turns them into movements and
 * passes them with today's date to overdueDebt. That function touches no database and takes the
 * day as an argument, so its result depends on its inputs alone.
 */
#include "AgingFunction.h"

#include "SqliteValues.h"

#include <QByteArray>
#include <QTime>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace db {

namespace {

void fail(sqlite3_context* ctx, sqlite3* db) { sqlite3_result_error(ctx, sqlite3_errmsg(db), -1); }

// A NULL in any of the four arguments makes the result NULL, before any query is prepared.
void agingTotal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    for (int i = 0; i < 4; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* st = nullptr;
    // Oldest due date first: the order in which the credits settle the debts.
    int rc = sqlite3_prepare_v2(db,
                                "SELECT IFNULL(VADE_TARIHI, TARIH), BORC, ALACAK FROM TBLCAHAR WHERE CARI_KOD = ?1"
                                " ORDER BY IFNULL(VADE_TARIHI, TARIH), INCKEYNO",
                                -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(ctx, db);
    sqlite3_bind_value(st, 1, argv[0]);
    QList<AccountMovement> movements;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        AccountMovement m;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        QTime time;
        parseDateTimeParts(text ? text : "", sqlite3_column_bytes(st, 0), &m.due, &time);
        m.debit = sqlite3_column_double(st, 1);
        m.credit = sqlite3_column_double(st, 2);
        movements.append(m);
    }
    // The loop also ends on an error, so the statement is released first and rc then tells a
    // complete read from a broken one.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(ctx, db);
    sqlite3_result_double(ctx, overdueDebt(movements, sqlite3_value_double(argv[1]), sqlite3_value_int(argv[2]),
                                           sqlite3_value_int(argv[3]), QDate::currentDate()));
}

}  // namespace

double overdueDebt(const QList<AccountMovement>& movements, double balance, int days, int horizonDays, QDate today) {
    QList<AccountMovement> debts;
    double credits = 0;
    for (const AccountMovement& m : movements) {
        credits += m.credit;
        if (m.debit > 0) debts.append(m);
    }
    // Sorted here too, so the result does not rely on the caller's order; debts due on the same
    // day keep the order they came in.
    std::stable_sort(debts.begin(), debts.end(),
                     [](const AccountMovement& a, const AccountMovement& b) { return a.due < b.due; });
    // With days = 30 a debt due 31 days ago counts and one due 30 days ago does not.
    const QDate newest = today.addDays(-days - 1);  // due more than `days` days ago
    const QDate oldest = today.addDays(-horizonDays);
    double overdue = 0;
    for (const AccountMovement& debt : debts) {
        const double settled = std::min(credits, debt.debit);
        credits -= settled;
        // Debts outside the window still use up credits. With days 30, horizon 365 and credits of
        // 150, a debt of 100 due 400 days ago takes 100, and a debt of 200 due 60 days ago takes
        // the other 50 and leaves 150 overdue.
        if (debt.due <= newest && debt.due >= oldest) overdue += debt.debit - settled;
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    overdue = std::clamp(overdue, 0.0, std::max(balance, 0.0));
    return std::round(overdue * 100.0) / 100.0;
}

// Not flagged deterministic, since the result changes with the table's rows and the current day.
int registerAgingFunction(sqlite3* db) {
    return sqlite3_create_function_v2(db, "af_YaslandirmaToplami", 4, SQLITE_UTF8, nullptr, agingTotal, nullptr,
                                      nullptr, nullptr);
}

}  // namespace db
