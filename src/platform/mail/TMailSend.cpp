/*
 * Builds one HTML mail in memory and sends it to an SMTP server through libcurl. SendMesaj splits
 * and checks the addresses and the server, lets mailMesaji assemble the headers and the base64
 * body, then blocks in curl_easy_perform while readUpload feeds the finished message out piece by
 * piece. The small helpers turn Unicode text into bytes that fit a header or the body. libcurl
 * works on locals of SendMesaj, so they have to outlive the transfer and are freed and wiped only
 * after it.
 */
#include "platform/mail/TMailSend.h"

#include "platform/net/Curl.h"
#include "platform/text/CodePage1254.h"
#include "platform/crypto/SecretBox.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <mutex>
#include <sodium.h>

namespace mail {

namespace {

constexpr long kConnectTimeoutMs = 10000;
constexpr long kTotalTimeoutMs = 60000;
constexpr const char* kCharset = "iso-8859-9";

// The iso-8859-9 byte of a character, or -1. It is code page 1254 without 0x80..0x9F.
int latin5Byte(char32_t c) {
    const int b = codepage::codePage1254Byte(c);
    // The range 0x80..0x9F is cut out because iso-8859-9 has control codes there: the euro sign is
    // 0x80 in code page 1254 and gives -1 here.
    return (b >= 0 && (b < 0x80 || b >= 0xA0)) ? b : -1;
}

bool latin5Only(const QString& text) {
    for (char32_t c : text.toUcs4())
        if (latin5Byte(c) < 0) return false;
    return true;
}

// Header values never carry line breaks or other controls: they would start new headers.
QString headerText(const QString& text) {
    QString out;
    for (QChar c : text) out += (c.unicode() < 0x20 || c.unicode() == 0x7F) ? QLatin1Char(' ') : c;
    // simplified() also trims the ends and shrinks the blanks left by the loop, so "a\r\nb" ends
    // up as "a b".
    return out.simplified();
}

bool plainAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

// RFC 2047 encoded words, each at most 75 characters, folded onto continuation lines.
QByteArray encodedWords(const QString& text) {
    // One charset serves the whole text: a single character outside iso-8859-9 moves all the words
    // to utf-8.
    const bool latin5 = latin5Only(text);
    const QByteArray prefix = QByteArray("=?") + (latin5 ? kCharset : "utf-8") + "?B?";
    // Base64 turns 3 bytes into 4 characters, so the room is rounded down to whole groups. The
    // iso-8859-9 prefix has 15 characters: (75 - 15 - 2) / 4 * 3 = 42 bytes, which encode to 56
    // characters and a word of 73.
    const int maxBytes = (75 - int(prefix.size()) - 2) / 4 * 3;
    QList<QByteArray> chunks(1);
    for (char32_t c : text.toUcs4()) {
        QByteArray bytes;
        if (latin5)
            bytes.append(char(latin5Byte(c)));
        else
            bytes = QString::fromUcs4(&c, 1).toUtf8();
        // Chunks break only between whole characters, so a multi-byte utf-8 sequence is never
        // split over two encoded words, each of which is decoded by itself.
        if (chunks.last().size() + bytes.size() > maxBytes) chunks.append(QByteArray());
        chunks.last().append(bytes);
    }
    QByteArray out;
    for (const QByteArray& chunk : chunks) {
        if (!out.isEmpty()) out += "\r\n ";
        out += prefix + chunk.toBase64() + "?=";
    }
    return out;
}

QByteArray subjectHeader(const QString& subject) {
    const QString text = headerText(subject);
    return plainAscii(text) ? text.toLatin1() : encodedWords(text);
}

QByteArray displayName(const QString& name) {
    const QString text = headerText(name);
    if (text.isEmpty()) return {};
    // Encoded words are not recognised inside a quoted string, so they go out without quotes. The
    // trailing blank separates them from the '<' that follows.
    if (!plainAscii(text)) return encodedWords(text) + ' ';
    QString quoted = text;
    // Backslashes are doubled first; the other way round, the ones added before quotes would be
    // doubled too.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + quoted.toLatin1() + "\" ";
}

// An address fit for the envelope and the headers: no blanks, controls or angle brackets.
bool validAddress(const QString& address) {
    static const QRegularExpression pattern(QStringLiteral("^[^\\s<>()\\[\\],;:\"\\\\]+@[^\\s<>()\\[\\],;:\"\\\\@]+$"));
    return pattern.match(address).hasMatch();
}

// The lines count as HTML already: '<' and '&' pass unchanged, so plain text must be escaped by
// the caller. The euro sign, which the charset lacks, becomes "&#8364;".
QByteArray htmlBody(const QStringList& lines) {
    QByteArray out;
    for (char32_t c : lines.join(QStringLiteral("\r\n")).toUcs4()) {
        const int b = latin5Byte(c);
        if (b >= 0)
            out.append(char(b));
        else
            out.append("&#" + QByteArray::number(uint(c)) + ';');
    }
    return out;
}

QByteArray wrapped(const QByteArray& base64) {
    QByteArray out;
    // MIME limits encoded lines to 76 characters; 100 characters give one line of 76 and one of
    // 24.
    for (qsizetype i = 0; i < base64.size(); i += 76) out += base64.mid(i, 76) + "\r\n";
    return out;
}

// The message and how far libcurl has read it; position runs from 0 to data.size().
struct Upload {
    QByteArray data;
    qsizetype position = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const size_t left = size_t(upload->data.size() - upload->position);
    // Never copies more than the buffer holds or the message has left. Once all is read this gives
    // 0, which libcurl takes as the end of the upload.
    const size_t n = std::min(left, size * count);
    memcpy(buffer, upload->data.constData() + upload->position, n);
    upload->position += qsizetype(n);
    return n;
}

// Zeroes before clear(), which lets go of the buffer. Only this array's own bytes are reached:
// data() detaches from a shared buffer, so a copy held elsewhere keeps its content.
void wipeBytes(QByteArray& bytes) {
    if (!bytes.isEmpty()) sodium_memzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

}  // namespace

QByteArray mailMesaji(const QString& senderName, const QString& senderAddress,
                      const QStringList& recipients, const QString& subject, const QStringList& lines) {
    const QString domain = senderAddress.section(QLatin1Char('@'), 1);
    QByteArray m;
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    // Addresses are inserted without encoding or checks. SendMesaj validates them beforehand, and
    // any other caller has to do the same.
    m += "From: " + displayName(senderName) + '<' + senderAddress.toLatin1() + ">\r\n";
    QByteArrayList to;
    for (const QString& r : recipients) to.append('<' + r.toLatin1() + '>');
    m += "To: " + to.join(", ") + "\r\n";
    m += "Subject: " + subjectHeader(subject) + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
         (domain.isEmpty() ? QByteArray("tesvira") : domain.toLatin1()) + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += QByteArray("Content-Type: text/html; charset=") + kCharset + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "\r\n";
    m += wrapped(htmlBody(lines).toBase64());
    return m;
}

TMailSend::TMailSend(QString host, QString senderName, QString password, QString userName, int port,
                     bool requireTls)
    : m_host(std::move(host)), m_senderName(std::move(senderName)), m_password(std::move(password)),
      m_userName(std::move(userName)), m_port(port), m_requireTls(requireTls) {}

TMailSend::~TMailSend() { crypto::wipe(m_password); }

bool TMailSend::SendMesaj(const QString& recipients, const QString& subject, const QStringList& lines) {
    m_lastError.clear();
    QStringList to;
    // Blank parts are dropped, so "a; ,b" gives just a and b.
    for (const QString& part : recipients.split(QRegularExpression(QStringLiteral("[,;]"))))
        if (!part.trimmed().isEmpty()) to.append(part.trimmed());
    const QString from = m_userName.trimmed();
    // One bad address stops the whole send before the server is contacted; there is no partial
    // delivery to the good ones.
    bool addressesValid = !to.isEmpty() && validAddress(from);
    for (const QString& r : to) addressesValid = addressesValid && validAddress(r);
    if (!addressesValid) {
        m_lastError = QStringLiteral("invalid sender or recipient address");
        return false;
    }

    QUrl url;
    url.setScheme(QStringLiteral("smtp"));
    url.setHost(m_host.trimmed(), QUrl::StrictMode);
    url.setPort(m_port);
    // The port is checked on m_port itself because QUrl accepts -1 as "no port given".
    if (!url.isValid() || url.host().isEmpty() || m_port <= 0 || m_port > 65535) {
        m_lastError = QStringLiteral("invalid mail server");
        return false;
    }

    CURL* curl = net::newCurlHandle();
    if (!curl) {
        m_lastError = QStringLiteral("no SMTP client");
        return false;
    }

    Upload upload{mailMesaji(m_senderName, from, to, subject, lines)};
    const QByteArray target = url.toEncoded();
    const QByteArray mailFrom = '<' + from.toLatin1() + '>';
    // libcurl does not copy this list, so it is freed only after the transfer.
    curl_slist* rcpt = nullptr;
    for (const QString& r : to) rcpt = curl_slist_append(rcpt, ('<' + r.toLatin1() + '>').constData());
    QByteArray user = m_userName.toUtf8();
    QByteArray password = m_password.toUtf8();
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, target.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    // The smtp scheme starts unencrypted and upgrades with STARTTLS. CURLUSESSL_ALL makes the
    // transfer fail if that is impossible, CURLUSESSL_TRY goes on without it.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(m_requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!user.isEmpty()) {
        // AUTH runs when the server offers it.
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mailFrom.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode rc = curl_easy_perform(curl);
    // The buffer starts zeroed, so an empty first byte means libcurl left no detail and the
    // general text for the code is used.
    if (rc != CURLE_OK)
        m_lastError = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc));

    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    wipeBytes(password);
    wipeBytes(user);
    wipeBytes(upload.data);
    return rc == CURLE_OK;
}

}  // namespace mail
