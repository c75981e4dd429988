#include "stock/SearchCriteria.h"

#include "core/session/TProgramUser.h"

namespace stock {

namespace {

QString selectedValue(const ListChoice& choice) { return choice.index < 0 ? QString() : choice.value; }

// Texts of the bound parameters are never null: the procedures compare with ''.
QString text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

}  // namespace

QString typedText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control)
            out += c;
        else if (c.isSpace())
            out += QLatin1Char(' ');
    }
    return out;
}

// A main group value of "12" is sent as "12%", a prefix pattern. The sub-groups go out as they
// are, and the company branches then overwrite some of these values.
GroupValues groupValues(const SearchCriteria& c, const QString& companyBr) {
    GroupValues g;
    // Item 0 of the main group is the blank design item.
    if (c.ana.index > 0) g.anaGrup = c.ana.value + QLatin1Char('%');
    g.altGrup1 = selectedValue(c.alt1);
    g.altGrup2 = selectedValue(c.alt2);
    // Here the sub-group parameters double as flags: the spare check box and any text in the group
    // code each replace a selection with "E", independently of one another.
    if (companyBr == QLatin1String("Dorvik")) {
        if (c.ldYedek) g.altGrup1 = QStringLiteral("E");
        if (!c.grupKodu.isEmpty()) g.altGrup2 = QStringLiteral("E");
    } else if (companyBr == QLatin1String("Ostra") || companyBr == QLatin1String("Pemrun")) {
        // These companies send the two typed codes in place of the groups, without the "%"; the
        // second sub-group keeps its selection.
        g.anaGrup = c.orjinalKodu;
        g.altGrup1 = c.grupKodu;
    }
    return g;
}

// The values are bound by position, so the order of the arg calls has to match the procedure's
// parameters.
db::PositionalExec listeCall(const QString& procedure, const SearchCriteria& c, const core::TProgramUser& user,
                             const QString& companyBr) {
    const GroupValues g = groupValues(c, companyBr);
    db::PositionalExec call(procedure);
    call.arg(QStringLiteral("METIN"), text(c.hizli))
        .arg(QStringLiteral("MARKA"), text(c.marka))
        .arg(QStringLiteral("CARIKOD"), text(user.CariKodu))
        .arg(QStringLiteral("ANAGRUP"), text(g.anaGrup))
        .arg(QStringLiteral("ALTGRUP1"), text(g.altGrup1))
        .arg(QStringLiteral("ALTGRUP2"), text(g.altGrup2))
        .arg(QStringLiteral("ARACMARKA"), text(c.aracMarka))
        .arg(QStringLiteral("ARACMODEL"), text(c.aracModel))
        .arg(QStringLiteral("MUADIL"), text(c.muadil))
        .arg(QStringLiteral("TAMAMLAYICI"), text(c.tamamlayici))
        .arg(QStringLiteral("STOKDURUM"), text(selectedValue(c.durum)))
        .arg(QStringLiteral("KMP"), c.kmp)
        .arg(QStringLiteral("YENI"), c.yeni)
        .arg(QStringLiteral("ISPLASIYER"), user.isPlasiyer());
    return call;
}

bool vrtkontrol(const SearchCriteria& c) {
    // The lists count by their text here, so the blank item of the main group is no criterion.
    for (const QString* s : {&c.hizli, &c.ana.text, &c.alt1.text, &c.alt2.text, &c.marka, &c.aracModel, &c.grupKodu,
                             &c.orjinalKodu, &c.aracMarka, &c.muadil, &c.tamamlayici})
        if (!s->isEmpty()) return true;
    // The blank first stock-state item counts: it asks for " ".
    return c.durum.index != -1 || c.kmp || c.yeni || c.ldYedek;
}

QString criteriaSummary(const SearchCriteria& c) {
    QString out;
    // The label brings the opening brace and this adds the closing one: the quick text FILTRE
    // gives "[Hızlı Arama]->{FILTRE} ".
    auto add = [&out](const char* label, const QString& value) {
        if (!value.isEmpty()) out += QString::fromUtf8(label) + value + QStringLiteral("} ");
    };
    add("[Hızlı Arama]->{", c.hizli);
    add("[Araç Marka]->{", c.aracMarka);
    add("[Araç Model]->{", c.aracModel);
    if (c.durum.index > 0) add("[Stok Durumu]->{", c.durum.text);
    add("[Tedarikçi]->{", c.marka);
    add("[Ana Ürün Grubu]->{", c.ana.text);
    add("[Alt Ürün Grubu 1]->{", c.alt1.text);
    add("[Alt Ürün Grubu 2]->{", c.alt2.text);
    if (c.kmp) out += QStringLiteral("[Kampanya]->{x} ");
    if (c.yeni) out += QStringLiteral("[Yeni]->{x} ");
    add("[Muadil]->{", c.muadil);
    add("[Orjinal Kodu]->{", c.orjinalKodu);
    add("[Grup Kodu]->{", c.grupKodu);
    return out;
}

// Names only the brand, the two flags and the quick text, so a search made by other criteria alone
// gives an empty string.
QString notFoundMessage(const SearchCriteria& c) {
    QString out;
    if (!c.marka.isEmpty()) out = c.marka + QStringLiteral(" Markalı ");
    if (c.kmp) out += QStringLiteral(" Kampanyalı ");
    if (c.yeni) out += QStringLiteral(" Yeni ");
    if (!c.hizli.isEmpty()) out += QStringLiteral(" ") + c.hizli + QStringLiteral(" aramalı ");
    if (!out.isEmpty()) out += QStringLiteral(" ürün bulunamadı.. ");
    return out;
}

// Filled by position: a new TArama field needs its value at the same place here, as neighbouring
// strings would swap unnoticed.
TArama toTArama(const SearchCriteria& c) {
    return {c.hizli, c.kmp, c.yeni, c.durum.index, c.marka, c.aracMarka, c.aracModel, c.orjinalKodu, c.grupKodu};
}

// Moves each entry one slot down, which drops slot 0, and puts the new one last.
void SearchHistory::save(const TArama& search) {
    for (int i = 0; i < kSlots - 1; ++i) m_slots[i] = m_slots[i + 1];
    m_slots[kSlots - 1] = search;
}

// From the reset position 0 the first step lands on slot 20, the newest, and the next on 19. Slots
// never filled hold a default TArama.
const TArama& SearchHistory::stepBack() {
    m_cursor = m_cursor == 0 ? kSlots - 1 : m_cursor - 1;
    return m_slots.at(m_cursor);
}

}  // namespace stock
