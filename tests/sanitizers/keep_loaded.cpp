// Preloaded into sanitized test runs only. Mesa's llvmpipe driver unloads before LeakSanitizer
// reports, so its frames would read <unknown module> and could not be suppressed by library.
extern "C" int dlclose(void* /*handle*/) {
  return 0;
}
