/*
 * Sets up libcurl's global state once, then creates easy handles on request.
 */
#include "platform/net/Curl.h"

#include <curl/curl.h>
#include <mutex>

namespace net {

CURL* newCurlHandle() {
    static std::once_flag ready;
    std::call_once(ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return curl_easy_init();
}

}  // namespace net
