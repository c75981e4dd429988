#include "notices/ReklamYukleyici.h"

#include "platform/crypto/SecretBox.h"
#include "platform/db/Connection.h"

namespace notices {

ReklamYukleyici::ReklamYukleyici(std::unique_ptr<db::Connection> connection, QString connectionString, Yuzey yuzey)
    : m_connection(std::move(connection)), m_connectionString(std::move(connectionString)), m_yuzey(yuzey) {
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

ReklamYukleyici::~ReklamYukleyici() { crypto::wipe(m_connectionString); }

void ReklamYukleyici::run() {
    QList<ReklamSatiri> rows;
    try {
        m_connection->open(m_connectionString);
        crypto::wipe(m_connectionString);
        reklamYukle(*m_connection, m_yuzey, m_stop, rows);
    } catch (...) {
        // The rotation goes on with whatever arrived.
    }
    reklamSirala(rows, m_yuzey);
    crypto::wipe(m_connectionString);
    try {
        m_connection->close();
    } catch (...) {
    }
    m_connection.reset();
    if (!m_stop) emit loaded(rows);
}

}  // namespace notices
