/*
 * Shows one error in a modal window and lets the user continue, save the report, mail it or quit
 * the program. The caller fills the public fields first; showing the window copies them into
 * read-only controls and adds the time. Saving and mailing both build the report from those
 * controls through raporSatirlari, so the report matches what is on screen. The window closes
 * after a successful save or mail and stays open after a failure, so the user can try another way.
 */
#include "core/errors/TfrmHata.h"

#include "core/errors/HataRaporu.h"
#include "core/messages/Messages.h"
#include "platform/crypto/SecretBox.h"
#include "core/Shell.h"
#include "platform/mail/TMailSend.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/errors/UygulamaHatasi.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/MessageIcons.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace core {

namespace {

QLineEdit* readOnlyField(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(100);
    // Buttons in a dialog are auto-default unless told otherwise, and one with the focus would
    // then take the Enter key. Switching that off leaves Enter to the button made default, Devam.
    b->setAutoDefault(false);
    return b;
}

// Keeps the wait cursor up while the mail goes out, also when something throws.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore; tying the
    // two to a scope guarantees it.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// Without a parent the shell's main window is used, so that the report has a window to be centred
// on. With neither, it is a window of its own. The controls are children of this window and are
// deleted with it.
TfrmHata::TfrmHata(const AppContext& context, QWidget* parent)
    : QDialog(parent ? parent : (context.shell ? context.shell->mainWindow() : nullptr)),
      m_context(context) {
    setObjectName(QStringLiteral("frmHata"));
    setWindowTitle(QStringLiteral("Hata"));
    // CustomizeWindowHint turns off the default title bar hints, so just the title and the close
    // button are asked for.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setModal(true);

    m_edtZAMAN = readOnlyField(this, "edtZAMAN");
    m_edtBASLIK = readOnlyField(this, "edtBASLIK");
    m_edtSINIF = readOnlyField(this, "edtSINIF");
    m_edtGONDEREN = readOnlyField(this, "edtGONDEREN");
    m_edtVersiyon = readOnlyField(this, "edtVersiyon");
    m_memHATA = new QPlainTextEdit(this);
    m_memHATA->setObjectName(QStringLiteral("memHATA"));
    m_memHATA->setReadOnly(true);
    m_memHATA->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memHATA->setMinimumHeight(140);

    m_btnHataGonder = button(this, "btnHataGonder", QStringLiteral("Hata Gönder"));
    m_btnKaydet = button(this, "btnKaydet", QStringLiteral("Kaydet"));
    m_btnDevam = button(this, "btnDevam", QStringLiteral("Devam"));
    m_btnCikis = button(this, "btnCikis", QStringLiteral("Çıkış"));
    // Continuing is the default, so pressing Enter neither quits nor sends anything.
    m_btnDevam->setDefault(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgHata"));
    picture->setPixmap(ui::messageIcon(ui::MessageIcon::Warning, 40));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    form->addRow(QStringLiteral("Oluşum Zamanı"), m_edtZAMAN);
    form->addRow(QStringLiteral("Başlık"), m_edtBASLIK);
    form->addRow(QStringLiteral("Sınıf Adı"), m_edtSINIF);
    form->addRow(QStringLiteral("Hatayı Gönderen"), m_edtGONDEREN);
    form->addRow(QStringLiteral("Program Versiyonu"), m_edtVersiyon);
    form->addRow(QStringLiteral("Hata açıklaması"), m_memHATA);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addLayout(form, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnHataGonder);
    buttons->addWidget(m_btnKaydet);
    buttons->addStretch();
    buttons->addWidget(m_btnDevam);
    buttons->addWidget(m_btnCikis);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 18, 20, 14);
    root->setSpacing(16);
    root->addLayout(body, 1);
    root->addLayout(buttons);
    setMinimumWidth(560);

    // A failure inside a button goes to the application-wide handler, as elsewhere.
    connect(m_btnHataGonder, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnHataGonderClick(); }); });
    connect(m_btnKaydet, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnKaydetClick(); }); });
    // Continuing just closes the window; the handler that opened it does not look at the result.
    connect(m_btnDevam, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCikis, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnCikisClick(); }); });
    ui::giveAccessibleNames(this);
}

