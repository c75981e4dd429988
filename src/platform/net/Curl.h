#pragma once

typedef void CURL;

namespace net {

// A new transfer handle; libcurl's global state is set up once, on the first call, from
// whichever thread gets there first. Nullptr when libcurl cannot give one.
CURL* newCurlHandle();

}  // namespace net
