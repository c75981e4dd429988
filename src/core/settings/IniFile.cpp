#include "core/settings/IniFile.h"

#include "core/settings/LocalFiles.h"
#include "core/messages/Messages.h"
#include "platform/files/OwnerOnly.h"
#include "platform/text/CodePage1254.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

// INI files as the Windows profile routines read and write them: "[section]" lines,
// "key=value" lines, names compared without case, values trimmed (and unquoted when the
// whole value is quoted), ';' starting a comment line. Our own reader and writer, since
// QSettings escapes values and rewrites files in its own way.

namespace {

// A file written in the Turkish Windows code page stays in it: other programs of the
// installation read and write its other keys.
enum class Encoding { Utf8, CodePage1254 };

// The file as lines: the bytes of each line are kept as read, so a write changes only the
// line of its key. `text` is the decoded form the lookups work on.
struct IniText {
    QList<QByteArray> raw;      // each line without its line ending
    QList<QByteArray> endings;  // "\r\n", "\n", or "" for a last line without one
    QStringList text;
    Encoding encoding = Encoding::Utf8;
    bool bom = false;
    QByteArray eol;             // for new lines: the file's own, CRLF when it has any
};

enum class ReadResult { Ok, Missing, Failed };

bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString ignored = decoder(bytes);
    Q_UNUSED(ignored);
    return !decoder.hasError();
}

QString decode(const QByteArray& bytes, Encoding encoding) {
    return encoding == Encoding::Utf8 ? QString::fromUtf8(bytes) : codepage::fromCodePage1254(bytes);
}

// Empty optional when the file's encoding cannot hold the text.
std::optional<QByteArray> encode(const QString& text, Encoding encoding) {
    if (encoding == Encoding::Utf8) return text.toUtf8();
    for (char32_t c : text.toUcs4())
        if (codepage::codePage1254Byte(c) < 0) return std::nullopt;
    return codepage::toCodePage1254(text);
}

QByteArray defaultEol() {
#ifdef Q_OS_WIN
    return QByteArrayLiteral("\r\n");
#else
    return QByteArrayLiteral("\n");
#endif
}

void parseIni(QByteArray bytes, IniText& ini) {
    ini = IniText{};
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        ini.bom = true;
        bytes.remove(0, 3);
    }
    ini.encoding = ini.bom || isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::CodePage1254;
    ini.eol = bytes.contains("\r\n") ? QByteArrayLiteral("\r\n")
              : bytes.contains('\n') ? QByteArrayLiteral("\n")
                                     : defaultEol();
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', from);
        QByteArray line = bytes.mid(from, nl < 0 ? -1 : nl - from);
        QByteArray ending;
        if (nl >= 0) {
            ending = QByteArrayLiteral("\n");
            if (line.endsWith('\r')) {
                line.chop(1);
                ending = QByteArrayLiteral("\r\n");
            }
        }
        ini.text.append(decode(line, ini.encoding));
        ini.raw.append(std::move(line));
        ini.endings.append(std::move(ending));
        if (nl < 0) break;
        from = nl + 1;
    }
}

// The last text read of each file, reused while the file's size and time stamp stay the
// same: start-up reads dozens of keys from the same two files. Writes through IniYaz drop
// the entry.
struct CachedIni {
    qint64 size = -1;
    QDateTime modified;
    IniText ini;
};
QHash<QString, CachedIni>& iniCache() {
    static QHash<QString, CachedIni> cache;
    return cache;
}

ReadResult readIni(const QString& path, IniText& ini) {
    const QFileInfo info(path);
    if (!info.exists()) return ReadResult::Missing;
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) return ReadResult::Failed;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return ReadResult::Failed;
    parseIni(bytes, ini);
    return ReadResult::Ok;
}

