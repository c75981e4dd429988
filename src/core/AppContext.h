#pragma once

namespace core {

class Shell;
class TDataListeModul;
class TProgramUser;
class TProperties;
class TStokBilgi;

// What every screen needs, handed to it in its constructor.
struct AppContext {
    TProperties* properties = nullptr;
    TProgramUser* user = nullptr;
    TDataListeModul* data = nullptr;
    Shell* shell = nullptr;
    // The stock information record the add-to-basket operations share.
    TStokBilgi* stokBilgi = nullptr;
};

}  // namespace core
