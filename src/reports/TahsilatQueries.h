#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace core {
class TProgramUser;
}
namespace db {
class Connection;
class DataSet;
}  // namespace db

namespace reports {

// Visits and collections between two days ("Tahsilat Listesi"); a representative bound to
// a code sees only his customers.
db::DataSet ziyaretListesi(db::Connection& connection, const core::TProgramUser& user, const QDate& bas,
                           const QDate& bit);

// The visit row of a customer and day, as TB_ZIYARET keeps it.
struct ZiyaretKaydi {
    QString cari_kod;
    QDate tarih;
    QDateTime giristarih;
    QDateTime cikistarih;
    QString notlar;
};
std::optional<ZiyaretKaydi> gununZiyareti(db::Connection& connection, const QString& cariKod, const QDate& tarih);
// A new row is inserted; an existing one (found by customer, day and entry time, a missing
// entry time matching a missing one) gets its exit time and notes. Returns the rows written:
// 0 when the visit was deleted or its entry time changed since it was read.
int ziyaretKaydet(db::Connection& connection, const ZiyaretKaydi& ziyaret, bool yeni);

// One collection as the entry line gives it.
struct TahsilatGirisi {
    QString cariKod;
    QDate tarih;
    QString tahsilatSekli;
    QDate vade;
    double miktar = 0;
    QString notlar;
    QString kaydeden;
};
db::DataSet gununTahsilatlari(db::Connection& connection, const QString& cariKod, const QDate& tarih);
void tahsilatKaydet(db::Connection& connection, const TahsilatGirisi& giris);
void tahsilatSil(db::Connection& connection, qint64 inckeyno);

// The status bar figures of a day's collections. The average due date is empty when the
// amounts add up to zero (negative entries may cancel the others out): there is no average.
struct TahsilatOzeti {
    int belgeAdedi = 0;
    double toplam = 0;
    std::optional<QDate> ortalamaVade;
};
TahsilatOzeti tahsilatOzeti(const db::DataSet& tahsilatlar, const QDate& bugun);

}  // namespace reports
