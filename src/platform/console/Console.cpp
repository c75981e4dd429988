#include "platform/console/Console.h"

#include <QByteArray>
#include <QTextStream>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace console {

namespace {

// Turns the terminal's echo off for its lifetime, when standard input is a terminal.
class EchoOff {
public:
    EchoOff() {
#ifdef Q_OS_WIN
        m_input = GetStdHandle(STD_INPUT_HANDLE);
        if (_isatty(_fileno(stdin)) && GetConsoleMode(m_input, &m_mode))
            m_active = SetConsoleMode(m_input, m_mode & ~DWORD(ENABLE_ECHO_INPUT)) != 0;
#else
        if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &m_mode) == 0) {
            termios quiet = m_mode;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            m_active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        }
#endif
    }
    ~EchoOff() {
        if (!m_active) return;
#ifdef Q_OS_WIN
        SetConsoleMode(m_input, m_mode);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_mode);
#endif
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

    bool active() const { return m_active; }

private:
    bool m_active = false;
#ifdef Q_OS_WIN
    HANDLE m_input = nullptr;
    DWORD m_mode = 0;
#else
    termios m_mode{};
#endif
};

}  // namespace

QString readSecretLine(const QString& prompt) {
    QTextStream err(stderr);
    EchoOff echo;
    if (echo.active()) err << prompt << Qt::flush;
    // Byte by byte: a buffered read would wait for more than the line on a terminal.
    QByteArray bytes;
    for (int c = std::fgetc(stdin); c != EOF && c != '\n'; c = std::fgetc(stdin)) bytes.append(char(c));
    if (bytes.endsWith('\r')) bytes.chop(1);
    const QString line = QString::fromUtf8(bytes);
    // The Enter that ended the line was not shown either.
    if (echo.active()) err << Qt::endl;
    return line;
}

}  // namespace console
