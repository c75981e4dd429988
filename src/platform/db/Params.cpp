/*
 * Keeps the parameters in a list, in the order they were first set, and finds them by a linear
 * search that ignores case and one leading colon.
 */
#include "Params.h"

namespace db {

namespace {
QString stripColon(const QString& name) {
    return name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
}
}  // namespace

Params::Params(std::initializer_list<std::pair<QString, QVariant>> items) {
    for (const auto& item : items) set(item.first, item.second);
}

// Replacing keeps the position: after A and B, setting ":a" changes the first entry and B stays
// second.
Params& Params::set(const QString& name, const QVariant& value) {
    const QString bare = stripColon(name);
    const qsizetype i = indexOf(bare);
    if (i >= 0)
        m_items[i].second = value;
    else
        m_items.append({bare, value});
    return *this;
}

// Strips the colon itself because value() and contains() pass names on as given. Returns -1 when
// nothing matches.
qsizetype Params::indexOf(const QString& name) const {
    const QString bare = stripColon(name);
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).first.compare(bare, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Params::value(const QString& name, const QVariant& defaultValue) const {
    const qsizetype i = indexOf(name);
    return i >= 0 ? m_items.at(i).second : defaultValue;
}

}  // namespace db
