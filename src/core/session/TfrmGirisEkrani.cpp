#include "core/session/TfrmGirisEkrani.h"

#include "core/AppVersion.h"
#include "platform/net/Download.h"
#include "core/settings/LocalFiles.h"
#include "core/messages/Messages.h"
#include "platform/crypto/CredentialStore.h"
#include "platform/crypto/SecretBox.h"
#include "core/Shell.h"
#include "core/session/RememberedPassword.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/util/Utils.h"
#include "platform/ui/AccessibleNames.h"

#include <QCheckBox>
#include <QDir>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace core {

namespace {
const QString kAyarlar = QString::fromLatin1(TProperties::kAyarlarIni);
const QString kGiris = QStringLiteral("Giris");

// Reads a flag from the "Giris" section: "-1", "1" and "True" in any case are true, everything
// else is false, including a missing key.
bool iniBool(const QString& key) {
    const QString v = IniOku(kAyarlar, kGiris, key, QStringLiteral("False"));
    return v == QLatin1String("-1") || v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           v == QLatin1String("1");
}
}  // namespace

// Every measure is a fraction of the given size, so the picture scales as a whole. For 840 x 300
// the gear is centred at (186, 150) and the text column starts at x = 345 and is 480 wide.
QPixmap girisResmiVarsayilan(const QSize& size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0, 128, 115));
    g.setColorAt(1, QColor(0, 84, 96));
    p.fillRect(pixmap.rect(), g);
    // A stylised gear: the spare-parts trade.
    const QPointF c(size.height() * 0.62, size.height() / 2.0);
    const double r = size.height() * 0.30;
    // Ten teeth, 36 degrees apart. Each is drawn upwards from the centre, from 0.88 r to 1.28 r,
    // so its foot lies under the disc drawn next and no gap shows. With r = 90 that is 79.2 to
    // 115.2 pixels.
    for (int i = 0; i < 10; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 36.0);
        p.fillRect(QRectF(-r * 0.16, -r * 1.28, r * 0.32, r * 0.4), QColor(255, 186, 82));
        p.restore();
    }
    p.setBrush(QColor(255, 186, 82));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
    // About the colour halfway along the background gradient, (0, 128, 115) to (0, 84, 96), so the
    // inner circle looks like a hole in the gear.
    p.setBrush(QColor(0, 106, 105));
    p.drawEllipse(c, r * 0.42, r * 0.42);
    QFont f = p.font();
    f.setPixelSize(int(size.height() * 0.30));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    const QRectF text(size.height() * 1.15, 0, size.width() - size.height() * 1.2, size.height() * 0.62);
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Tesvira"));
    const QString subtitle = QStringLiteral("Yedek parça sipariş sistemi");
    f.setBold(false);
    // As large as fits beside the picture, whatever the font the system gives.
    for (int px = int(size.height() * 0.12); px > 6; --px) {
        // The first size that fits ends the search. At a height of 300 it starts at 36 pixels; if
        // none fits, the font is left at 7, the last size tried.
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(subtitle) <= text.width()) break;
    }
    p.setFont(f);
    p.setPen(QColor(220, 240, 236));
    p.drawText(QRectF(text.left(), size.height() * 0.64, text.width(), size.height() * 0.3),
               Qt::AlignLeft | Qt::AlignTop, subtitle);
    return pixmap;
}