ReadResult readIniCached(const QString& path, IniText& ini) {
    const QFileInfo info(path);
    auto& cache = iniCache();
    if (info.isFile()) {
        const auto it = cache.constFind(path);
        if (it != cache.constEnd() && it->size == info.size() && it->modified == info.lastModified()) {
            ini = it->ini;
            return ReadResult::Ok;
        }
    }
    const ReadResult result = readIni(path, ini);
    if (result == ReadResult::Ok)
        cache.insert(path, {info.size(), info.lastModified(), ini});
    else
        cache.remove(path);
    return result;
}

// The message of an unreadable file is shown once per file and run: start-up reads dozens
// of keys from it.
bool firstFailureOf(const QString& path) {
    static QSet<QString> told;
    if (told.contains(path)) return false;
    told.insert(path);
    return true;
}

// True for a "[name]" line; the name goes to *name.
bool isSection(const QString& line, QString* name = nullptr) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return false;
    if (name) {
        const qsizetype end = t.indexOf(QLatin1Char(']'));
        *name = (end < 0 ? t.mid(1) : t.mid(1, end - 1)).trimmed();
    }
    return true;
}

// The key of a "key=value" line; empty for comments and other lines.
QString keyOf(const QString& line, QString* value = nullptr) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('['))) return {};
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0) return {};
    if (value) {
        QString v = t.mid(eq + 1).trimmed();
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
            v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return t.left(eq).trimmed();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sectionMatches(const QString& line, const QString& section) {
    QString name;
    return isSection(line, &name) && sameName(name, section.trimmed());
}

bool hasLineBreak(const QString& s) {
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

// Inserts a decoded line before position `at`; false when the encoding cannot hold it.
bool insertLine(IniText& ini, qsizetype at, const QString& line) {
    const std::optional<QByteArray> bytes = encode(line, ini.encoding);
    if (!bytes) return false;
    // The line before it may have been the last one, without a line ending.
    if (at > 0 && ini.endings.at(at - 1).isEmpty()) ini.endings[at - 1] = ini.eol;
    ini.raw.insert(at, *bytes);
    ini.endings.insert(at, ini.eol);
    ini.text.insert(at, line);
    return true;
}

}  // namespace

QString IniOku(const QString& file, const QString& section, const QString& key,
               const QString& def) {
    IniText ini;
    const QString path = core::localFilePath(file);
    switch (readIniCached(path, ini)) {
    case ReadResult::Missing:
        return def;
    case ReadResult::Failed:
        if (firstFailureOf(path)) UyariGoster(QStringLiteral("Ini dosyadan okunamadı"), core::MessageKind::Warning);
        return def;
    case ReadResult::Ok:
        break;
    }
    const QString wanted = key.trimmed();
    if (wanted.isEmpty()) return def;
    bool inSection = false;
    for (const QString& line : ini.text) {
        if (isSection(line)) {
            inSection = sectionMatches(line, section);
            continue;
        }
        QString value;
        if (inSection && sameName(keyOf(line, &value), wanted)) return value;
    }
    return def;
}

bool IniYaz(const QString& file, const QString& section, const QString& key,
            const QString& value) {
    // A name or value that would break the line structure is refused, not written.
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || hasLineBreak(section) ||
        hasLineBreak(key) || hasLineBreak(value) || section.contains(QLatin1Char(']')) ||
        key.contains(QLatin1Char('=')) || key.trimmed().startsWith(QLatin1Char('[')) ||
        key.trimmed().startsWith(QLatin1Char(';')))
        return false;

    const QString path = core::localFilePath(file);
    iniCache().remove(path);
    IniText ini;
    ini.eol = defaultEol();
    const ReadResult read = readIni(path, ini);
    if (read == ReadResult::Failed) return false;

    const QString entry = key.trimmed() + QLatin1Char('=') + value;
    qsizetype sectionLine = -1;
    qsizetype lastEntry = -1;  // last non-blank line of the section
    bool done = false;
    for (qsizetype i = 0; i < ini.text.size() && !done; ++i) {
        const QString& line = ini.text.at(i);
        if (isSection(line)) {
            if (sectionLine >= 0) break;  // left our section without finding the key
            if (sectionMatches(line, section)) sectionLine = lastEntry = i;
            continue;
        }
        if (sectionLine < 0) continue;
        if (!line.trimmed().isEmpty()) lastEntry = i;
        if (sameName(keyOf(line), key.trimmed())) {
            const QString changed = keyOf(line) + QLatin1Char('=') + value;
            const std::optional<QByteArray> bytes = encode(changed, ini.encoding);
            if (!bytes) return false;
            ini.raw[i] = *bytes;
            ini.text[i] = changed;
            done = true;
        }
    }
    if (!done) {
        if (sectionLine >= 0) {
            if (!insertLine(ini, lastEntry + 1, entry)) return false;
        } else {
            if (!ini.text.isEmpty() && !ini.text.last().trimmed().isEmpty() &&
                !insertLine(ini, ini.text.size(), QString()))
                return false;
            if (!insertLine(ini, ini.text.size(), QLatin1Char('[') + section.trimmed() + QLatin1Char(']')) ||
                !insertLine(ini, ini.text.size(), entry))
                return false;
        }
    }

    // A file without its owner's write permission is read-only for everyone, the administrator
    // too, as the read-only mark is on Windows. So is such a folder elsewhere (on Windows the
    // mark on a folder means nothing).
    const auto readOnly = [](const QFileInfo& info) {
        return info.exists() && !(info.permissions() & QFile::WriteOwner);
    };
    if (readOnly(QFileInfo(path))) return false;
#ifndef Q_OS_WIN
    if (readOnly(QFileInfo(QFileInfo(path).absolutePath()))) return false;
#endif
    // Written beside the file and renamed over it: a failed write leaves the old file. The
    // files hold enciphered secrets: owner only.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.setPermissions(core::kOwnerOnlyFile);
    QByteArray bytes = ini.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (qsizetype i = 0; i < ini.raw.size(); ++i) bytes += ini.raw.at(i) + ini.endings.at(i);
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) return false;
    QFile::setPermissions(path, core::kOwnerOnlyFile);
    return true;
}

