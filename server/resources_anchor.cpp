// The resources of :/server are compiled into this library by CMake; this file only gives
// the library a translation unit of its own.
namespace tesvira_server_anchor {
int anchor() { return 0; }
}  // namespace tesvira_server_anchor
