#pragma once

#include "notices/ReklamListesi.h"

#include <QThread>
#include <atomic>
#include <memory>

namespace notices {

// Loads one picture list on its own thread with its own connection. The connection object
// and its connection string are made on the main thread (they read the window's settings);
// it is opened, used and destroyed here. The list arrives through `loaded`, queued, so a
// receiver that is gone gets nothing. Not a child of any window: once started it frees
// itself when it ends, so a window that stops waiting for it never destroys a running thread.
class ReklamYukleyici : public QThread {
    Q_OBJECT
public:
    ReklamYukleyici(std::unique_ptr<db::Connection> connection, QString connectionString, Yuzey yuzey);
    ~ReklamYukleyici() override;

    void requestStop() { m_stop = true; }

signals:
    void loaded(const QList<notices::ReklamSatiri>& rows);

protected:
    void run() override;

private:
    std::unique_ptr<db::Connection> m_connection;
    QString m_connectionString;
    Yuzey m_yuzey;
    std::atomic<bool> m_stop{false};
};

}  // namespace notices
