#pragma once

#include <QDate>
#include <QList>

struct sqlite3;

namespace db {

// One movement of a customer's account (TBLCAHAR): a debt (BORC) or a credit (ALACAK),
// due on its due date, or on its date when it has none.
struct AccountMovement {
    QDate due;
    double debit = 0;
    double credit = 0;
};

// The overdue part of a customer's debt. The customer's credits settle the debts first in,
// first out: the oldest due date first, whatever the credit's own date. Of what is left
// unpaid, the debts due more than `days` days before `today` and not more than
// `horizonDays` days before it are overdue; the sum is kept between 0 and the balance, and
// rounded to the cent.
double overdueDebt(const QList<AccountMovement>& movements, double balance, int days, int horizonDays, QDate today);

// Registers af_YaslandirmaToplami(customer code, balance, days, horizon days): overdueDebt
// over the customer's TBLCAHAR rows, read on the connection that runs the statement.
int registerAgingFunction(sqlite3* db);

}  // namespace db
