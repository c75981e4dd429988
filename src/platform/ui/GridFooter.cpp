#include "GridFooter.h"

#include "DataGrid.h"
#include "DisplayFormat.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace ui {

GridFooter::GridFooter(DataGrid& grid) : QWidget(&grid), m_grid(grid) {
    setObjectName(grid.objectName() + QStringLiteral("Footer"));
    setFixedHeight(fontMetrics().height() + 8);
    if (grid.layout()) grid.layout()->addWidget(this);
    QTableView* view = grid.view();
    QHeaderView* header = view->horizontalHeader();
    // Placing waits for the view to have laid itself out anew.
    const auto later = [this] { QTimer::singleShot(0, this, [this] { place(); }); };
    connect(header, &QHeaderView::sectionResized, this, later);
    connect(header, &QHeaderView::sectionMoved, this, later);
    connect(header, &QHeaderView::geometriesChanged, this, later);
    connect(header, &QHeaderView::sectionCountChanged, this, later);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    QAbstractItemModel* model = view->model();
    connect(model, &QAbstractItemModel::modelReset, this, [this] { refresh(); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { refresh(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { refresh(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { refresh(); });
    connect(model, &QAbstractItemModel::headerDataChanged, this, later);
}

bool GridFooter::addSum(const QString& columnId, const QString& format) {
    const GridColumn* column = m_grid.column(columnId);
    if (!column) return false;
    Sum s{columnId, format, new QLabel(this), 0};
    s.label->setObjectName(columnId + QStringLiteral("Toplam"));
    s.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    s.label->setAccessibleName(column->caption + QStringLiteral(" Toplamı"));
    s.label->setContentsMargins(2, 0, 4, 0);
    m_sums << s;
    refresh();
    return true;
}

double GridFooter::sum(const QString& columnId) const {
    for (const Sum& s : m_sums)
        if (s.columnId == columnId) return s.value;
    return 0;
}

QString GridFooter::sumText(const QString& columnId) const {
    const QLabel* l = label(columnId);
    return l ? l->text() : QString();
}

QLabel* GridFooter::label(const QString& columnId) const {
    for (const Sum& s : m_sums)
        if (s.columnId == columnId) return s.label;
    return nullptr;
}

void GridFooter::refresh() {
    const QTableView* view = m_grid.view();
    for (Sum& s : m_sums) {
        const GridColumn* column = m_grid.column(s.columnId);
        s.value = 0;
        if (column)
            for (int r = 0; r < m_grid.rowCount(); ++r)
                if (!view->isRowHidden(r)) s.value += m_grid.value(r, column->field).toDouble();
        s.label->setText(DisplayFormat::formatFloat(s.format, s.value));
    }
    place();
}

void GridFooter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void GridFooter::place() {
    const QTableView* view = m_grid.view();
    const QHeaderView* header = view->horizontalHeader();
    const DataGridModel* model = m_grid.model();
    for (Sum& s : m_sums) {
        const int logical = model->columnOf(s.columnId);
        if (logical < 0 || header->isSectionHidden(logical)) {
            s.label->hide();
            continue;
        }
        // Under the column's header section, wherever the view has it now.
        const QPoint left =
            mapFromGlobal(header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(logical), 0)));
        s.label->setGeometry(left.x(), 0, header->sectionSize(logical), height());
        s.label->show();
    }
}

}  // namespace ui
