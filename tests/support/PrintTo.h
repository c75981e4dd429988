#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Readable Qt texts in test failure messages. Every test file gets these (tests/CMakeLists.txt
// includes this header first), so gtest prints a Qt value the same way everywhere.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[';
    for (qsizetype i = 0; i < list.size(); ++i) *os << (i ? ", \"" : "\"") << list.at(i).toStdString() << '"';
    *os << ']';
}
// Bytes as a C string literal: line endings and code pages show.
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    static const char hex[] = "0123456789ABCDEF";
    *os << '"';
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r') *os << "\\r";
        else if (c == '\n') *os << "\\n";
        else if (c == '"' || c == '\\') *os << '\\' << c;
        else if (u >= 0x20 && u < 0x7F) *os << c;
        else *os << "\\x" << hex[u >> 4] << hex[u & 0xF];
    }
    *os << '"';
}
inline void PrintTo(const QVariant& value, std::ostream* os) {
    *os << (value.isNull() ? std::string("NULL") : value.typeName() + std::string(" ") + value.toString().toStdString());
}
