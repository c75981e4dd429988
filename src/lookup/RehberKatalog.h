#pragma once

#include "platform/db/Params.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lookup {

// The kinds of lookup; callers name one of them.
enum TRehberListType {
    rbCari,
    rbStok,
    rbPlsAcikSepet,
    rbTumAcikSepet,
    rbMusteriAcikSepet,
    rbBekleyenSip,
    rbMusteriSiparis,
    rbMuadil,
    rbTamamlayici,
    rbMusteri,
    rbMarka,
};

// One searchable column: its filter field and grid column are both named after the field.
struct TRehberKolon {
    QString field;
    QString caption;
    int width = 0;  // grid column width in pixels
};

// How the dialog is set up for one kind.
struct TRehberTanim {
    QString title;
    QString tableName;  // source and fixed condition, ending in "where 1=1"
    QList<TRehberKolon> columns;
    QString returnField;
    QString sortField;         // empty: no ORDER BY
    QString focusControlName;  // empty: no filter field focused on opening
    int width = 0;             // dialog width in pixels
};

const TRehberTanim& rehberTanim(TRehberListType kind);

// A search statement and the values of its filter parameters.
struct RehberSorgu {
    QString sql;
    db::Params params;
};

// The statement of one "Bul": every column selected; one LIKE line per filled filter
// (filters[i] is the text typed for columns[i], bound as :F<i+1>, its '%' and '_' kept as
// wildcards and '[' taken literally); then the restriction text as one line, with the
// values it names bound, and the sort.
RehberSorgu rehberSorgu(const QString& tableName, const QList<TRehberKolon>& columns, const QStringList& filters,
                        const QString& kisit, const QString& sortField, const db::Params& kisitParams = {});

// Restriction items with the values they bind (names that no filter field takes).
struct RehberKisit {
    QStringList items;
    db::Params params;
};

// Restrictions that carry a user value, for the customer-change lookups: the same-account
// group as a quoted literal; the representative's typed login code bound as a parameter.
QString rehberKisitAyniCari(const QString& ayniCari);
RehberKisit rehberKisitPlasiyer(const QString& kullaniciKodu);

}  // namespace lookup
