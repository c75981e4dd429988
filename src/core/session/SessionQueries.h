#pragma once

#include <QString>
#include <optional>

namespace db { class Connection; }

namespace core {

class TProgramUser;

// The small reads and writes of the frame and the session windows, kept out of the widgets.

// The password digest stored for the user: representatives and office users in
// tb_plasiyer, customers in the column of their terminal in tb_carisabit. Empty when the
// server has no such row. Throws db::DbError.
std::optional<QString> storedPasswordDigest(db::Connection& connection, const TProgramUser& user);
void storePasswordDigest(db::Connection& connection, const TProgramUser& user, const QString& digest);

// The representative contact box (TB_PLSKAYIT).
struct RepresentativeContact {
    QString name;
    QString mobile;
    QString email;
};
std::optional<RepresentativeContact> representativeContact(db::Connection& connection, const QString& code);

// The switches that put the program out of use for customers or representatives.
struct PassiveProgram {
    bool customers = false;
    bool representatives = false;
    QString message;
};
std::optional<PassiveProgram> passiveProgram(db::Connection& connection);

// The message of a customer's lock ("B" invoices, "C" everything); empty when not locked.
QString kilitMesaji(const TProgramUser& user);

// Customers of a linked-account group (AyniCari); an empty group has none.
int bagliCariSayisi(db::Connection& connection, const QString& ayniCari);

// The program version the server asks for (first settings row; empty without one).
QString requiredVersion(db::Connection& connection);

}  // namespace core
