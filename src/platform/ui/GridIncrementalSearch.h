#pragma once

#include <QObject>
#include <QString>

namespace ui {

class DataGrid;

// Incremental search by typing in a DataGrid: the letters typed build a text, and the first
// shown row whose cell in the current column begins with it becomes current (Turkish letters
// matched as Turkish, case ignored: "yıl" finds "YILDIRIM", "iz" finds "İZMİR"). A letter
// that would find nothing is not taken. Backspace takes the last letter back; Escape, a
// click or another column starts a new text.
class GridIncrementalSearch : public QObject {
    Q_OBJECT
public:
    explicit GridIncrementalSearch(DataGrid& grid);

    QString text() const { return m_text; }
    // Searches for the text in the current column; false (and nothing moves) when no row has it.
    bool search(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataGrid& m_grid;
    QString m_text;
    int m_column = -1;
    bool m_moving = false;
};

}  // namespace ui
