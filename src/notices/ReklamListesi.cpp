#include "notices/ReklamListesi.h"

#include "platform/db/Connection.h"
#include "platform/web/WebAddress.h"

#include <algorithm>

namespace notices {

bool yaziTick(YaziListesi& list, int& tag, int tekrar) {
    if (list.isOpen()) list.advance();
    if (list.isOpen() && !list.eof() && !list.isEmpty()) return false;
    if (tag != 0 && tag != tekrar) {
        ++tag;
        return false;
    }
    tag = 1;
    return true;
}

ReklamDonusu::Adim ReklamDonusu::tick(ReklamListesi& list) {
    if (!list.isOpen()) {
        m_counter = 1;
        return Adim::Yukle;
    }
    list.advance();
    ++m_counter;
    if (m_counter == m_limit) {
        m_counter = 1;
        return Adim::Yukle;
    }
    return Adim::Goster;
}

void ReklamDonusu::loaded(const ReklamListesi& list) {
    if (list.count() <= 4) m_limit = 1000;
}

int sayfaSayisi(int count) {
    if (count <= 0) return 0;
    return count <= 10 ? 1 : count / 10 + 1;
}

QImage reklamResmi(const QByteArray& jpeg, const QSize& cap) {
    QImage image;
    if (jpeg.isEmpty() || !image.loadFromData(jpeg, "JPEG")) return {};
    if (image.width() > cap.width() || image.height() > cap.height())
        image = image.scaled(cap, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

void reklamYukle(db::Connection& connection, Yuzey yuzey, const std::atomic<bool>& stop, QList<ReklamSatiri>& rows) {
    const bool footer = yuzey == Yuzey::Footer;
    const QString konum = yuzey == Yuzey::BannerRight ? QStringLiteral("R") : QStringLiteral("L");
    db::Params countParams;
    QString countSql;
    if (footer) {
        countSql = QStringLiteral("SELECT Count(*) FROM TB_FOOTER WHERE BASLAMA_ZAMANI <=GETDATE() ") +
                   QStringLiteral("AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))");
    } else {
        countSql = QStringLiteral("SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() ") +
                   QStringLiteral("AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM =:KONUM");
        countParams.set(QStringLiteral("KONUM"), konum);
    }
    const int count = int(connection.query(countSql, countParams).value(0, 0).toLongLong());
    // Footer pictures fill a wide strip, banners a small box; nothing larger is kept.
    const QSize cap = footer ? QSize(2400, 120) : QSize(800, 400);
    const int pages = sayfaSayisi(count);
    for (int p = 0; p < pages && !stop.load(); ++p) {
        const db::DataSet page =
            footer ? connection.query(QStringLiteral("EXEC ap_GetFooterTr :IPOS"), {{QStringLiteral("IPOS"), p * 10}})
                   : connection.query(QStringLiteral("EXEC ap_GetBannerTr :KONUM,:IPOS"),
                                      {{QStringLiteral("KONUM"), konum}, {QStringLiteral("IPOS"), p * 10}});
        for (int r = 0; r < page.rowCount(); ++r) {
            ReklamSatiri row;
            row.inckeyno = int(page.integer(r, QStringLiteral("INCKEYNO")));
            row.resim = reklamResmi(page.value(r, QStringLiteral("RESIM")).toByteArray(), cap);
            row.aramaText = page.text(r, QStringLiteral("ARAMATEXT"));
            row.marka = page.text(r, QStringLiteral("MARKA"));
            row.link = page.text(r, QStringLiteral("LINK"));
            row.isLink = page.text(r, QStringLiteral("ISLINK"));
            rows.append(std::move(row));
        }
    }
}

void reklamSirala(QList<ReklamSatiri>& rows, Yuzey yuzey) {
    const bool footer = yuzey == Yuzey::Footer;
    std::stable_sort(rows.begin(), rows.end(), [footer](const ReklamSatiri& a, const ReklamSatiri& b) {
        return footer ? a.inckeyno > b.inckeyno : a.inckeyno < b.inckeyno;
    });
}

CiftTiklama ciftTiklama(const ReklamSatiri* row, Yuzey yuzey) {
    CiftTiklama out;
    // Banners empty the search fields in every case, the footer only after its own search.
    out.clearAfter = yuzey != Yuzey::Footer;
    if (!row) return out;
    if (row->isLink == QLatin1String("A") && (!row->aramaText.isEmpty() || !row->marka.isEmpty())) {
        out.search = true;
        out.text = row->aramaText;
        out.brand = row->marka;
    } else if (row->isLink == QLatin1String("W") && !row->link.isEmpty()) {
        // Only a web address opens: a stored file, share or script address does nothing.
        out.open = web::webAddress(row->link.left(299));
    }
    return out;
}

}  // namespace notices
