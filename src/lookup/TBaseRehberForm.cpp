#include "TBaseRehberForm.h"

#include "core/errors/UygulamaHatasi.h"
#include "core/util/Utils.h"
#include "platform/db/Connection.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace lookup {

namespace {
// Left panel geometry: each column takes a caption label and a filter field below it.
constexpr int kPanelWidth = 178;
// One row takes 44 pixels: row 0 has its label at 40 to 62 and its field at 58 to 83, and the
// label of row 1 starts at 84. A change to a height or top here has to keep the rows from running
// into each other.
constexpr int kRowStep = 44;
constexpr int kLabelTop = 40;
constexpr int kFieldTop = 58;
constexpr int kFieldHeight = 25;
}  // namespace

TBaseRehberForm::TBaseRehberForm(db::Connection& connection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_connection(connection) {
    setObjectName(QStringLiteral("BaseRehberForm"));
    resize(700, 560);
    setStyleSheet(QStringLiteral(
        "QWidget#pnlSol { background: transparent; }"
        "QLabel[rehberBaslik=\"true\"] { background: #7a7f87; color: white;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px; }"
        "QWidget#pnlSol QLineEdit { border: 1px solid #a9adb3; border-radius: 2px;"
        " padding: 1px 4px; background: white; }"
        "QWidget#pnlSol QLineEdit:focus { border: 1px solid #3d7fd6; }"
        "QPushButton { min-height: 24px; padding: 2px 14px; }"
        "QPushButton#btnBul { font-weight: bold; }"));

    m_pnlSol = new QWidget(this);
    m_pnlSol->setObjectName(QStringLiteral("pnlSol"));
    m_pnlSol->setFixedWidth(kPanelWidth);
    m_btnBul = new QPushButton(QStringLiteral("Bul"), m_pnlSol);
    m_btnBul->setObjectName(QStringLiteral("btnBul"));
    m_btnBul->setGeometry(1, 4, 175, 30);
    // Enter in a filter field searches; the grid takes Enter for picking (see eventFilter).
    m_btnBul->setAutoDefault(false);
    // As the dialog's default button, "Bul" receives Enter from the filter fields, which do not
    // handle the key for a click of their own.
    m_btnBul->setDefault(true);
    layoutPanel();

    m_grdRehber = new ui::DataGrid(this);
    m_grdRehber->setObjectName(QStringLiteral("grdRehber"));
    m_grdRehber->view()->horizontalHeader()->setSectionsMovable(false);
    // Must watch the view itself, since eventFilter compares against that object and focus events
    // go to the widget that has the focus.
    m_grdRehber->view()->installEventFilter(this);
    m_actExceleAktar = new QAction(QStringLiteral("Excel'e Aktar"), m_grdRehber);
    m_actExceleAktar->setObjectName(QStringLiteral("ExceleAktar"));
    m_grdRehber->view()->addAction(m_actExceleAktar);
    m_grdRehber->view()->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_btnTamam = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                 QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnIptal = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                 QStringLiteral("İptal"), this);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    body->addWidget(m_pnlSol, 0, Qt::AlignTop);
    body->addWidget(m_grdRehber, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnTamam);
    buttons->addWidget(m_btnIptal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(m_btnBul, &QPushButton::clicked, this, &TBaseRehberForm::btnBulClick);
    connect(m_btnTamam, &QPushButton::clicked, this, &TBaseRehberForm::btnTamamClick);
    connect(m_btnIptal, &QPushButton::clicked, this, &TBaseRehberForm::btnIptalClick);
    // Activating a row takes the same path as "Tamam", including its check for a current row.
    connect(m_grdRehber, &ui::DataGrid::rowActivated, this, &TBaseRehberForm::btnTamamClick);
    connect(m_actExceleAktar, &QAction::triggered, this, &TBaseRehberForm::ExceleAktarClick);
    ui::giveAccessibleNames(this);
}

// The panel's children are placed by hand, without a layout, so its height has to be set for the
// surrounding layout to give it room. With three columns it is 58 + 44 * 2 + 25 + 4 = 175; with
// none it is 43, still enough for the "Bul" button, which ends at 34.
void TBaseRehberForm::layoutPanel() {
    m_pnlSol->setMinimumHeight(kFieldTop + kRowStep * (fPos - 1) + kFieldHeight + 4);
}

// Adds to the filter list, Kolonlar and the grid in one go, because sorgu() pairs filters with
// columns by index. fPos counts the rows made so far and gives the new row its position; it is
// raised only after the row is placed, and the panel then grows to match.
void TBaseRehberForm::TextEditCreate(const QString& field, const QString& caption, int width) {
    const int n = fPos;
    auto* label = new QLabel(QStringLiteral("  ") + caption, m_pnlSol);
    label->setObjectName(QStringLiteral("Label") + field);
    label->setProperty("rehberBaslik", true);
    label->setGeometry(1, kLabelTop + kRowStep * n, 175, 22);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The field below covers the label's lower edge; centre the caption in what shows.
    label->setContentsMargins(0, 0, 0, 4);
    // Created after the label so that it is stacked above it where the two overlap by 4 pixels.
    auto* edit = new QLineEdit(m_pnlSol);
    // The object name is the field name; filterField() relies on it to find the edit.
    edit->setObjectName(field);
    edit->setGeometry(2, kFieldTop + kRowStep * n, 173, kFieldHeight);
    label->setBuddy(edit);
    // The call in the constructor ran before this field existed.
    ui::giveAccessibleNames(edit);
    // Widgets added to a panel that is already visible stay hidden until shown explicitly.
    label->show();
    edit->show();
    m_filters.append(edit);

    Kolonlar.append(TRehberKolon{field, caption, width});
    ui::GridColumn column;
    column.id = QStringLiteral("grdRehberView") + field;
    column.caption = caption;
    column.field = field;
    column.width = width;
    m_grdRehber->addColumn(column);
    ++fPos;
    layoutPanel();
}

QLineEdit* TBaseRehberForm::filterField(const QString& field) const {
    // Kinds name their focus field in any case ("tarih" for the column "Tarih").
    for (QLineEdit* edit : m_filters)
        if (edit->objectName().compare(field, Qt::CaseInsensitive) == 0) return edit;
    return nullptr;
}

RehberSorgu TBaseRehberForm::sorgu() const {
    QStringList filters;
    for (const QLineEdit* edit : m_filters) filters << edit->text();
    return rehberSorgu(TableName, Kolonlar, filters, fKisit, SortField, fKisitParams);
}

void TBaseRehberForm::setFormColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // Without this the palette's window colour would not be painted by the dialog itself; the left
    // panel is transparent and lets it show through.
    setAutoFillBackground(true);
}

void TBaseRehberForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TBaseRehberForm::FormShow() {
    if (FocusControlName.isEmpty()) return;
    // A name that matches no filter field is ignored, and the focus stays where Qt puts it.
    if (QLineEdit* edit = filterField(FocusControlName)) edit->setFocus(Qt::OtherFocusReason);
}

bool TBaseRehberForm::eventFilter(QObject* watched, QEvent* event) {
    // "Bul" is the default button only while the grid does not have the focus, so that
    // Enter in the grid picks the row instead of searching again.
    if (watched == m_grdRehber->view()) {
        if (event->type() == QEvent::FocusIn) m_btnBul->setDefault(false);
        else if (event->type() == QEvent::FocusOut) m_btnBul->setDefault(true);
    }
    // The focus events are only observed and still reach the grid, which needs them itself.
    return QDialog::eventFilter(watched, event);
}

void TBaseRehberForm::btnBulClick() {
    // Each search starts from a closed query: a failed one leaves nothing to pick.
    m_grdRehber->setDataSet(db::DataSet());
    core::guarded(this, [this] {
        const RehberSorgu s = sorgu();
        m_grdRehber->setDataSet(m_connection.query(s.sql, s.params));
        // Comes after the rows are set, so a failed query leaves the focus where it was. The move
        // raises FocusIn in eventFilter, which takes the default from "Bul"; the next Enter then
        // picks a row.
        m_grdRehber->view()->setFocus(Qt::OtherFocusReason);
    });
}

void TBaseRehberForm::btnTamamClick() {
    if (m_grdRehber->rowCount() == 0 || m_grdRehber->currentRow() < 0) return;
    core::guarded(this, [this] {
        // Stored before accept() because the caller reads it once the dialog closes. If reading
        // the value throws, accept() is not reached and the dialog stays open.
        ReturnValue = m_grdRehber->currentValue(ReturnField).toString();
        accept();
    });
}

void TBaseRehberForm::btnIptalClick() { reject(); }

// "İptal", Escape and the window's close button all arrive here, so clearing the value in this one
// place covers each way of cancelling and drops any value from an earlier pick.
void TBaseRehberForm::reject() {
    ReturnValue.clear();
    QDialog::reject();
}

void TBaseRehberForm::ExceleAktarClick() { SaveToExcel(*m_grdRehber); }

}  // namespace lookup
