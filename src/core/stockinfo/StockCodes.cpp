/*
 * Turns raw code values from stock rows into a picture marker and a hint text for display. The
 * marker and hint functions work in pairs that read the value the same way, so a change to one
 * side usually needs the same change in the other. Stock states and purchase icons are looked up
 * in constant tables, while equivalents, campaigns and complements are decided by direct
 * comparison. An unrecognised value ends as Marker::None or an empty hint, not as an error.
 */
#include "core/stockinfo/StockCodes.h"

namespace core {

namespace {

// Brings numbers and text to one form: the integer 1 and the text " 1 " both become "1". A null
// value becomes an empty string, which matches none of the codes.
QString code(const QVariant& value) { return value.toString().trimmed(); }

}  // namespace

const QList<StockStatus>& stockStatuses() {
    // Built on the first call and kept until the program ends, so pointers into it stay valid. The
    // criterion cannot be derived from the position: "3ARA" stands fourth but carries "S6", and
    // "4SU" stands sixth with "S4".
    static const QList<StockStatus> statuses = {
        {QStringLiteral("1VAR"), QStringLiteral("Stok Var"), QStringLiteral("Stok Var"), QStringLiteral("S1"),
         ui::Marker::InStock},
        {QStringLiteral("2KRT"), QStringLiteral("Stok Kritik Miktarda"), QStringLiteral("Kritik Miktar"),
         QStringLiteral("S2"), ui::Marker::Critical},
        {QStringLiteral("3YOL"), QStringLiteral("Stok Tedarik Sürecinde"), QStringLiteral("Tedarik Sürecinde"),
         QStringLiteral("S3"), ui::Marker::BeingSupplied},
        {QStringLiteral("3ARA"), QString(), kArayinizCaption, QStringLiteral("S6"), ui::Marker::CallUs},
        {QStringLiteral("3MAL"), QStringLiteral("Mal Kabul Aşamasında."), QString(), QStringLiteral("S7"),
         ui::Marker::GoodsReceipt},
        {QStringLiteral("4SU"), QStringLiteral("Sipariş Üzerine Getirtilir."), QStringLiteral("Sipariş İle"),
         QStringLiteral("S4"), ui::Marker::OnOrder},
        {QStringLiteral("5YOK"), QStringLiteral("Stok Yok"), QStringLiteral("Stok Yok"), QStringLiteral("S5"),
         ui::Marker::OutOfStock},
    };
    return statuses;
}

const StockStatus* stockStatus(const QString& value) {
    const QString c = value.trimmed();
    // The comparison is exact and case-sensitive, so "1var" finds nothing.
    for (const StockStatus& s : stockStatuses())
        if (s.code == c) return &s;
    return nullptr;
}

ui::Marker stockStatusMarker(const QVariant& value) {
    const StockStatus* s = stockStatus(code(value));
    return s ? s->marker : ui::Marker::None;
}

ui::Marker stockCriterionMarker(const QString& criterion) {
    // Unlike the state codes, the criterion is compared untrimmed: "S6" gives CallUs, " S6" gives
    // None.
    for (const StockStatus& s : stockStatuses())
        if (s.criterion == criterion) return s.marker;
    return ui::Marker::None;
}

QString stockStatusHint(const QVariant& value, const QString& arayiniz) {
    const StockStatus* s = stockStatus(code(value));
    if (!s) return {};
    // "3ARA" is recognised by its marker because its table hint is empty; the caller's text takes
    // that place.
    return s->marker == ui::Marker::CallUs ? arayiniz : s->hint;
}

namespace {

struct StokIcon {
    const char* value;
    const char* hint;
    ui::Marker marker;
};
const StokIcon kStokIcons[] = {
    {"1", "Bu sene almış", ui::Marker::BoughtThisYear},
    {"2", "Geçen sene almış", ui::Marker::BoughtLastYear},
    {"3", "Sepette var", ui::Marker::InBasket},
    {"12", "Bu Sene ve geçen sene almış", ui::Marker::BoughtBothYears},
    {"13", "Bu Sene almış ve sepette var", ui::Marker::BoughtThisYearInBasket},
    {"23", "Geçen Sene almış ve sepette var", ui::Marker::BoughtLastYearInBasket},
    {"123", "Bu Sene, geçen sene almış ve sepette var", ui::Marker::BoughtBothYearsInBasket},
};

const StokIcon* stokIcon(const QVariant& value) {
    // The whole text must match, so the digits count only in ascending order: "13" is found, "31"
    // is not.
    const QString c = code(value);
    for (const StokIcon& s : kStokIcons)
        if (c == QLatin1String(s.value)) return &s;
    return nullptr;
}

}  // namespace

ui::Marker stokIconMarker(const QVariant& value) {
    const StokIcon* s = stokIcon(value);
    return s ? s->marker : ui::Marker::None;
}

QString stokIconHint(const QVariant& value) {
    const StokIcon* s = stokIcon(value);
    // The hints hold Turkish letters as UTF-8 bytes, so they need fromUtf8; the plain digits in
    // value do not.
    return s ? QString::fromUtf8(s->hint) : QString();
}

ui::Marker muadilMarker(const QVariant& value, bool muadilVarYok) {
    const QString c = code(value);
    // With muadilVarYok false, "1" and "2" both give Equivalent; with it true, "2" gives
    // EquivalentOutOfStock.
    if (c == QLatin1String("1")) return muadilVarYok ? ui::Marker::EquivalentInStock : ui::Marker::Equivalent;
    if (c == QLatin1String("2")) return muadilVarYok ? ui::Marker::EquivalentOutOfStock : ui::Marker::Equivalent;
    return ui::Marker::None;
}

QString muadilHint(const QVariant& value, bool muadilVarYok) {
    const QString c = code(value);
    if (c != QLatin1String("1") && c != QLatin1String("2")) return {};
    if (!muadilVarYok) return QStringLiteral("Muadili var");
    return c == QLatin1String("1") ? QStringLiteral("Muadili var, stokta mevcut")
                                   : QStringLiteral("Muadili var, stokta mevcut değil");
}

bool isAboveZero(const QVariant& value) {
    bool ok = false;
    // Text is converted too: "2.5" counts, while "abc" fails the conversion and is refused through
    // ok.
    const double v = value.toDouble(&ok);
    return ok && v > 0;
}

// Compares text, not truth: 2 is not set, and a bool variant reads as "true" and does not match
// either.
bool isSetFlag(const QVariant& value) { return code(value) == QLatin1String("1"); }

ui::Marker tamamlayiciMarker(const QVariant& value) {
    return isAboveZero(value) ? ui::Marker::Complement : ui::Marker::None;
}

QString tamamlayiciHint(const QVariant& value) {
    return isAboveZero(value) ? QStringLiteral("Tamamlayıcısı var") : QString();
}

ui::Marker kampanyaMarker(const QVariant& value) {
    const QString c = code(value);
    if (c == QLatin1String("1")) return ui::Marker::NetPriceCampaign;
    if (c == QLatin1String("2")) return ui::Marker::PercentCampaign;
    return ui::Marker::None;
}

QString kampanyaHint(const QVariant& value) {
    const QString c = code(value);
    if (c == QLatin1String("1")) return QStringLiteral("Net Fiyat Kampanyası");
    if (c == QLatin1String("2")) return QStringLiteral("Yüzde Kampanyası");
    return {};
}

}  // namespace core
