#pragma once

#include <QDialog>

namespace app {

// The keyboard shortcut help: a read-only list; the representative block is shown, and
// the window widened, only for representatives.
class TfrmTusBilgi : public QDialog {
    Q_OBJECT
public:
    TfrmTusBilgi(bool plasiyer, QWidget* parent);

    static QString musteriMetni();
    static QString plasiyerMetni();
};

// The About window: the program, its version and the installation's trade name.
class TfrmHakkinda : public QDialog {
    Q_OBJECT
public:
    TfrmHakkinda(const QString& firmaUnvan, QWidget* parent);
};

}  // namespace app