// A store passed in stays the caller's and must outlive the window, since m_store is only a
// pointer to it. Without one, m_ownStore owns the installation's store.
TfrmGirisEkrani::TfrmGirisEkrani(const AppContext& context, QWidget* parent, crypto::CredentialStore* store)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_context(context) {
    if (!store) {
        m_ownStore = RememberedPassword::installationStore();
        store = m_ownStore.get();
    }
    m_store = store;
    setObjectName(QStringLiteral("frmGirisEkrani"));
    setWindowTitle(QStringLiteral("Giriş"));
    TProperties& props = *m_context.properties;
    // Read once here: the captions, the visibility of the "Local" box and the login itself then
    // work with the same mode.
    m_girisModu = props.GirisModu;
    m_context.user->TerninalNo = props.TerminalNo;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    m_imgGiris = new QLabel(this);
    m_imgGiris->setObjectName(QStringLiteral("imgGiris"));
    m_imgGiris->setFixedSize(420, 150);
    m_imgGiris->setScaledContents(true);
    m_imgGiris->setTextFormat(Qt::PlainText);
    layout->addWidget(m_imgGiris);

    auto* form = new QFormLayout;
    form->setContentsMargins(24, 12, 24, 4);
    form->setVerticalSpacing(10);
    m_edtKullaniciKodu = new QLineEdit(this);
    m_edtKullaniciKodu->setObjectName(QStringLiteral("edtKullaniciKodu"));
    m_edtKullaniciSifre = new QLineEdit(this);
    m_edtKullaniciSifre->setObjectName(QStringLiteral("edtKullaniciSifre"));
    m_edtKullaniciSifre->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk shown for each typed character.
    m_edtKullaniciSifre->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    form->addRow(m_girisModu == 0 ? QStringLiteral("Plasiyer Kodu") : QStringLiteral("Kullanıcı Kodu"),
                 m_edtKullaniciKodu);
    form->addRow(QStringLiteral("Şifre"), m_edtKullaniciSifre);
    auto* boxes = new QHBoxLayout;
    m_chkLocal = new QCheckBox(QStringLiteral("Local"), this);
    m_chkLocal->setObjectName(QStringLiteral("chkLocal"));
    // Only the display depends on the mode. A hidden box still gets its state from the INI file,
    // and that state is applied in GirisTest and written back by writeIni.
    m_chkLocal->setVisible(m_girisModu == 0);
    m_chkSifre = new QCheckBox(QStringLiteral("Şifremi Hatırla"), this);
    m_chkSifre->setObjectName(QStringLiteral("chkSifre"));
    boxes->addWidget(m_chkSifre);
    boxes->addWidget(m_chkLocal);
    boxes->addStretch(1);
    form->addRow(QString(), boxes);
    layout->addLayout(form);

    auto* info = new QHBoxLayout;
    info->setContentsMargins(24, 0, 24, 0);
    auto* lblVersiyon = new QLabel(QStringLiteral("Versiyon: ") + VersiyonAl(QString()), this);
    lblVersiyon->setObjectName(QStringLiteral("lblVersiyon"));
    m_lblTerminal = new QLabel(this);
    m_lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    // Texts from outside the program are never read as markup.
    lblVersiyon->setTextFormat(Qt::PlainText);
    m_lblTerminal->setTextFormat(Qt::PlainText);
    auto* lblPort = new QLabel(QStringLiteral("<a href='#'>Port Kontrol</a>"), this);
    lblPort->setObjectName(QStringLiteral("lblPortKontrol"));
    auto* lblYardim = new QLabel(QStringLiteral("<a href='#'>Yardım</a>"), this);
    lblYardim->setObjectName(QStringLiteral("lblYardim"));
    // The callback is looked up at the click, not here, so the owner can assign it after
    // construction; an unassigned one makes the link do nothing.
    connect(lblPort, &QLabel::linkActivated, this, [this] { if (PortKontrolAc) PortKontrolAc(); });
    connect(lblYardim, &QLabel::linkActivated, this, [this] { if (YardimAc) YardimAc(); });
    for (QLabel* l : {lblVersiyon, m_lblTerminal}) {
        l->setStyleSheet(QStringLiteral("color: #6b6b6b;"));
        info->addWidget(l);
    }
    info->addStretch(1);
    info->addWidget(lblPort);
    info->addWidget(lblYardim);
    layout->addLayout(info);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 8, 24, 0);
    buttons->addStretch(1);
    m_btnGiris = new QPushButton(QStringLiteral("Giriş"), this);
    m_btnGiris->setObjectName(QStringLiteral("btnGiris"));
    m_btnGiris->setDefault(true);
    auto* btnVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnVazgec->setObjectName(QStringLiteral("btnVazgec"));
    buttons->addWidget(m_btnGiris);
    buttons->addWidget(btnVazgec);
    layout->addLayout(buttons);
    connect(m_btnGiris, &QPushButton::clicked, this, &TfrmGirisEkrani::btnGirisClick);
    connect(btnVazgec, &QPushButton::clicked, this, &QDialog::reject);

    // Enter moves on to the next field; on the password it logs in.
    m_edtKullaniciKodu->installEventFilter(this);
    m_edtKullaniciSifre->installEventFilter(this);
    setStyleSheet(QStringLiteral("QPushButton { padding: 5px 18px; }"));
    ui::giveAccessibleNames(this);
    // Must come last, as it fills widgets created above. showEvent later relies on the user code
    // being in its field.
    FormShow();
}

