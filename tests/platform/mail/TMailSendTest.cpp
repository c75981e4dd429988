/*
 * Sends mails to a local SMTP test server and compares what that server received and decoded with
 * what was handed to TMailSend. One test takes various sender names through a full message:
 * envelope, headers, body and login. The other tries sends that must fail and expects false, an
 * error text and an empty mailbox. Each test starts its own server, whose messages pile up over
 * the cases.
 */
#include "PrintTo.h"
#include "SmtpSunucu.h"
#include "platform/mail/TMailSend.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

QStringList toStrings(const QJsonValue& value) {
    QStringList out;
    for (const QJsonValue& v : value.toArray()) out.append(v.toString());
    return out;
}

const QStringList kSatirlar = {
    QStringLiteral("<html>"),
    QStringLiteral("<TD>Çağdaş Oto &lt;Yedek&gt; İĞÜŞÖÇ ığüşöç"),
    QStringLiteral("rubles ₽ and a clef 𝄞"),  // not in iso-8859-9
    QStringLiteral(".a line that starts with a dot"),
    QStringLiteral("</html>"),
};

}  // namespace

TEST(TMailSend, MessageArrivesWithDecodableHeadersAndBody) {
    struct Case {
        const char* what;
        QString senderName;
        QString expectedName;
    };
    // The expected name equals the given one except for the line break: CR and LF become a single
    // space, so the text after them stays part of the name and no Bcc header arises.
    const QList<Case> cases = {
        {"ascii name", "ACME - Tesvira", "ACME - Tesvira"},
        {"long Turkish name, several encoded words",
         "Çağdaş Yedek Parça Otomotiv Sanayi ve Ticaret Anonim Şirketi İzmir Şubesi - Tesvira",
         "Çağdaş Yedek Parça Otomotiv Sanayi ve Ticaret Anonim Şirketi İzmir Şubesi - Tesvira"},
        {"name outside the charset", "Дилер € - Tesvira", "Дилер € - Tesvira"},
        {"line break cannot add a header", "ACME\r\nBcc: evil@example.test", "ACME Bcc: evil@example.test"},
        {"quotes in an ascii name", "A \"B\" C", "A \"B\" C"},
    };
    SmtpSunucu server;
    ASSERT_TRUE(server.error().isEmpty()) << server.error().toStdString();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The server keeps the messages of earlier cases, so each case expects one more than
        // before and reads the last.
        const qsizetype before = server.messages().size();
        // The euro sign does not exist in iso-8859-9, so the password shows that the login does
        // not go through the message's charset.
        mail::TMailSend mail(QStringLiteral("127.0.0.1"), c.senderName, QStringLiteral("s3cr€t"),
                             QStringLiteral("destek@tarvin.test"), server.port(), false);
        ASSERT_TRUE(mail.SendMesaj(QStringLiteral("hata@velmar.test; yedek@velmar.test"),
                                   QStringLiteral("Hata Kaydı"), kSatirlar))
            << mail.lastError().toStdString();

        const QList<QJsonObject> messages = server.messages();
        ASSERT_EQ(messages.size(), before + 1);
        const QJsonObject m = messages.last();
        EXPECT_EQ(m["subject"].toString(), QStringLiteral("Hata Kaydı"));
        EXPECT_TRUE(m["raw_subject"].toString().startsWith("=?iso-8859-9?B?")) << m["raw_subject"].toString().toStdString();
        EXPECT_EQ(m["from_name"].toString(), c.expectedName);
        EXPECT_EQ(m["from_addr"].toString(), QStringLiteral("destek@tarvin.test"));
        EXPECT_EQ(toStrings(m["to"]), (QStringList{"hata@velmar.test", "yedek@velmar.test"}));
        EXPECT_EQ(m["mail_from"].toString(), QStringLiteral("destek@tarvin.test"));
        EXPECT_EQ(toStrings(m["rcpt_tos"]), (QStringList{"hata@velmar.test", "yedek@velmar.test"}));
        EXPECT_EQ(m["content_type"].toString(), QStringLiteral("text/html"));
        EXPECT_EQ(m["charset"].toString(), QStringLiteral("iso-8859-9"));
        EXPECT_EQ(m["encoding"].toString(), QStringLiteral("base64"));
        QStringList expectedBody = kSatirlar;
        // Characters the charset lacks become decimal HTML references: U+20BD is 8381. The clef,
        // U+1D11E, lies beyond 16 bits and takes two QChars in a QString, yet must give one
        // reference, 119070, not one for each half.
        expectedBody[2] = QStringLiteral("rubles &#8381; and a clef &#119070;");
        EXPECT_EQ(m["body"].toString(), expectedBody.join("\r\n"));
        EXPECT_FALSE(m["date"].toString().isEmpty());
        EXPECT_FALSE(toStrings(m["headers"]).contains("Bcc", Qt::CaseInsensitive));
        EXPECT_EQ(m["defects"].toInt(), 0);
        EXPECT_EQ(m["auth_login"].toString(), QStringLiteral("destek@tarvin.test"));
        EXPECT_EQ(m["auth_password"].toString(), QStringLiteral("s3cr€t"));
    }
}

TEST(TMailSend, AnyFailureGivesFalseAndSendsNothing) {
    SmtpSunucu server;
    ASSERT_TRUE(server.error().isEmpty()) << server.error().toStdString();
    struct Case {
        const char* what;
        int port;
        bool requireTls;
        QString recipients;
        QString user;
    };
    // The first case needs a port nobody listens on; the other four use the running server, so its
    // empty mailbox shows that they stopped before delivery. The recipient text " ; " splits into
    // blanks only and so names nobody.
    const QList<Case> cases = {
        {"closed port", SmtpSunucu::closedPort(), false, "hata@velmar.test", "destek@tarvin.test"},
        {"server without STARTTLS when TLS is required", server.port(), true, "hata@velmar.test",
         "destek@tarvin.test"},
        {"no recipient", server.port(), false, " ; ", "destek@tarvin.test"},
        {"recipient that would break the envelope", server.port(), false, "a@b.test>\r\nRCPT TO:<c@d.test",
         "destek@tarvin.test"},
        {"sender that is no address", server.port(), false, "hata@velmar.test", "destek"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mail::TMailSend mail(QStringLiteral("127.0.0.1"), QStringLiteral("ACME - Tesvira"), QStringLiteral("x"),
                             c.user, c.port, c.requireTls);
        EXPECT_FALSE(mail.SendMesaj(c.recipients, QStringLiteral("Hata Kaydı"), {QStringLiteral("<html>")}));
        EXPECT_FALSE(mail.lastError().isEmpty());
    }
    EXPECT_TRUE(server.messages().isEmpty());
}