namespace {

QStringList registryParts(const QString& path) {
    QStringList parts{QStringLiteral("SOFTWARE")};
    for (const QString& part : QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\')))
        if (!part.isEmpty()) parts << part;
    return parts;
}

#ifndef Q_OS_WIN
QString standInRegistry() { return QDir(core::localFilesDir()).filePath(QStringLiteral("registry.ini")); }
#endif

}  // namespace

bool RegYaz(const QString& path, const QString& name, const QString& value) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    const QStringList parts = registryParts(path);
#ifdef Q_OS_WIN
    QSettings store(QStringLiteral("HKEY_LOCAL_MACHINE\\") + parts.join(QLatin1Char('\\')),
                    QSettings::NativeFormat);
#else
    // No registry here: a store of the same shape among the local files, its owner's only
    // from the start (the store keeps a file's permissions when it rewrites it).
    const QString file = standInRegistry();
    files::prepareOwnerOnlyFile(file);
    QSettings store(file, QSettings::IniFormat);
    store.beginGroup(parts.join(QLatin1Char('/')));
#endif
    if (!store.isWritable()) return false;
    // Written at every start: leave the store alone when it already holds the value.
    if (store.contains(name) && store.value(name).toString() == value) return true;
    store.setValue(name, value);
    store.sync();
    return store.status() == QSettings::NoError;
}

bool removeStandInRegistryKey(const QString& path) {
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return true;  // the registry itself: nothing stands in for it
#else
    const QString file = standInRegistry();
    if (!QFileInfo::exists(file)) return true;
    QSettings store(file, QSettings::IniFormat);
    const QString group = registryParts(path).join(QLatin1Char('/'));
    store.beginGroup(group);
    const bool held = !store.allKeys().isEmpty();
    store.endGroup();
    if (!held) return true;
    store.remove(group);
    const bool empty = store.allKeys().isEmpty();
    store.sync();
    if (store.status() != QSettings::NoError) return false;
    return !empty || QFile::remove(file);
#endif
}