void TfrmHata::showEvent(QShowEvent* event) {
    // Fills and places the window before the base class handles the event.
    FormShow();
    QDialog::showEvent(event);
}

void TfrmHata::FormShow() {
    // This is the time of showing, taken here because the caller passes none. The report reads it
    // back from the field rather than asking the clock again.
    m_edtZAMAN->setText(tarihSaatMetni(QDateTime::currentDateTime()));
    m_edtBASLIK->setText(fCaption);
    m_edtSINIF->setText(fClassName);
    m_edtGONDEREN->setText(fSenderClassName);
    m_edtVersiyon->setText(fVersion);
    m_memHATA->setPlainText(fHata);
    // The size must be settled before centring, since the position is worked out from the frame's
    // width and height.
    adjustSize();
    // The parent may be a control inside a window, so window() finds the top-level window around
    // it. Without a parent the position is left to the system.
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
        QRect frame = frameGeometry();
        frame.moveCenter(main->frameGeometry().center());
        move(frame.topLeft());
    }
}

// Company and customer stay empty when the context has no properties or user, so a report can be
// built from an error early in the program's start. The other values come from the controls and
// are empty until the window has been shown.
QStringList TfrmHata::raporSatirlari() const {
    HataRaporBilgisi bilgi;
    if (m_context.properties) bilgi.company = m_context.properties->Company;
    if (m_context.user) {
        bilgi.cariKodu = m_context.user->CariKodu;
        bilgi.cariIsim = m_context.user->Cariisim;
    }
    bilgi.versiyon = m_edtVersiyon->text();
    bilgi.zaman = m_edtZAMAN->text();
    bilgi.baslik = m_edtBASLIK->text();
    bilgi.sinifAdi = m_edtSINIF->text();
    bilgi.gonderen = m_edtGONDEREN->text();
    bilgi.aciklama = m_memHATA->toPlainText();
    return HataRaporuSatirlari(bilgi);
}

void TfrmHata::btnHataGonderClick() {
    const TProperties& p = *m_context.properties;
    const QStringList rapor = raporSatirlari();
    bool sent = false;
    {
        // The inner block ends before the message boxes below, so the sender is destroyed and the
        // normal cursor is back by the time the user has to answer.
        WaitCursor wait;
        // The deciphered password lives only in the sender and is wiped with it.
        mail::TMailSend mail(p.MailHost, p.Company + QStringLiteral(" - Tesvira"), p.emailPassword(), p.MailUser,
                       p.MailPort, MailTlsZorunlu);
        sent = mail.SendMesaj(p.MailAlici, QStringLiteral("Hata Kaydı"), rapor);
    }
    // The window stays open here, so the report can still be saved or sent again.
    if (!sent) {
        UyariGoster(QStringLiteral("Hata gönderilemedi"), MessageKind::Attention);
        return;
    }
    UyariGoster(QStringLiteral("Hata başarıyla gönderildi"), MessageKind::Success);
    accept();
}

void TfrmHata::btnKaydetClick() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgKaydet"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("*.html"));
    // A name typed without a suffix gets this one: the suggested "Hata" is saved as "Hata.html".
    dialog.setDefaultSuffix(QStringLiteral("html"));
    dialog.selectFile(QStringLiteral("Hata"));
    if (showModal(dialog) != QDialog::Accepted) return;
    // value(0) gives an empty string for an empty list, where indexing would be out of range.
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return;

    QFile file(path);
    // A byte order mark, because the report names no character set of its own.
    const QByteArray text = "\xEF\xBB\xBF" + (raporSatirlari().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // The file is opened without the Text flag because the lines already end in "\r\n", which text
    // mode on Windows would turn into "\r\r\n". The flush makes a full disk show up here while
    // errorString can still tell the reason. The exception goes through guarded to the handler,
    // which is still busy with this report and so shows a message instead of a second window.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() ||
        !file.flush())
        throw std::runtime_error(
            (QStringLiteral("Dosya yazılamadı: ") + path + QStringLiteral(" (") + file.errorString() + QLatin1Char(')'))
                .toStdString());
    file.close();
    accept();
}

// The report is dismissed first, so that it no longer stands modal over the main window when the
// shell is told to close.
void TfrmHata::btnCikisClick() {
    reject();
    if (m_context.shell) m_context.shell->closeWithoutQuestion();
}

}  // namespace core
