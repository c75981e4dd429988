/*
 * Turns an error's details into text: an HTML page as a list of lines, a local date and time, and
 * the readable class name of an exception. The report window fills a HataRaporBilgisi from its
 * fields and gets the page back, while the handler uses the other two functions for its log line.
 * Nothing here keeps state or touches a file.
 */
#include "core/errors/HataRaporu.h"

#include <QLocale>
#include <exception>
#include <typeinfo>

#if defined(__GNUG__)
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#endif

namespace core {

namespace {
QString e(const QString& value) { return value.toHtmlEscaped(); }
}  // namespace

// The order of the entries is the layout: a label's cell stands right before its value. Row and
// cell end tags are left out, which HTML allows, so the next opening tag ends the cell before it.
// In the last rows the label entry also opens the value's cell, and the value follows as an entry
// of its own.
QStringList HataRaporuSatirlari(const HataRaporBilgisi& b) {
    const QString deger = QStringLiteral("<TD Style=\"Color: Navy;\"><b>");
    return {
        QStringLiteral("<html>"),
        QStringLiteral("<Title>Hata Bildirim Raporu</Title>"),
        QStringLiteral("<Body style=\"font-family: verdana;\">"),
        QStringLiteral("<Center>"),
        QStringLiteral("<H4>Velmar Yazılım"),
        QStringLiteral("<br>Hata Bildirim Raporu<br><H4>"),
        QStringLiteral("<HR Style=\"Color: Red;\">"),
        QStringLiteral("<Table Width=\"100%\">"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Program Türü"),
        deger + e(b.company) + QStringLiteral(" Müşteri Tesvira<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Hata Alan Müşteri<b>"),
        deger + e(b.cariKodu) + QStringLiteral(" - ") + e(b.cariIsim) + QStringLiteral("<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Program Versiyonu"),
        deger + e(b.versiyon) + QStringLiteral("<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Tarih"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><B>") + e(b.zaman),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Başlık<TD>"),
        e(b.baslik),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Sınf Adı<TD>"),
        e(b.sinifAdi),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Hatayı oluşturan<TD>"),
        e(b.gonderen),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Hata açıklaması<TD>"),
        e(b.aciklama),
        QStringLiteral("</Table>"),
        QStringLiteral("<BR><HR Style=\"Color: navy;\"> "),
        QStringLiteral("</Center>"),
        QStringLiteral("</Body>"),
        QStringLiteral("</html>"),
    };
}

// The format follows the machine's regional settings, so the text is for reading and not for
// parsing or sorting.
QString tarihSaatMetni(const QDateTime& zaman) {
    const QLocale locale = QLocale::system();
    return locale.toString(zaman.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(zaman.time(), QLocale::LongFormat);
}

QString hataSinifAdi(const std::exception& error) {
    // Through a reference to a polymorphic class, typeid gives the class actually thrown, not
    // std::exception.
    const char* raw = typeid(error).name();
#if defined(__GNUG__)
    int status = 0;
    // The demangler returns a buffer from malloc, hence std::free as the deleter. "N2db7DbErrorE"
    // comes out as "db::DbError".
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled) return QString::fromUtf8(demangled.get());
#endif
    // Reached where there is no demangler or where it failed. "class db::DbError" loses its first
    // six characters and becomes "db::DbError".
    QString name = QString::fromUtf8(raw);
    // MSVC writes "class db::DbError".
    for (const char* prefix : {"class ", "struct "})
        if (name.startsWith(QLatin1String(prefix))) name.remove(0, int(qstrlen(prefix)));
    return name;
}

}  // namespace core
