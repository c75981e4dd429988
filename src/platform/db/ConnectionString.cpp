/*
 * Splits the text into a map in one pass: each turn of the loop reads a key up to '=', then a
 * quoted or plain value, and stops behind the next ';'. Keys are folded both here and on lookup.
 */
#include "ConnectionString.h"

namespace db {

ConnectionString::ConnectionString(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        // A remainder without '=' ends the parse, so a trailing ';' adds nothing.
        if (eq < 0) break;
        const QString key = text.mid(i, eq - i).trimmed().toCaseFolded();
        i = eq + 1;
        while (i < n && text.at(i) == QLatin1Char(' ')) ++i;
        QString value;
        if (i < n && (text.at(i) == QLatin1Char('"') || text.at(i) == QLatin1Char('\''))) {
            const QChar quote = text.at(i++);
            while (i < n) {
                if (text.at(i) == quote) {
                    // A doubled quote stays in the value as one: 'it''s' is read as it's.
                    if (i + 1 < n && text.at(i + 1) == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text.at(i++);
            }
            // Text between the closing quote and the next ';' is dropped.
            const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
            i = semi < 0 ? n : semi + 1;
        } else {
            const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
            const qsizetype end = semi < 0 ? n : semi;
            value = text.mid(i, end - i).trimmed();
            i = end + 1;
        }
        // A repeated key keeps its last value: "A=1;a=2" gives 2.
        if (!key.isEmpty()) m_values.insert(key, value);
    }
}

QString ConnectionString::value(const QString& key, const QString& defaultValue) const {
    return m_values.value(key.toCaseFolded(), defaultValue);
}

bool ConnectionString::contains(const QString& key) const {
    return m_values.contains(key.toCaseFolded());
}

}  // namespace db
