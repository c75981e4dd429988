#pragma once

#include <QHash>
#include <QString>

namespace db {

// The ADO-style "Key=Value;Key=Value" text. Keys are case-insensitive; a value may be
// enclosed in double or single quotes to carry ';' (a doubled quote inside stands for one).
class ConnectionString {
public:
    ConnectionString() = default;
    explicit ConnectionString(const QString& text);

    QString value(const QString& key, const QString& defaultValue = {}) const;
    bool contains(const QString& key) const;

private:
    QHash<QString, QString> m_values;  // folded key -> value
};

}  // namespace db
