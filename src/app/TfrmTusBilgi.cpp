/*
 * Two small dialogs, the shortcut help and the About window, built entirely in their constructors.
 * The help turns lists of key and description pairs into HTML tables and shows each in its own
 * read-only text block. Both name their widgets and finish by giving them accessible names, which
 * therefore has to stay the last step.
 */
#include "TfrmTusBilgi.h"

#include "core/AppVersion.h"
#include "platform/ui/AccessibleNames.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace app {

namespace {

// Both texts are escaped, so a key or label containing < or & shows as written. The two-argument
// arg fills both places in one pass, so a percent sign in a key cannot disturb the label.
QString rows(const QList<std::pair<const char*, QString>>& items) {
    QString html = QStringLiteral("<table cellspacing='0' cellpadding='3'>");
    for (const auto& [key, label] : items)
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(QString::fromUtf8(key).toHtmlEscaped(), label.toHtmlEscaped());
    return html + QStringLiteral("</table>");
}

QTextBrowser* block(const QString& name, const QString& html, QWidget* parent) {
    auto* text = new QTextBrowser(parent);
    text->setObjectName(name);
    text->setHtml(html);
    text->setFrameShape(QFrame::NoFrame);
    // Without focus the text blocks stay out of the tab order, and the keyboard remains with the
    // dialog and its button.
    text->setFocusPolicy(Qt::NoFocus);
    return text;
}

}  // namespace

// This is display text only; nothing here binds a key, so the list has to be kept in step with the
// real shortcuts by hand.
QString TfrmTusBilgi::musteriMetni() {
    return rows({{"Enter", QStringLiteral("Bul")},
                 {"F3", QStringLiteral("Temizle")},
                 {"F12", QStringLiteral("İskonto Ekranı")},
                 {"Ctrl + F", QStringLiteral("Hızlı Arama")},
                 {"Ctrl + S", QStringLiteral("Sepet")},
                 {"Ctrl + R", QStringLiteral("Resim")},
                 {"Ctrl + H", QStringLiteral("Hesap Makinası")},
                 {"Ctrl + D", QStringLiteral("Muadil Stoklar")},
                 {"F11", QStringLiteral("Banner Ekranı")}});
}

// Ctrl + 1 is the shortcut that TfrmListeMain::buildToolBars sets on ackCariSecim; changing it
// there means changing it here.
QString TfrmTusBilgi::plasiyerMetni() {
    return rows({{"Ctrl + M", QStringLiteral("Plasiyer Açık Sepet Rehberi")},
                 {"Ctrl + N", QStringLiteral("Tüm Plasiyer Açık Sepet ") + QStringLiteral("Rehberi")},
                 {"Ctrl + B", QStringLiteral("Müşteri Açık Sepet Rehberi")},
                 {"Ctrl + 1", QStringLiteral("Müşteri Değiştirme Rehberi")},
                 {"Ctrl + X", QStringLiteral("Müşteri Bilgileri")}});
}

TfrmTusBilgi::TfrmTusBilgi(bool plasiyer, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTusBilgi"));
    setWindowTitle(QStringLiteral("Kısayol Tuşları"));
    auto* layout = new QVBoxLayout(this);
    auto* blocks = new QHBoxLayout;
    blocks->addWidget(block(QStringLiteral("memMusteri"), musteriMetni(), this));
    if (plasiyer) blocks->addWidget(block(QStringLiteral("memPlasiyer"), plasiyerMetni(), this));
    layout->addLayout(blocks);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Kapat"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("btnKapat"));
    // A Close button has the reject role, so the box reports it as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // One block fits into 235 pixels and two into 541. The resize below reads this width back and
    // so sets only the height.
    setFixedWidth(plasiyer ? 541 : 235);
    resize(width(), 330);
    ui::giveAccessibleNames(this);
}

TfrmHakkinda::TfrmHakkinda(const QString& firmaUnvan, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHakkinda"));
    setWindowTitle(QStringLiteral("Hakkında"));
    auto* layout = new QVBoxLayout(this);
    // The heading tags work because a label detects rich text by default; the company label below
    // switches that off.
    auto* title = new QLabel(QStringLiteral("<h2>Tesvira</h2>"), this);
    title->setObjectName(QStringLiteral("lblProgram"));
    auto* version = new QLabel(QStringLiteral("Versiyon: ") + core::programVersion(), this);
    version->setObjectName(QStringLiteral("lblVersiyon"));
    auto* firma = new QLabel(firmaUnvan, this);
    firma->setObjectName(QStringLiteral("lblFirma"));
    firma->setWordWrap(true);
    firma->setTextFormat(Qt::PlainText);  // the trade name from the settings, never markup
    for (QLabel* l : {title, version, firma}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnTamam"));
    // Ok has the accept role, so this dialog closes through accept, unlike the shortcut help.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setMinimumWidth(320);
    ui::giveAccessibleNames(this);
}

}  // namespace app
