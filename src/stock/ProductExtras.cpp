#include "stock/ProductExtras.h"

#include "core/util/TextCodes.h"
#include "platform/db/Connection.h"
#include "platform/web/WebAddress.h"

#include <QBuffer>
#include <QImageReader>
#include <stdexcept>

namespace stock {

db::DataSet stokResimleri(db::Connection& connection, const QString& kod) {
    return connection.query(
        QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD"),
        {{QStringLiteral("KOD"), kod}});
}

QByteArray pictureFormat(const QString& uzanti) {
    const QString u = uzanti.trimmed().toUpper();
    if (u == QLatin1String("BMP")) return "bmp";
    if (u == QLatin1String("JPG")) return "jpeg";
    if (u == QLatin1String("PNG")) return "png";
    if (u == QLatin1String("GIF")) return "gif";
    return {};
}

DecodedPicture decodePicture(const QString& uzanti, const QByteArray& bytes) {
    DecodedPicture out;
    const QByteArray format = pictureFormat(uzanti);
    if (format.isEmpty()) return out;
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Only the named format: a PNG stored as ".jpg" is a decoding error, not a PNG.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(int(maxPicturePixels * 4 / (1024 * 1024)) + 1);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > maxPicturePixels)
        throw std::runtime_error(
            QStringLiteral("Resim çok büyük: %1 x %2").arg(size.width()).arg(size.height()).toStdString());
    const bool many = reader.supportsAnimation() && reader.imageCount() > 1;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw std::runtime_error(
            QStringLiteral("Resim %1 olarak okunamadı: %2").arg(uzanti, reader.errorString()).toStdString());
    out.image = image;
    out.animated = many;
    out.format = format;
    return out;
}

db::DataSet oemNumaralari(db::Connection& connection, const QString& stokKodu) {
    return connection.query(QStringLiteral("exec ap_GetStokOEM :STOKKODU"),
                            {{QStringLiteral("STOKKODU"), TurkceDonustur(stokKodu)}});
}

db::DataSet katalogListesi(db::Connection& connection) {
    return connection.query(QStringLiteral("EXEC ap_KatalogListesi"));
}

QUrl katalogAdresi(const QString& katalogadres) {
    const QString text = katalogadres.trimmed();
    if (text.isEmpty()) return {};
    // Tolerant: blanks and letters outside ASCII are encoded (UTF-8), "/?#&=" stay.
    const QUrl url = QUrl::fromEncoded(QUrl(text, QUrl::TolerantMode).toEncoded(), QUrl::StrictMode);
    return web::isWebAddress(url) ? url : QUrl();
}

db::DataSet tamamlayiciGruplari(db::Connection& connection, const QString& stokKodu) {
    return connection.query(QStringLiteral("select * from vw_tamamlayici_grupstok where stok_kodu=:stok_kodu"),
                            {{QStringLiteral("stok_kodu"), stokKodu}});
}

QStringList tamamlayiciUyeleri(db::Connection& connection, int tamamlayiciId) {
    const db::DataSet rows =
        connection.query(QStringLiteral("select stok_kodu from tb_tamamlayici_urundetay where tamamlayici_id=:id"),
                         {{QStringLiteral("id"), tamamlayiciId}});
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i) out << rows.text(i, 0);
    return out;
}

QString tamamlayiciListesi(const QStringList& stokKodlari) {
    if (stokKodlari.isEmpty()) return {};
    QStringList quoted;
    // Plain quotes (not N'...'): the search procedure parses this list text.
    for (const QString& kod : stokKodlari)
        quoted << QLatin1Char('\'') + TurkceDonustur(kod).replace(QLatin1Char('\''), QStringLiteral("''")) +
                      QLatin1Char('\'');
    return QStringLiteral(" (") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

}  // namespace stock
