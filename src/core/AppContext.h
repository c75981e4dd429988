#pragma once

namespace core {

class Shell;
class TDataListeModul;
class TProgramUser;
class TProperties;

// What every screen needs, handed to it in its constructor.
struct AppContext {
    TProperties* properties = nullptr;
    TProgramUser* user = nullptr;
    TDataListeModul* data = nullptr;
    Shell* shell = nullptr;
};

}  // namespace core
