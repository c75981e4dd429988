#include "core/settings/IniFile.h"

#include "core/settings/LocalFiles.h"
#include "core/messages/Messages.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>

// INI files as the Windows profile routines read and write them: "[section]" lines,
// "key=value" lines, names compared without case, values trimmed (and unquoted when the
// whole value is quoted), ';' starting a comment line. Our own reader and writer, since
// QSettings escapes values and rewrites files in its own way.

namespace {

struct IniText {
    QStringList lines;
    QString eol = QStringLiteral("\n");
    bool bom = false;
};

enum class ReadResult { Ok, Missing, Failed };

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
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return ReadResult::Failed;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        ini.bom = true;
        bytes.remove(0, 3);
    }
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QLatin1String("\r\n"))) ini.eol = QStringLiteral("\r\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    ini.lines = text.split(QLatin1Char('\n'));
    if (!ini.lines.isEmpty() && ini.lines.last().isEmpty()) ini.lines.removeLast();
    return ReadResult::Ok;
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

}  // namespace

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

QString IniOku(const QString& file, const QString& section, const QString& key,
               const QString& def) {
    IniText ini;
    switch (readIniCached(core::localFilePath(file), ini)) {
    case ReadResult::Missing:
        return def;
    case ReadResult::Failed:
        UyariGoster(QStringLiteral("Ini dosyadan okunamadı"), core::MessageKind::Warning);
        return def;
    case ReadResult::Ok:
        break;
    }
    const QString wanted = key.trimmed();
    if (wanted.isEmpty()) return def;
    bool inSection = false;
    for (const QString& line : ini.lines) {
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
#ifdef Q_OS_WIN
    ini.eol = QStringLiteral("\r\n");
#endif
    const ReadResult read = readIni(path, ini);
    if (read == ReadResult::Failed) return false;

    const QString entry = key.trimmed() + QLatin1Char('=') + value;
    qsizetype sectionLine = -1;
    qsizetype lastEntry = -1;  // last non-blank line of the section
    bool done = false;
    for (qsizetype i = 0; i < ini.lines.size() && !done; ++i) {
        const QString& line = ini.lines.at(i);
        if (isSection(line)) {
            if (sectionLine >= 0) break;  // left our section without finding the key
            if (sectionMatches(line, section)) sectionLine = lastEntry = i;
            continue;
        }
        if (sectionLine < 0) continue;
        if (!line.trimmed().isEmpty()) lastEntry = i;
        if (sameName(keyOf(line), key.trimmed())) {
            ini.lines[i] = keyOf(line) + QLatin1Char('=') + value;
            done = true;
        }
    }
    if (!done) {
        if (sectionLine >= 0) {
            ini.lines.insert(lastEntry + 1, entry);
        } else {
            if (!ini.lines.isEmpty() && !ini.lines.last().trimmed().isEmpty()) ini.lines.append(QString());
            ini.lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
            ini.lines.append(entry);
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
    // Written beside the file and renamed over it: a failed write leaves the old file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QByteArray bytes = ini.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    bytes += (ini.lines.join(ini.eol) + ini.eol).toUtf8();
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool RegYaz(const QString& path, const QString& name, const QString& value) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    QStringList parts{QStringLiteral("SOFTWARE")};
    for (const QString& part : QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\')))
        if (!part.isEmpty()) parts << part;
#ifdef Q_OS_WIN
    QSettings store(QStringLiteral("HKEY_LOCAL_MACHINE\\") + parts.join(QLatin1Char('\\')),
                    QSettings::NativeFormat);
#else
    // No registry here: a store of the same shape among the local files.
    QSettings store(QDir(core::localFilesDir()).filePath(QStringLiteral("registry.ini")),
                    QSettings::IniFormat);
    store.beginGroup(parts.join(QLatin1Char('/')));
#endif
    if (!store.isWritable()) return false;
    // Written at every start: leave the store alone when it already holds the value.
    if (store.contains(name) && store.value(name).toString() == value) return true;
    store.setValue(name, value);
    store.sync();
    return store.status() == QSettings::NoError;
}
