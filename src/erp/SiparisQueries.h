#pragma once

#include "platform/db/DataSet.h"

#include <QString>

namespace db {
class Connection;
}

// The statements of the order approval: the waiting-order list, the order detail, its
// balance, grade, line deletion, total recalculation, approval, deletion and transfer mark.
namespace erp {

// "EXEC ap_BekleyenSiparis :KILIT"; the locked orders stay out when `kilitliGelmesin`.
db::DataSet bekleyenSiparisler(db::Connection& c, bool kilitliGelmesin);
// True while the order waits (onaylanmis 'H').
bool siparisBekliyor(db::Connection& c, int siparisNo);
// The ERP number the order carries already (entegre_no), empty when none.
QString siparisEntegreNo(db::Connection& c, int siparisNo);

// The header row of the detail (qrySiparis) and its lines (ap_SiparisDetayKalem).
db::DataSet siparisUst(db::Connection& c, int siparisNo);
db::DataSet siparisKalemleri(db::Connection& c, int siparisNo);

struct Bakiye {
    double borc = 0;
    double alacak = 0;
    double bakiye = 0;  // |borc - alacak|
};
Bakiye cariBakiye(db::Connection& c, const QString& cariKodu);

// The profitability grade of a net and a cost total: "A" above 30 % margin down to "H" at
// none. A net total of 0 has no margin to grade and gets "H".
QString puanHarfi(double netToplam, double alisToplam);
QString siparisPuani(db::Connection& c, int siparisNo);

// What an edit of the detail did. Only a waiting order is changed; another workstation may
// have transferred, deleted or approved it since the detail read it.
enum class Duzeltme {
    Yapildi,
    SiparisBeklemiyor,  // the order is no longer waiting: nothing changed
    SatirYok,           // the line is gone: nothing changed
    OnayVerilmis,       // accounting had approved it already: nothing changed
    Degismis,           // someone else changed what the edit would write over: nothing changed
};
// The user's message for an edit that changed nothing; empty for Yapildi.
QString duzeltmeMesaji(Duzeltme d);

// Holds a waiting order for an edit inside the caller's transaction: true when it waits, and
// no transfer can claim it until that transaction ends.
bool bekleyenSiparisiTut(db::Connection& c, int siparisNo);

// The header fields the detail lets the user change.
struct SiparisUstDuzeltme {
    QString siparisNot;
    QString sevkTipi;
    QString sevkFirma;
    QString subeKodu;
    int depoKodu = 0;
};
// The fields as the detail read them, from its header row (qrySiparis).
SiparisUstDuzeltme siparisUstAlanlari(const db::DataSet& ust);
// Writes the header fields of a waiting order that still holds `onceki` (what the detail read).
Duzeltme siparisUstKaydet(db::Connection& c, int siparisNo, const SiparisUstDuzeltme& onceki,
                          const SiparisUstDuzeltme& ust);

// Deletes a line of a waiting order and recomputes the order's totals, in one unit.
Duzeltme satirSil(db::Connection& c, int siparisNo, int inckeyno);
// Approves a waiting order whose approval is still open.
Duzeltme muhasebeOnayla(db::Connection& c, int siparisNo, const QString& onaylayan);
// Deletes (state 'S') a waiting order.
Duzeltme siparisSil(db::Connection& c, int siparisNo, const QString& onaylayan);

// The totals of an order after its lines changed.
struct SiparisToplam {
    double bruttutar = 0;
    double iskonto = 0;
    double kdv = 0;
    double genelToplam = 0;
    double genelIsk1t = 0;
    double genelIsk2t = 0;
    double genelIsk3t = 0;
};
// The product of the three general discounts, (1 - o1/100)(1 - o2/100)(1 - o3/100).
double genelIskontoCarpani(double o1, double o2, double o3);
// The general discounts' amounts on the net after the line discounts, in turn.
SiparisToplam genelIskontoTutarlari(SiparisToplam toplam, double satirIskonto, double o1, double o2, double o3);
// Recomputes a waiting order's totals from its lines and its general discounts as the
// database holds them, and writes them into the header (actAltHesap).
Duzeltme toplamlariHesapla(db::Connection& c, int siparisNo, SiparisToplam* toplam = nullptr);

// Marks the order transferred with the ERP number; returns the rows changed.
int siparisAktarildi(db::Connection& c, int siparisNo, const QString& yanit, const QString& aktaran,
                     const QString& entegreNo);
// Claims a waiting order for a transfer inside the caller's transaction: true when it was
// still waiting with no ERP number, and now belongs to this transfer until it ends.
bool siparisiAyir(db::Connection& c, int siparisNo, const QString& aktaran);
// Records the ERP number on the order, on its own, right after the ERP saved the document.
void entegreNoKaydet(db::Connection& c, int siparisNo, const QString& entegreNo);

db::DataSet plasiyerler(db::Connection& c);

}  // namespace erp