// Defined here because the header only forward-declares CredentialStore, and unique_ptr needs the
// complete type to delete it.
TfrmGirisEkrani::~TfrmGirisEkrani() = default;

// Fills the form from the last run. Called once by the constructor, not at each show, so typed
// text survives hiding and showing the window.
void TfrmGirisEkrani::FormShow() {
    loadPicture();
    m_edtKullaniciKodu->setText(IniOku(kAyarlar, kGiris, QStringLiteral("bayi_kodu"), QString()));
    m_chkLocal->setChecked(iniBool(QStringLiteral("local")));
    m_chkSifre->setChecked(iniBool(QStringLiteral("PassChk")));
    // The credential store is asked only by users who use the convenience.
    m_wasRemembered = m_chkSifre->isChecked();
    if (m_wasRemembered) {
        QString password = RememberedPassword(*m_context.properties, *m_store).load();
        m_edtKullaniciSifre->setText(password);
        crypto::wipe(password);
    }
    m_lblTerminal->setText(QStringLiteral("Terminal : ") + QString::number(m_context.user->TerninalNo));
}

// With the web picture enabled and an address set, the picture comes from the company site; if
// that fails, the label stays empty. The drawn picture serves only installations where the web
// picture is off or no address is set.
void TfrmGirisEkrani::loadPicture() {
    const TProperties& props = *m_context.properties;
    if (props.FGirisResmi && !props.FCompanyWeb.isEmpty()) {
        const QString address = props.FCompanyWeb + QStringLiteral("/velmar/giris.jpg");
        const QString path = QDir(localFilesDir()).filePath(QStringLiteral("Media/Giris.jpg"));
        QPixmap picture;
        // The order matters: the address is checked before the download, and the file is loaded
        // only after a successful one. A copy from an earlier run is therefore not shown when the
        // download fails.
        if (UrlKontrol(address) && net::download(address, path) && picture.load(path)) {
            m_imgGiris->setPixmap(picture);
            return;
        }
        m_imgGiris->clear();
        return;
    }
    // Drawn at 840 x 300 for the 420 x 150 label, which scales its contents, so there is detail to
    // spare on high-density screens.
    m_imgGiris->setPixmap(girisResmiVarsayilan(m_imgGiris->size() * 2));
}

void TfrmGirisEkrani::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show places the focus; later ones leave the cursor where the user had it.
    if (m_shownOnce) return;
    m_shownOnce = true;
    if (m_edtKullaniciKodu->text().isEmpty())
        m_edtKullaniciKodu->setFocus();
    else
        m_edtKullaniciSifre->setFocus();
}

