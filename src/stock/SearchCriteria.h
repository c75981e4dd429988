#pragma once

#include "platform/db/PositionalExec.h"

#include <QString>
#include <array>

namespace core {
class TProgramUser;
}

namespace stock {

// What the search panel holds when "Bul" is pressed, read from its controls. A list
// criterion keeps its item index (-1 = none), the selected item's value and its display text.
struct ListChoice {
    int index = -1;
    QString value;
    QString text;
};

struct SearchCriteria {
    QString hizli;         // edtHizliArama
    QString marka;         // cmbMarka
    QString aracMarka;     // cmbAracMarka
    QString aracModel;     // cmbModel
    ListChoice ana;        // cmbAna (item 0 is the blank design item)
    ListChoice alt1;       // cmbAlt1
    ListChoice alt2;       // cmbAlt2
    ListChoice durum;      // cmbDurum
    bool kmp = false;      // chkKmp
    bool yeni = false;     // chkYeni
    bool ldYedek = false;  // chkLDYedek
    QString muadil;        // edtMuadil
    QString tamamlayici;   // edtTamamlayici
    QString orjinalKodu;   // edtOrjinalKodu
    QString grupKodu;      // edtGrupKodu
};

// A criterion's text as typed or pasted, without control characters: a NUL or an escape is
// no search text, a tab or a line break parts words like a blank.
QString typedText(const QString& text);

// The group values the search procedure receives, after the company's own mapping.
struct GroupValues {
    QString anaGrup;
    QString altGrup1;
    QString altGrup2;
};
GroupValues groupValues(const SearchCriteria& criteria, const QString& companyBr);

// The search call: "EXEC " + procedure + " :METIN,:MARKA,...,:ISPLASIYER" with every value
// bound (empty texts stay empty texts).
db::PositionalExec listeCall(const QString& procedure, const SearchCriteria& criteria, const core::TProgramUser& user,
                             const QString& companyBr);

// vrtkontrol: at least one criterion is set.
bool vrtkontrol(const SearchCriteria& criteria);

// The criteria as the search log keeps them ("[Hızlı Arama]->{FILTRE} ...").
QString criteriaSummary(const SearchCriteria& criteria);

// The message of a search that found nothing; empty when none is shown.
QString notFoundMessage(const SearchCriteria& criteria);

// One saved search (a slot of the history).
struct TArama {
    QString Hizli;
    bool Kmp = false;
    bool Yeni = false;
    int StokDurumu = -1;
    QString Tedarikci;
    QString AracMarka;
    QString AracModel;
    QString OrjinalKodu;
    QString GrupKodu;

    bool operator==(const TArama&) const = default;
};
TArama toTArama(const SearchCriteria& criteria);

// The last 21 searches: slot 20 the newest, slot 0 the oldest, and a cursor that "<" walks
// back with, wrapping from 0 to 20.
class SearchHistory {
public:
    static constexpr int kSlots = 21;

    void save(const TArama& search);
    // btnOncekiClick: moves the cursor back and returns the slot it lands on.
    const TArama& stepBack();
    void resetCursor() { m_cursor = 0; }
    int cursor() const { return m_cursor; }
    const TArama& slot(int i) const { return m_slots.at(i); }

private:
    std::array<TArama, kSlots> m_slots{};
    int m_cursor = 0;
};

}  // namespace stock
