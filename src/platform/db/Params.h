#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace db {

// Named statement parameters in bind order. Names are given without the colon and
// compared case-insensitively, as the server does. NULL is bound only for a null variant:
// QVariant() or a null of a type (QVariant(QMetaType::fromType<QString>())); an invalid
// date-time binds NULL too, having no empty form. A null QString binds '' and null bytes
// bind empty bytes, on every backend.
class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::pair<QString, QVariant>> items);

    // Replaces the value of an existing name, otherwise appends it.
    Params& set(const QString& name, const QVariant& value);

    qsizetype indexOf(const QString& name) const;
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    QVariant value(const QString& name, const QVariant& defaultValue = {}) const;

    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QString& nameAt(qsizetype i) const { return m_items.at(i).first; }
    const QVariant& valueAt(qsizetype i) const { return m_items.at(i).second; }

private:
    QList<std::pair<QString, QVariant>> m_items;
};

}  // namespace db
