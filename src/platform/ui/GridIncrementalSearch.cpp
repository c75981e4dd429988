#include "GridIncrementalSearch.h"

#include "DataGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QTableView>

namespace ui {

namespace {

QString folded(const QString& text) { return QLocale(QLocale::Turkish, QLocale::Turkey).toLower(text); }

}  // namespace

GridIncrementalSearch::GridIncrementalSearch(DataGrid& grid) : QObject(&grid), m_grid(grid) {
    setObjectName(grid.objectName() + QStringLiteral("Search"));
    grid.view()->installEventFilter(this);
    grid.view()->viewport()->installEventFilter(this);
    // A move the search did not make starts a new text.
    connect(&grid, &DataGrid::currentRowChanged, this, [this] {
        if (!m_moving) m_text.clear();
    });
    connect(grid.view()->model(), &QAbstractItemModel::modelReset, this, [this] { m_text.clear(); });
}

bool GridIncrementalSearch::search(const QString& text) {
    QTableView* view = m_grid.view();
    const QModelIndex current = view->currentIndex();
    const int column = current.isValid() ? current.column() : view->horizontalHeader()->logicalIndex(0);
    if (column < 0) return false;
    const QString wanted = folded(text);
    for (int r = 0; r < m_grid.rowCount(); ++r) {
        if (view->isRowHidden(r)) continue;
        if (!folded(m_grid.model()->displayText(r, column)).startsWith(wanted)) continue;
        m_moving = true;
        view->setCurrentIndex(view->model()->index(r, column));
        m_moving = false;
        m_text = text;
        m_column = column;
        return true;
    }
    return false;
}

bool GridIncrementalSearch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched == m_grid.view()->viewport()) m_text.clear();
    if (event->type() != QEvent::KeyPress || watched != m_grid.view()) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex current = m_grid.view()->currentIndex();
    if (current.isValid() && current.column() != m_column) m_text.clear();
    if (key->key() == Qt::Key_Escape && !m_text.isEmpty()) {
        m_text.clear();
        return true;
    }
    if (key->key() == Qt::Key_Backspace) {
        if (m_text.isEmpty()) return false;
        const QString shorter = m_text.chopped(1);
        if (shorter.isEmpty() || !search(shorter)) m_text = shorter;
        return true;
    }
    const QString typed = key->text();
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (typed.isEmpty() || mods != Qt::NoModifier || !typed.at(0).isPrint()) return QObject::eventFilter(watched, event);
    if (typed == QLatin1String(" ") && m_text.isEmpty()) return QObject::eventFilter(watched, event);
    search(m_text + typed);  // a letter that finds nothing is dropped
    return true;
}

}  // namespace ui
