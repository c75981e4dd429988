#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace ui {

class DataGrid;

// The footer under a DataGrid: the sum of a column stands under that column, in the given
// display format, and follows it when the user resizes, moves, hides or scrolls. Only rows
// the grid shows count (a filtered row is left out).
class GridFooter : public QWidget {
    Q_OBJECT
public:
    // Placed under the grid, inside it.
    explicit GridFooter(DataGrid& grid);

    // Sums the column with this id; false when the grid has no such column.
    bool addSum(const QString& columnId, const QString& format);
    // The sum of a column as computed last, and its text; 0 and empty for a column not summed.
    double sum(const QString& columnId) const;
    QString sumText(const QString& columnId) const;
    // The label that shows a column's sum, nullptr for a column not summed.
    QLabel* label(const QString& columnId) const;
    // Sums again (the grid's rows or filter changed) and places the labels.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Sum {
        QString columnId;
        QString format;
        QLabel* label = nullptr;
        double value = 0;
    };
    void place();

    DataGrid& m_grid;
    QList<Sum> m_sums;
};

}  // namespace ui
