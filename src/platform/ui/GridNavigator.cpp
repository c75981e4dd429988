#include "GridNavigator.h"

#include "DataGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

namespace ui {

namespace {

QString folded(const QString& text) { return QLocale(QLocale::Turkish, QLocale::Turkey).toLower(text); }

}  // namespace

GridNavigator::GridNavigator(DataGrid& grid, QWidget* parent) : QWidget(parent), m_grid(grid) {
    setObjectName(grid.objectName() + QStringLiteral("Navigator"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const struct {
        Move move;
        const char* name;
        const char* caption;
        const char* glyph;
    } moves[] = {
        {Move::First, "NavIlk", "İlk Kayıt", "|◀"},
        {Move::PreviousPage, "NavOncekiSayfa", "Önceki Sayfa", "◀◀"},
        {Move::Previous, "NavOnceki", "Önceki Kayıt", "◀"},
        {Move::Next, "NavSonraki", "Sonraki Kayıt", "▶"},
        {Move::NextPage, "NavSonrakiSayfa", "Sonraki Sayfa", "▶▶"},
        {Move::Last, "NavSon", "Son Kayıt", "▶|"},
    };
    for (const auto& m : moves) {
        QToolButton* b = addButton(m.name, m.caption, m.glyph);
        m_buttons[int(m.move)] = b;
        connect(b, &QToolButton::clicked, this, [this, to = m.move] { move(to); });
    }
    m_btnYerIsareti = addButton("NavYerIsareti", "Yer İşareti Koy", "☆");
    connect(m_btnYerIsareti, &QToolButton::clicked, this, [this] { setBookmark(); });
    m_btnYerIsaretineGit = addButton("NavYerIsaretineGit", "Yer İşaretine Git", "★");
    connect(m_btnYerIsaretineGit, &QToolButton::clicked, this, [this] { gotoBookmark(); });
    m_btnSuz = addButton("NavSuz", "Süz", "Süz");
    m_btnSuz->setCheckable(true);
    m_edtSuz = new QLineEdit(this);
    m_edtSuz->setObjectName(grid.objectName() + QStringLiteral("NavSuzMetni"));
    m_edtSuz->setAccessibleName(QStringLiteral("Süzme Metni"));
    m_edtSuz->setPlaceholderText(QStringLiteral("Süzülecek metin"));
    m_edtSuz->setMaximumWidth(220);
    m_edtSuz->hide();
    layout->addWidget(m_edtSuz);
    connect(m_btnSuz, &QToolButton::toggled, this, [this](bool on) {
        m_edtSuz->setVisible(on);
        if (on) {
            m_edtSuz->setFocus();
            setFilter(m_edtSuz->text());
        } else {
            setFilter(QString());
        }
    });
    connect(m_edtSuz, &QLineEdit::textEdited, this, [this](const QString& text) { setFilter(text); });
    m_lblKayit = new QLabel(this);
    m_lblKayit->setObjectName(grid.objectName() + QStringLiteral("NavKayit"));
    layout->addWidget(m_lblKayit);
    layout->addStretch(1);

    QAbstractItemModel* model = grid.view()->model();
    // New rows keep the filter; the bookmark belongs to the rows it was set on.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_bookmark = QPersistentModelIndex();
        applyFilter();
    });
    connect(&grid, &DataGrid::currentRowChanged, this, [this] { updateState(); });
    updateState();
}

QToolButton* GridNavigator::addButton(const char* name, const char* caption, const char* glyph) {
    auto* b = new QToolButton(this);
    b->setObjectName(m_grid.objectName() + QString::fromLatin1(name));
    b->setText(QString::fromUtf8(glyph));
    b->setToolTip(QString::fromUtf8(caption));
    b->setAccessibleName(QString::fromUtf8(caption));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoRaise(true);
    layout()->addWidget(b);
    return b;
}

QToolButton* GridNavigator::button(Move to) const { return m_buttons[int(to)]; }

int GridNavigator::pageRows() const {
    const QTableView* view = m_grid.view();
    const int rowHeight = view->verticalHeader()->defaultSectionSize();
    return rowHeight > 0 ? std::max(1, view->viewport()->height() / rowHeight) : 1;
}

int GridNavigator::visibleRow(int from, int step) const {
    const QTableView* view = m_grid.view();
    for (int r = from; r >= 0 && r < m_grid.rowCount(); r += step)
        if (!view->isRowHidden(r)) return r;
    return -1;
}

void GridNavigator::move(Move to) {
    const int count = m_grid.rowCount();
    if (count == 0) return;
    const int current = m_grid.currentRow();
    int target = -1;
    const auto stepOver = [this, current](int rows, int step) {
        int r = current, found = current;
        for (int i = 0; i < rows; ++i) {
            const int next = visibleRow(r + step, step);
            if (next < 0) break;
            found = r = next;
        }
        return found;
    };
    switch (to) {
    case Move::First: target = visibleRow(0, 1); break;
    case Move::Last: target = visibleRow(count - 1, -1); break;
    case Move::Previous: target = current < 0 ? visibleRow(0, 1) : stepOver(1, -1); break;
    case Move::Next: target = current < 0 ? visibleRow(0, 1) : stepOver(1, 1); break;
    case Move::PreviousPage: target = current < 0 ? visibleRow(0, 1) : stepOver(pageRows(), -1); break;
    case Move::NextPage: target = current < 0 ? visibleRow(0, 1) : stepOver(pageRows(), 1); break;
    }
    if (target >= 0) m_grid.setCurrentRow(target);
    updateState();
}

void GridNavigator::setBookmark() {
    if (m_grid.currentRow() < 0) return;
    m_bookmark = QPersistentModelIndex(m_grid.view()->model()->index(m_grid.currentRow(), 0));
    updateState();
}

bool GridNavigator::gotoBookmark() {
    if (!m_bookmark.isValid() || m_grid.view()->isRowHidden(m_bookmark.row())) return false;
    m_grid.setCurrentRow(m_bookmark.row());
    updateState();
    return true;
}

void GridNavigator::setFilter(const QString& text) {
    m_filterText = text;
    if (m_edtSuz->text() != text) m_edtSuz->setText(text);
    if (!text.isEmpty() && !m_btnSuz->isChecked()) {
        const QSignalBlocker quiet(m_btnSuz);
        m_btnSuz->setChecked(true);
        m_edtSuz->show();
    }
    applyFilter();
}

void GridNavigator::applyFilter() {
    QTableView* view = m_grid.view();
    const QString wanted = folded(m_filterText.trimmed());
    const QList<GridColumn> shown = m_grid.visibleColumns();
    for (int r = 0; r < m_grid.rowCount(); ++r) {
        bool keep = wanted.isEmpty();
        for (int c = 0; !keep && c < shown.size(); ++c)
            keep = folded(m_grid.displayText(r, shown.at(c).id)).contains(wanted);
        view->setRowHidden(r, !keep);
    }
    // The current row stays only when the filter keeps it.
    const int current = m_grid.currentRow();
    if (current >= 0 && view->isRowHidden(current)) {
        const int first = visibleRow(0, 1);
        if (first >= 0) m_grid.setCurrentRow(first);
        else view->selectionModel()->clear();
    }
    updateState();
    emit filterChanged();
}

void GridNavigator::updateState() {
    const int current = m_grid.currentRow();
    const bool any = visibleRow(0, 1) >= 0;
    const bool hasCurrent = any && current >= 0 && !m_grid.view()->isRowHidden(current);
    const bool atFirst = hasCurrent && visibleRow(current - 1, -1) < 0;
    const bool atLast = hasCurrent && visibleRow(current + 1, 1) < 0;
    for (Move m : {Move::First, Move::PreviousPage, Move::Previous}) button(m)->setEnabled(any && !atFirst);
    for (Move m : {Move::Next, Move::NextPage, Move::Last}) button(m)->setEnabled(any && !atLast);
    m_btnYerIsareti->setEnabled(hasCurrent);
    m_btnYerIsaretineGit->setEnabled(m_bookmark.isValid() && !m_grid.view()->isRowHidden(m_bookmark.row()));
    int shown = 0, position = 0;
    for (int r = 0; r < m_grid.rowCount(); ++r) {
        if (m_grid.view()->isRowHidden(r)) continue;
        ++shown;
        if (r == current) position = shown;
    }
    m_lblKayit->setText(shown == 0 ? QStringLiteral("Kayıt yok")
                                   : QStringLiteral("Kayıt %1 / %2").arg(hasCurrent ? position : 0).arg(shown));
}

}  // namespace ui
