// The address sanitizer's defaults for the program whose tests load real web pages: the
// web engine frees some of its own objects with a size other than the one it allocated
// them with, which the sanitizer would stop on when a page is torn down. Options given in
// ASAN_OPTIONS still apply on top of these.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