// Returning true consumes the key. Otherwise Enter would travel on to the dialog and press its
// default button, so Enter in the user code field would log in before a password was typed.
bool TfrmGirisEkrani::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key, Key_Enter the one on the numeric keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_edtKullaniciKodu) {
                m_edtKullaniciSifre->setFocus();
                return true;
            }
            if (watched == m_edtKullaniciSifre) {
                btnGirisClick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmGirisEkrani::btnGirisClick() {
    // Set before accept(), which calls done() directly.
    m_girisPressed = true;
    accept();
}

void TfrmGirisEkrani::done(int result) {
    if (m_testing) return;  // a close request while the test runs starts no second test
    // Both are required: accept() from elsewhere, or a rejection, counts as a plain close.
    const bool giris = m_girisPressed && result == QDialog::Accepted;
    // Used up by this close, so the next one needs a new press of the button.
    m_girisPressed = false;
    // After a lost connection or a wrong password the window stays open, and writeIni is not run.
    if (!GirisTest(giris)) return;
    // The credential store may run a local event loop: no second close meanwhile.
    m_testing = true;
    writeIni();
    m_testing = false;
    // The outcome of the test replaces the requested result: a press of "Giriş" refused for a
    // missing active account closes the window as Rejected.
    QDialog::done(m_loggedIn ? QDialog::Accepted : QDialog::Rejected);
}

bool TfrmGirisEkrani::GirisTest(bool giris) {
    m_testing = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_testing};
    m_loggedIn = false;
    Shell* shell = m_context.shell;
    if (shell) shell->showPreloader(true);
    m_context.properties->SetLocalConnection(m_chkLocal->isChecked());
    if (!giris) {
        if (shell) shell->showPreloader(false);
        return true;
    }
    // A workstation set up with an unknown backend or mode must not log in half-way.
    if (const QString refusal = m_context.properties->installationError(); !refusal.isEmpty()) {
        if (shell) shell->showPreloader(false);
        UyariGoster(refusal, MessageKind::Warning);
        return true;
    }
    const QString code = m_edtKullaniciKodu->text().trimmed();
    const QString password = m_edtKullaniciSifre->text();
    LoginResult result = LoginResult::ConnectionFailed;
    try {
        result = m_context.data->KullaniciGirisTest(code, password, m_girisModu);
    } catch (...) {
        if (shell) shell->showPreloader(false);
        throw;
    }
    m_lastResult = result;
    if (shell) shell->showPreloader(false);
    switch (result) {
    case LoginResult::Accepted: {
        IniYaz(kAyarlar, kGiris, QStringLiteral("bayi_kodu"), code);
        IniYaz(kAyarlar, kGiris, QStringLiteral("Terminal"), QString::number(m_context.user->TerninalNo));
        m_context.user->KullaniciKodu = code;
        m_loggedIn = true;
        if (m_girisModu == 1) {
            if (shell)
                shell->MusteriYukle(code);
            else
                m_context.data->MusteriYukle(code);
        }
        const QString ilk = m_context.properties->IlkSifreOzet;
        m_mustChangePassword = !ilk.isEmpty() && SifreOzet(password) == ilk;
        return true;
    }
    case LoginResult::ConnectionFailed:
        // A missing or damaged database file is named: "try later" would not mend it.
        if (const QString problem = m_context.data->baglantiSorunu(); !problem.isEmpty())
            UyariGoster(problem, MessageKind::Warning);
        else
            UyariGoster(QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..."),
                        MessageKind::Attention);
        return false;
    case LoginResult::WrongPassword:
        UyariGoster(QStringLiteral("Şifreniz yanlış tekrar deneyiniz..."), MessageKind::Attention);
        m_edtKullaniciSifre->selectAll();
        m_edtKullaniciSifre->setFocus();
        return false;
    case LoginResult::DefinitionsIncomplete:
        UyariGoster(QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın"),
                    MessageKind::Attention);
        return true;
    case LoginResult::NoActiveAccount:
        UyariGoster(QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız..."), MessageKind::Attention);
        return true;
    case LoginResult::NoTerminalSettings:
        UyariGoster(QStringLiteral("Terminal Ayarları bulunamadı..."), MessageKind::Attention);
        return true;
    default:
        return true;
    }
}

// Runs on every permitted close, after a cancel or a refusal too, so changed boxes are kept even
// without a login.
void TfrmGirisEkrani::writeIni() {
    IniYaz(kAyarlar, kGiris, QStringLiteral("local"),
           m_chkLocal->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    IniYaz(kAyarlar, kGiris, QStringLiteral("PassChk"),
           m_chkSifre->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    QString password = m_edtKullaniciSifre->text();
    RememberedPassword remembered(*m_context.properties, *m_store);
    // A ticked box with a password saves it. Otherwise, if the box was ticked when the window
    // opened, the stored password is forgotten; this covers a ticked box with an emptied field. If
    // it was never ticked, only the INI entry is blanked and the credential store is not asked.
    if (m_chkSifre->isChecked() && !password.isEmpty())
        remembered.save(password);
    else if (m_wasRemembered)
        remembered.forget();
    else
        IniYaz(kAyarlar, kGiris, QStringLiteral("Pass"), QString());
    crypto::wipe(password);
}

}  // namespace core
