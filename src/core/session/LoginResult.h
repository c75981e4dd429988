#pragma once

namespace core {

// The answer of a login attempt: the SONUC of ap_LoginKontrol, plus two the client decides
// itself. A code the server adds later comes through as its number.
enum class LoginResult {
    Accepted = 0,
    ConnectionFailed = 1,       // the client could not open the connection
    DefinitionsIncomplete = 2,  // no price terms, or a representative without an assignment code
    NoActiveAccount = 6,
    WrongPassword = 7,
    NoTerminalSettings = 8,  // the procedure returned no row
};

}  // namespace core
