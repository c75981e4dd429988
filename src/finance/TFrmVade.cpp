/*
 * Runs the maturity calculator's window: a due date and an amount are typed, and leaving the
 * amount field turns them into a row. The arithmetic and the rows live in m_hesap; the grid and
 * the summary fields are only redrawn from it after a change. Focus-out events, caught by the
 * event filter, drive the entry, while the buttons and the grid's menu clear, delete or reopen the
 * base date. The base date is locked after the first entry, because all rows are counted from it.
 */
#include "finance/TFrmVade.h"

#include "core/errors/UygulamaHatasi.h"
#include "platform/db/DataSet.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/NumberBox.h"

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace finance {

namespace {

// Shared by the amount field, the grid's amount columns and the total, so the same figure looks
// alike in all three.
const QString kTutarFormati = QStringLiteral(",0.00;-,0.00");
const QString kTarihFormati = QStringLiteral("dd.MM.yyyy");

QDateEdit* dateEdit(QWidget* parent, const char* name) {
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(kTarihFormati);
    edit->setCalendarPopup(true);
    return edit;
}

QLineEdit* summaryField(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Captions such as "Ort. Gün" hold non-ASCII letters and need UTF-8, whereas the object names
// above are plain ASCII.
QLabel* label(QWidget* parent, const char* text, QWidget* buddy) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

TFrmVade::TFrmVade(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmVade"));
    setWindowTitle(QStringLiteral("Vade Tarihi Hesaplama"));
    m_edtBazTarihi = dateEdit(this, "edtBazTarihi");
    m_edtVadeTarihi = dateEdit(this, "edtVadeTarihi");
    m_edtTutar = new ui::NumberBox(this);
    m_edtTutar->setObjectName(QStringLiteral("edtTutar"));
    m_edtTutar->setDisplayFormat(kTutarFormati);
    m_edtTutar->setDecimals(2);
    // Room for any real amount while the running sums stay exact enough for whole days.
    m_edtTutar->setRange(-999999999999.99, 999999999999.99);

    m_grdVade = new ui::DataGrid(this);
    m_grdVade->setObjectName(QStringLiteral("grdVade"));
    m_grdVade->view()->setAccessibleName(QStringLiteral("Vade Tarihi Hesaplama"));
    // The grid only mirrors m_hesap, so an edit made in a cell would not reach the calculation.
    m_grdVade->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto column = [](const char* field, const char* caption, const QString& format = {}) {
        return ui::fieldColumn(QStringLiteral("grdVade"), field, caption, 0, format);
    };
    // These field names must match the columns that showRows puts in its data set. INC_KEYNO is in
    // the data set too but gets no column here.
    m_grdVade->setColumns({column("VD_VADE", "Vade Tarihi"), column("VD_TUTAR", "Tutar", kTutarFormati),
                           column("VD_TOPLAM", "Toplam", kTutarFormati), column("VD_GUN", "Gün"),
                           column("VD_ORTVADE", "Adat Tarihi")});
    auto* satirSil = new QAction(QStringLiteral("Satır Sil"), m_grdVade->view());
    satirSil->setObjectName(QStringLiteral("itemSatirSil"));
    m_grdVade->view()->addAction(satirSil);
    // With this policy Qt builds the context menu from the view's own actions, so adding the
    // action is enough.
    m_grdVade->view()->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_edtOrtGun = summaryField(this, "edtOrtGun");
    m_edtOrtVade = summaryField(this, "edtOrtVade");
    m_edtToplam = summaryField(this, "edtToplam");

    auto* btnBazTarihDegistir = new QPushButton(QStringLiteral("Baz Tarih Değiştir"), this);
    btnBazTarihDegistir->setObjectName(QStringLiteral("btnBazTarihDegistir"));
    auto* btnTemizle = new QPushButton(QStringLiteral("Temizle"), this);
    btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    auto* btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one
    // instead of walking through the fields.
    for (QPushButton* b : {btnBazTarihDegistir, btnTemizle, btnKapat}) b->setAutoDefault(false);

    auto* entry = new QFormLayout;
    entry->addRow(label(this, "Baz Tarihi", m_edtBazTarihi), m_edtBazTarihi);
    entry->addRow(label(this, "Vade Tarihi", m_edtVadeTarihi), m_edtVadeTarihi);
    entry->addRow(label(this, "Tutar", m_edtTutar), m_edtTutar);
    auto* summary = new QHBoxLayout;
    summary->addWidget(label(this, "Ort. Gün", m_edtOrtGun));
    summary->addWidget(m_edtOrtGun);
    summary->addWidget(label(this, "Ort Vade", m_edtOrtVade));
    summary->addWidget(m_edtOrtVade);
    summary->addWidget(label(this, "Toplam", m_edtToplam));
    summary->addWidget(m_edtToplam);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnBazTarihDegistir);
    buttons->addWidget(btnTemizle);
    buttons->addStretch(1);
    buttons->addWidget(btnKapat);
    auto* root = new QVBoxLayout(this);
    root->addLayout(entry);
    root->addWidget(m_grdVade, 1);
    root->addLayout(summary);
    root->addLayout(buttons);
    resize(560, 420);

    // The read-only summary fields carry the amount's handler too, so tabbing through them
    // enters a typed amount as well.
    for (QWidget* w :
         {static_cast<QWidget*>(m_edtTutar), static_cast<QWidget*>(m_edtBazTarihi), static_cast<QWidget*>(m_edtOrtGun),
          static_cast<QWidget*>(m_edtOrtVade), static_cast<QWidget*>(m_edtToplam)})
        w->installEventFilter(this);
    connect(btnBazTarihDegistir, &QPushButton::clicked, this,
            [this] { core::guarded(this, [this] { btnBazTarihDegistirClick(); }); });
    connect(btnTemizle, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnTemizleClick(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(satirSil, &QAction::triggered, this, [this] { core::guarded(this, [this] { itemSatirSilClick(); }); });

    showRows();
    // An empty calculation shows zero totals and today's date, the same figures btnTemizleClick
    // puts back.
    m_edtToplam->setText(ui::DisplayFormat::formatFloat(kTutarFormati, 0));
    m_edtOrtGun->setText(ui::DisplayFormat::formatFloat(QStringLiteral(",0;-,0"), 0));
    m_edtOrtVade->setText(QDate::currentDate().toString(kTarihFormati));
    m_edtBazTarihi->setFocus();
    ui::giveAccessibleNames(this);
}

// Turns a real leaving of a watched field into its exit handler. The due date field is not
// watched, as going on from it to the amount completes nothing yet.
bool TFrmVade::eventFilter(QObject* watched, QEvent* event) {
    // Switching windows or opening a pop-up is no leaving of the field.
    const auto reason =
        event->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(event)->reason() : Qt::OtherFocusReason;
    if (event->type() == QEvent::FocusOut && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        if (watched == m_edtBazTarihi)
            core::guarded(this, [this] { edtBazTarihiExit(); });
        else if (watched == m_edtTutar || watched == m_edtOrtGun || watched == m_edtOrtVade || watched == m_edtToplam)
            core::guarded(this, [this] { edtTutarExit(); });
    }
    // The event is only observed, never swallowed, so the field still does its own focus-out work
    // afterwards.
    return QDialog::eventFilter(watched, event);
}

void TFrmVade::keyPressEvent(QKeyEvent* event) {
    // Enter walks to the next field instead of closing the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // This moves focus as Tab does, so Enter in the amount field also ends in edtTutarExit by
        // way of eventFilter.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmVade::edtTutarExit() {
    // The filter runs before the field handles its own focus-out, so the typed text is turned into
    // a value here, before value() is read.
    m_edtTutar->interpretText();
    // Until the first amount the base date may still have been changed by hand.
    if (m_hesap.satirlar().isEmpty()) m_hesap.setBazTarihi(m_edtBazTarihi->date());
    // A zero or negative amount is refused and leaves grid and summary as they were; the reset
    // below happens either way.
    if (m_hesap.ekle(m_edtVadeTarihi->date(), m_edtTutar->value())) {
        showRows();
        showSummary();
    }
    // From now on the date may change only through its button or after clearing; otherwise the
    // field could show another day than the one the rows were counted from.
    m_edtBazTarihi->setEnabled(false);
    m_edtVadeTarihi->setDate(QDate::currentDate());
    // Zero also keeps the next exit from a summary field from entering the same amount twice,
    // since ekle refuses it.
    m_edtTutar->setValue(0);
    m_edtVadeTarihi->setFocus();
}

void TFrmVade::edtBazTarihiExit() {
    // Without a requested change nothing is recomputed; a base date typed before the first amount
    // is picked up by edtTutarExit.
    if (!m_bazDegisiyor) return;
    // Cleared before the focus moves: if the field still has focus, setFocus sends a focus-out
    // that leads back here, and that second call must end at once.
    m_bazDegisiyor = false;
    m_edtVadeTarihi->setFocus();
    m_edtBazTarihi->setEnabled(false);
    m_hesap.setBazTarihi(m_edtBazTarihi->date());
    showRows();
    showSummary();
}

void TFrmVade::btnBazTarihDegistirClick() {
    m_bazDegisiyor = true;
    // Enabled first, because a disabled widget cannot take the focus.
    m_edtBazTarihi->setEnabled(true);
    m_edtBazTarihi->setFocus();
}

// The base date field keeps its date and is unlocked again, as no rows depend on it any more; the
// next amount entered hands that date to m_hesap.
void TFrmVade::btnTemizleClick() {
    m_hesap.temizle();
    showRows();
    m_edtVadeTarihi->setDate(QDate::currentDate());
    m_edtTutar->setValue(0);
    m_edtToplam->setText(ui::DisplayFormat::formatFloat(kTutarFormati, 0));
    m_edtOrtGun->setText(ui::DisplayFormat::formatFloat(QStringLiteral(",0;-,0"), 0));
    m_edtOrtVade->setText(QDate::currentDate().toString(kTarihFormati));
    m_edtBazTarihi->setEnabled(true);
    m_edtBazTarihi->setFocus();
}

// The grid's row number serves as the index into satirlar(), which relies on the grid keeping the
// order showRows fills it in.
void TFrmVade::itemSatirSilClick() {
    // Nothing selected (or nothing left): nothing to delete.
    if (!m_hesap.sil(m_grdVade->currentRow())) return;
    // The whole grid is filled again because a deletion changes the running figures of the rows
    // after it.
    showRows();
    showSummary();
}

void TFrmVade::showRows() {
    // The values appended below must follow this column order.
    db::DataSet rows({QStringLiteral("INC_KEYNO"), QStringLiteral("VD_VADE"), QStringLiteral("VD_TUTAR"),
                      QStringLiteral("VD_TOPLAM"), QStringLiteral("VD_GUN"), QStringLiteral("VD_ORTVADE")});
    for (const VadeSatiri& s : m_hesap.satirlar())
        rows.appendRow({s.INC_KEYNO, s.VD_VADE, s.VD_TUTAR, s.VD_TOPLAM, s.VD_GUN, s.VD_ORTVADE});
    m_grdVade->setDataSet(rows);
    // The newest row becomes the current one, so "Satır Sil" takes back the latest entry unless
    // another row is picked.
    if (!m_hesap.satirlar().isEmpty()) m_grdVade->setCurrentRow(int(m_hesap.satirlar().size()) - 1);
}

void TFrmVade::showSummary() {
    // With the last row deleted the figures go back to those of an empty list.
    if (m_hesap.satirlar().isEmpty()) {
        m_edtToplam->setText(ui::DisplayFormat::formatFloat(kTutarFormati, 0));
        m_edtOrtGun->setText(ui::DisplayFormat::formatFloat(QStringLiteral(",0;-,0"), 0));
        m_edtOrtVade->setText(m_hesap.bazTarihi().toString(kTarihFormati));
        return;
    }
    // The last row's running figures cover the whole list. For 100 due 10 days and 300 due 30 days
    // after the base date, the total is 400, the weighted sum 1000 + 9000 = 10000 and the average
    // 25 days, so the average due date is the base date plus 25 days.
    const VadeSatiri& son = m_hesap.satirlar().last();
    m_edtToplam->setText(ui::DisplayFormat::formatFloat(kTutarFormati, son.VD_TOPLAM));
    m_edtOrtGun->setText(ui::DisplayFormat::formatFloat(QStringLiteral(",0;-,0"), son.VD_GUN));
    m_edtOrtVade->setText(son.VD_ORTVADE.toString(kTarihFormati));
}

}  // namespace finance
