#pragma once

#include <QPersistentModelIndex>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {

class DataGrid;

// A record navigator for a DataGrid: first, previous page, previous, next, next page, last,
// a bookmark to set and to go back to, and a filter that keeps the rows holding a text in
// any shown column. Moves go over the rows the filter keeps. Each button has its caption as
// tool tip and accessible name, and the keyboard reaches it.
class GridNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Move { First, PreviousPage, Previous, Next, NextPage, Last };

    explicit GridNavigator(DataGrid& grid, QWidget* parent = nullptr);

    void move(Move to);
    void setBookmark();
    // False when there is no bookmark or its row is filtered out.
    bool gotoBookmark();
    // Shows only the rows holding the text (Turkish letters matched as Turkish, case
    // ignored) in a shown column; an empty text shows every row.
    void setFilter(const QString& text);
    QString filter() const { return m_filterText; }
    // Rows a page move passes: the rows the view shows at once, at least one.
    int pageRows() const;
    QToolButton* button(Move to) const;

signals:
    // The rows the filter keeps changed.
    void filterChanged();

private:
    QToolButton* addButton(const char* name, const char* caption, const char* glyph);
    void applyFilter();
    void updateState();
    int visibleRow(int from, int step) const;

    DataGrid& m_grid;
    QToolButton* m_buttons[6] = {};
    QToolButton* m_btnYerIsareti = nullptr;
    QToolButton* m_btnYerIsaretineGit = nullptr;
    QToolButton* m_btnSuz = nullptr;
    QLineEdit* m_edtSuz = nullptr;
    QLabel* m_lblKayit = nullptr;
    QPersistentModelIndex m_bookmark;
    QString m_filterText;
};

}  // namespace ui
